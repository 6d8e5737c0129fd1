// Progress kept in the browser survives a reload:
//   node reload_check.mjs BUILD_DIR
// The bot plays a minute of a seeded run offline (?autoplay=1, no drawing, no scores sent:
// a simulated run wins levels faster than the game service believes); once the run has ended
// and its data folder was written back to IndexedDB, the page is loaded again for two
// frames, and its report must hold the gems the first run ended with. A second tab on the
// same profile meanwhile says the game is open in another tab and does not start; once the
// first tab is closed, it starts on a reload.
import { runCheck, sleep, watchedPage } from './browser.mjs';

const [buildDir] = process.argv.slice(2);
if (!buildDir) {
  console.error('usage: node reload_check.mjs BUILD_DIR');
  process.exit(2);
}
const kRunTimeoutMs = 120000;
// Longer than the page's two-second write-back of the data folder.
const kWriteBackMs = 3000;

async function runToTheEnd(page, address) {
  await page.goto(address, { waitUntil: 'load' });
  const start = Date.now();
  while (!(await page.evaluate(() => window.tumblewickEnded !== undefined))) {
    if (Date.now() - start > kRunTimeoutMs) throw new Error(`the run at ${address} did not end in ${kRunTimeoutMs} ms`);
    await sleep(200);
  }
  const status = await page.evaluate(() => window.tumblewickEnded);
  if (status !== 0) throw new Error(`the run at ${address} ended with status ${status}`);
  return JSON.parse(await page.evaluate(() => window.tumblewickReport || '{}'));
}

await runCheck('reload_check', buildDir, async ({ browser, url, failures }) => {
  const page = await watchedPage(browser, failures);
  const played = await runToTheEnd(page, `${url}?offline=1&autoplay=1&seed=1&seconds=60&no-render=1&report=1`);
  if (!(played.gems > 0)) failures.push(`the bot's minute ended with ${played.gems} gems`);
  await sleep(kWriteBackMs);
  const reloaded = await runToTheEnd(page, `${url}?offline=1&frames=2&no-render=1&report=1`);
  console.log(`gems after a minute of play: ${played.gems}; after a reload: ${reloaded.gems}`);
  if (reloaded.gems !== played.gems) failures.push(`the reloaded page has ${reloaded.gems} gems, not ${played.gems}`);

  const second = await watchedPage(browser, failures);
  await second.goto(`${url}?offline=1&frames=2&no-render=1&report=1`, { waitUntil: 'load' });
  await sleep(3000);
  const state = () => second.evaluate(() => ({
    blocked: Module.inAnotherTab === true,
    started: Module.calledRun === true,
    status: document.getElementById('status').textContent,
  }));
  const blocked = await state();
  console.log(`a second tab: ${JSON.stringify(blocked)}`);
  if (!blocked.blocked || blocked.started || !/another tab/.test(blocked.status))
    failures.push(`a second tab on the same data did not stand aside: ${JSON.stringify(blocked)}`);
  await page.close();
  const after = await runToTheEnd(second, `${url}?offline=1&frames=2&no-render=1&report=1`);
  if (after.gems !== played.gems) failures.push(`the second tab, alone, has ${after.gems} gems, not ${played.gems}`);
});
