// The bot's seeded run in the browser gives the desktop's levels:
//   node seeded_check.mjs BUILD_DIR
// Opens the page with ?autoplay=1&seed=1&seconds=300 (no drawing, the fixed step, a content
// address on loopback where nothing answers: the desktop's SeededRun, shorter), waits for the
// run to end, and compares the report's first 20 level entries with that run's
// (tests/golden/seed1_600s_levels.json).
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { runCheck, waitFor, watchedPage } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [buildDir] = process.argv.slice(2);
if (!buildDir) {
  console.error('usage: node seeded_check.mjs BUILD_DIR');
  process.exit(2);
}
const kRunTimeoutMs = 240000;
const kLevels = 20;
const golden = JSON.parse(readFileSync(path.join(here, '../golden/seed1_600s_levels.json'), 'utf8'));

await runCheck('seeded_check', buildDir, async ({ browser, url, failures }) => {
  // The content address is a closed loopback port, as in the desktop's run, so the
  // browser reports each refused request in the console; nothing else may be there.
  const page = await watchedPage(browser, failures, /^Failed to load resource: net::ERR_UNSAFE_PORT$/);
  const query = '?autoplay=1&seed=1&seconds=300&no-render=1&report=1&content-url=http://127.0.0.1:9';
  // The desktop's run has its default window, 540x960: the page's picture takes the
  // viewport's size, and the bot's taps and drags on the home screen depend on it.
  await page.setViewport({ width: 540, height: 960 });
  const start = Date.now();
  await page.goto(url + query, { waitUntil: 'load' });
  await waitFor(page, 'the end of the run', kRunTimeoutMs, () => window.tumblewickEnded !== undefined);
  const status = await page.evaluate(() => window.tumblewickEnded);
  if (status !== 0) failures.push(`the run ended with status ${status}`);
  const report = JSON.parse(await page.evaluate(() => window.tumblewickReport || '{}'));
  const levels = report.levels || [];
  console.log(`${levels.length} level entries in ${Date.now() - start} ms`);
  if (levels.length < kLevels) failures.push(`only ${levels.length} level entries, not ${kLevels}`);
  for (let i = 0; i < Math.min(kLevels, levels.length); ++i) {
    if (JSON.stringify(levels[i]) !== JSON.stringify(golden[i]))
      failures.push(`level entry ${i}: ${JSON.stringify(levels[i])}, the desktop's ${JSON.stringify(golden[i])}`);
  }
});
