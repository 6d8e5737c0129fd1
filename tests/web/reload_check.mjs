// Progress kept in the browser survives a reload:
//   node reload_check.mjs BUILD_DIR
// The bot plays a minute of a seeded run offline (?autoplay=1, no drawing, no scores sent:
// a simulated run wins levels faster than the game service believes); once the run has ended
// and its data folder was written back to IndexedDB, the page is loaded again for two
// frames, and its report must hold the gems the first run ended with. A second tab on the
// same profile meanwhile says the game is open in another tab and does not start; once the
// first tab is closed, it starts on a reload.
import { runCheck, waitFor, waitForChangesKept, watchedPage } from './browser.mjs';

const [buildDir] = process.argv.slice(2);
if (!buildDir) {
  console.error('usage: node reload_check.mjs BUILD_DIR');
  process.exit(2);
}
const kRunTimeoutMs = 120000;

async function runToTheEnd(page, address) {
  await page.goto(address, { waitUntil: 'load' });
  await waitFor(page, `the end of the run at ${address}`, kRunTimeoutMs, () => window.tumblewickEnded !== undefined);
  const status = await page.evaluate(() => window.tumblewickEnded);
  if (status !== 0) throw new Error(`the run at ${address} ended with status ${status}`);
  return JSON.parse(await page.evaluate(() => window.tumblewickReport || '{}'));
}

// The bot's minute is played in about a second, a pace the game service rightly refuses
// (422) for the levels it reaches: every run here is offline, so what is kept is the
// browser's alone, and nothing may show in the console (a refused request to a closed
// address would).
const kOffline = 'offline=1';
const kRefused = /^Failed to load resource: net::ERR_UNSAFE_PORT$/;

await runCheck('reload_check', buildDir, async ({ browser, url, failures }) => {
  const page = await watchedPage(browser, failures, kRefused);
  const played = await runToTheEnd(page, `${url}?autoplay=1&seed=1&seconds=60&no-render=1&report=1&${kOffline}`);
  if (!(played.gems > 0)) failures.push(`the bot's minute ended with ${played.gems} gems`);
  await waitForChangesKept(page);
  const reloaded = await runToTheEnd(page, `${url}?frames=2&no-render=1&report=1&${kOffline}`);
  console.log(`gems after a minute of play: ${played.gems}; after a reload: ${reloaded.gems}`);
  if (reloaded.gems !== played.gems) failures.push(`the reloaded page has ${reloaded.gems} gems, not ${played.gems}`);

  const second = await watchedPage(browser, failures, kRefused);
  await second.goto(`${url}?frames=2&no-render=1&report=1&${kOffline}`, { waitUntil: 'load' });
  // Until it either stood aside or started.
  await waitFor(second, 'the second tab deciding', kRunTimeoutMs, () => Module.inAnotherTab === true || Module.calledRun === true);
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
  const after = await runToTheEnd(second, `${url}?frames=2&no-render=1&report=1&${kOffline}`);
  if (after.gems !== played.gems) failures.push(`the second tab, alone, has ${after.gems} gems, not ${played.gems}`);
});
