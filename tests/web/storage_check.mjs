// What the page tells the player is kept is in IndexedDB, and a storage that refuses it
// is told as a full disk is:
//   node storage_check.mjs BUILD_DIR OUT_DIR
// The bot earns gems for three minutes (offline); a file renamed while a copy of the data
// folder is under way is kept by the copy made again, with nothing told; in the shop
// (540x960) a finger buys the 200-gem ball; as soon as the game has it on, the tab is
// killed (DevTools' Page.crash: nothing more is written) and the page loaded again, where
// the ball is still owned and on, the gems paid. Then, in a fresh profile whose storage may hold one
// byte (DevTools' Storage.overrideQuotaForOrigin), the home screen must show "Progress
// cannot be saved: the disk may be full" (written to OUT_DIR/storage-full.png).
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import {
  runCheck, waitForChangesKept, waitForFrames, waitForGameSeconds, waitUntil, watchedPage,
} from './browser.mjs';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node storage_check.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const kTimeoutMs = 120000;
const kDesktop = { width: 540, height: 960, deviceScaleFactor: 1 };
// Where the shop at 540x960 has the 200-gem ball, Polka Dots (the middle of the second row),
// and its action button. The bot's three minutes earn enough for it (by then the 150-gem
// ball is the player's already).
const kBall = 4;
const kBallPrice = 200;
const kBallTile = { x: 270, y: 815 };
const kBuyButton = { x: 270, y: 535 };
const kCannotSave = 'Progress cannot be saved: the disk may be full';
// The refused storage's own console lines.
const kRefusals = /the data could not be saved|the saved data could not be read|QuotaExceeded/;
// The bot wins levels faster than a player can, and the server's score board refuses
// them (422); the browser logs each refusal.
const kBoardRefusals = /status of 422/;

const until = (what, read, timeoutMs = kTimeoutMs) => waitUntil(what, timeoutMs, read);

// A copy of the data folder lists its files, waits for IndexedDB, then reads them: a file
// the game renamed meanwhile (a finished download's part file) is gone by then. The copy
// is made again, not refused: the renamed file is in IndexedDB, and nothing is told.
const kGoing = '/data/vanishing.part';
const kArrived = '/data/vanishing.ogg';
async function fileGoneDuringACopy(page) {
  // In one go, so that the copy started here lists the part file: with no copy under way,
  // the file is written, a copy starts, and the file is renamed before IndexedDB answers.
  await until('a copy started with no other under way', () => page.evaluate((going, arrived) => {
    if (Module.copyUnderWay()) return false;
    Module.FS.writeFile(going, 'a song');
    Module.flushData();
    Module.FS.rename(going, arrived);
    return true;
  }, kGoing, kArrived));
  await until('the renamed file in IndexedDB', () => page.evaluate((arrived) => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      const read = open.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(arrived);
      read.onerror = () => resolve(false);
      read.onsuccess = () => resolve(!!read.result);
      open.result.close();
    };
  }), kArrived));
  console.log('a file renamed during a copy: copied again, kept');
  await page.evaluate((arrived) => { Module.FS.unlink(arrived); Module.flushData(); }, kArrived);
}

const ended = (page) => page.evaluate(() => window.tumblewickEnded !== undefined);
const report = async (page) => JSON.parse(await page.evaluate(() => window.tumblewickReport || '{}'));
const equipped = (page) => page.evaluate(() => (Module.calledRun ? Module.ccall('EquippedBall', 'number') : 0));

await runCheck('storage_check', buildDir, async ({ browser, url, failures }) => {
  const page = await watchedPage(browser, failures, kBoardRefusals);
  await page.setViewport(kDesktop);
  await page.goto(`${url}?offline=1&autoplay=1&seed=1&seconds=180&no-render=1&report=1`, { waitUntil: 'load' });
  await until('the bot\'s three minutes', () => ended(page));
  const earned = (await report(page)).gems;
  if (!(earned >= kBallPrice)) throw new Error(`the bot earned ${earned} gems, fewer than the ball's ${kBallPrice}`);
  await waitForChangesKept(page);  // the end of the run is copied as it ends; the shop reads it
  await fileGoneDuringACopy(page);

  await page.goto(`${url}?offline=1&show-dialog=shop&seconds=600`, { waitUntil: 'load' });
  await until('the shop', () => page.evaluate(() => Module.calledRun && /Shop/.test(Module.ccall('TopDialog', 'string'))));
  await waitForGameSeconds(page, 2);  // its entrance
  await page.mouse.click(kBallTile.x, kBallTile.y);
  await waitForGameSeconds(page, 0.5);  // the ball chosen
  await page.mouse.click(kBuyButton.x, kBuyButton.y);
  const told = Date.now();
  await until('the purchase told', async () => (await equipped(page)) === kBall, 10000);
  console.log(`the purchase was told ${Date.now() - told} ms after the tap; the tab dies at once`);
  await page.screenshot({ path: path.join(outDir, 'bought.png') });
  // Gone without a chance to write anything more (no pagehide), as a killed browser.
  const tab = await page.createCDPSession();
  const crashed = new Promise((resolve) => page.once('error', resolve));
  tab.send('Page.crash').catch(() => {});
  await crashed;
  await page.close();

  const again = await watchedPage(browser, failures);
  await again.setViewport(kDesktop);
  await again.goto(`${url}?offline=1&frames=600&report=1`, { waitUntil: 'load' });
  const after = await until('the reloaded game', () => equipped(again));
  await until('the reloaded run\'s end', () => ended(again));
  const gems = (await report(again)).gems;
  console.log(`after the reload: ball ${after} on, ${gems} gems (before the purchase ${earned})`);
  if (after !== kBall) failures.push(`the reloaded page has ball ${after} on, not the bought ${kBall}`);
  if (gems !== earned - kBallPrice) failures.push(`the reloaded page has ${gems} gems, not ${earned} - ${kBallPrice}`);
  await again.close();

  const profile = await browser.createBrowserContext();
  const full = await watchedPage(profile, failures, kRefusals);
  await full.setViewport(kDesktop);
  const devtools = await full.createCDPSession();
  await devtools.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin, quotaSize: 1 });
  await full.goto(`${url}?offline=1&mode=home&seconds=600`, { waitUntil: 'load' });
  try {
    const toast = await until('the notice', () => full.evaluate(
      (wanted) => Module.calledRun && Module.ccall('ShownToast', 'string') === wanted && wanted, kCannotSave), 60000);
    console.log(`a storage of one byte: "${toast}"`);
    await waitForFrames(full, 2);  // drawn
  } catch (error) {
    failures.push(`a storage of one byte did not show "${kCannotSave}" (${error.message})`);
  }
  await full.screenshot({ path: path.join(outDir, 'storage-full.png') });
  await profile.close();
});
