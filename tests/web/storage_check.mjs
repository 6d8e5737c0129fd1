// What the page tells the player is kept is in IndexedDB, and a storage that refuses it
// is told as a full disk is:
//   node storage_check.mjs BUILD_DIR OUT_DIR
// The bot earns gems for two minutes (offline); in the shop (540x960) a finger buys the
// 150-gem ball; as soon as the game has it on, the tab is killed (DevTools' Page.crash:
// nothing more is written) and the page loaded again, where the ball is still owned and
// on, the gems paid. Then, in a fresh profile whose storage may hold one
// byte (DevTools' Storage.overrideQuotaForOrigin), the home screen must show "Progress
// cannot be saved: the disk may be full" (written to OUT_DIR/storage-full.png).
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { runCheck, sleep, watchedPage } from './browser.mjs';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node storage_check.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const kTimeoutMs = 120000;
const kDesktop = { width: 540, height: 960, deviceScaleFactor: 1 };
// Where the shop at 540x960 has the 150-gem ball (third of the first row) and its action button.
const kBall = 3;
const kBallPrice = 150;
const kBallTile = { x: 270, y: 680 };
const kBuyButton = { x: 270, y: 535 };
const kCannotSave = 'Progress cannot be saved: the disk may be full';
// The refused storage's own console lines.
const kRefusals = /the data could not be saved|the saved data could not be read|QuotaExceeded/;
// The bot wins levels faster than a player can, and the server's score board refuses
// them (422); the browser logs each refusal.
const kBoardRefusals = /status of 422/;

async function until(what, read, timeoutMs = kTimeoutMs) {
  const start = Date.now();
  for (;;) {
    const value = await read();
    if (value) return value;
    if (Date.now() - start > timeoutMs) throw new Error(`${what}: not within ${timeoutMs} ms`);
    await sleep(100);
  }
}

const ended = (page) => page.evaluate(() => window.tumblewickEnded !== undefined);
const report = async (page) => JSON.parse(await page.evaluate(() => window.tumblewickReport || '{}'));
const equipped = (page) => page.evaluate(() => (Module.calledRun ? Module.ccall('EquippedBall', 'number') : 0));

await runCheck('storage_check', buildDir, async ({ browser, url, failures }) => {
  const page = await watchedPage(browser, failures, kBoardRefusals);
  await page.setViewport(kDesktop);
  await page.goto(`${url}?offline=1&autoplay=1&seed=1&seconds=120&no-render=1&report=1`, { waitUntil: 'load' });
  await until('the bot\'s two minutes', () => ended(page));
  const earned = (await report(page)).gems;
  if (!(earned >= kBallPrice)) throw new Error(`the bot earned ${earned} gems, fewer than the ball's ${kBallPrice}`);
  await sleep(3000);  // the end of the run is copied as it ends; the shop reads it

  await page.goto(`${url}?offline=1&show-dialog=shop&seconds=600`, { waitUntil: 'load' });
  await until('the shop', () => page.evaluate(() => Module.calledRun && /Shop/.test(Module.ccall('TopDialog', 'string'))));
  await sleep(2000);  // its entrance
  await page.mouse.click(kBallTile.x, kBallTile.y);
  await sleep(500);
  await page.mouse.click(kBuyButton.x, kBuyButton.y);
  const told = Date.now();
  await until('the purchase told', async () => (await equipped(page)) === kBall, 10000);
  console.log(`the purchase was told ${Date.now() - told} ms after the tap; the tab dies at once`);
  await page.screenshot({ path: path.join(outDir, 'bought.png') });
  // Gone without a chance to write anything more (no pagehide), as a killed browser.
  const tab = await page.createCDPSession();
  tab.send('Page.crash').catch(() => {});
  await sleep(1000);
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
    await sleep(300);
  } catch (error) {
    failures.push(`a storage of one byte did not show "${kCannotSave}" (${error.message})`);
  }
  await full.screenshot({ path: path.join(outDir, 'storage-full.png') });
  await profile.close();
});
