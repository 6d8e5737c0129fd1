// Loads the browser build in headless Chromium (Debian's) and plays it as a phone would:
//   node play_check.mjs BUILD_DIR OUT_DIR
// Serves BUILD_DIR on loopback, opens the page at a phone's size (390x844 CSS pixels,
// device pixel ratio 3, touch), waits for the play field, drags a finger across it, and
// writes screenshots to OUT_DIR. Fails (exit 1, one line each) on a console error, a page
// error, a scroll bar, a canvas not at the device's pixels, or no play field in time.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { callGame, runCheck, waitFor, waitForFrames, waitForGameSeconds, waitForScene, watchedPage } from './browser.mjs';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node play_check.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const kPlayScene = 'MainZephyrScene';
const kPlayTimeoutMs = 90000;
const kDialogTimeoutMs = 20000;

// Drags a finger from FROM to TO in STEPS moves; calls AFTER_MOVE after each one.
async function drag(page, from, to, steps, afterMove) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await waitForFrames(page, 2);  // the game has read the move
    await afterMove();
  }
  await page.touchscreen.touchEnd();
}

// The mean time between the page's next 60 animation frames, in milliseconds (a figure
// printed for the record, not a pass mark).
function frameTime(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (times.length < 61) requestAnimationFrame(tick);
      else resolve((times[60] - times[0]) / 60);
    };
    requestAnimationFrame(tick);
  }));
}

// The smallest turn from one yaw to another, -180 to 180 degrees.
const turnBetween = (from, to) => ((((to - from) % 360) + 540) % 360) - 180;

// Hides the page's tab and shows it again as a browser does (the page reads
// document.hidden when the event comes); the dialog on top once one is up.
async function hideAndShow(page) {
  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await waitForFrames(page, 2);  // the game has seen its tab hidden
  await setHidden(false);
  try {
    return await waitFor(page, 'a dialog', kDialogTimeoutMs, () => Module.ccall('TopDialog', 'string'));
  } catch {
    return callGame(page, 'TopDialog', 'string');
  }
}

await runCheck('play_check', buildDir, async ({ browser, url, failures, requests }) => {
  const page = await watchedPage(browser, failures);
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  // The bytes that came over the wire (compressed) until the play field, from the browser's own count.
  const network = await page.createCDPSession();
  await network.send('Network.enable');
  await network.send('Network.setCacheDisabled', { cacheDisabled: true });
  let transferred = 0;
  network.on('Network.loadingFinished', (event) => { transferred += event.encodedDataLength; });
  const loadStart = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  const toPlay = await waitForScene(page, kPlayScene, kPlayTimeoutMs);
  const transferredToPlay = transferred;
  console.log(`play field ${Date.now() - loadStart} ms after the page was asked for (${toPlay} ms after load),` +
    ` ${(transferredToPlay / 1e6).toFixed(2)} MB transferred`);
  if (transferredToPlay > 12e6) failures.push(`${transferredToPlay} bytes came before the play field, more than 12 MB`);
  await waitForGameSeconds(page, 1.5);
  await page.screenshot({ path: path.join(outDir, 'phone-play.png') });
  console.log(`${(await frameTime(page)).toFixed(1)} ms a frame at the phone's size`);

  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return {
      scrollX: document.documentElement.scrollWidth > window.innerWidth,
      scrollY: document.documentElement.scrollHeight > window.innerHeight,
      css: { width: box.width, height: box.height, left: box.left, top: box.top },
      pixels: { width: canvas.width, height: canvas.height },
      ratio: window.devicePixelRatio,
    };
  });
  console.log(`canvas ${JSON.stringify(layout)}`);
  if (layout.scrollX || layout.scrollY) failures.push('the page scrolls');
  if (Math.abs(layout.pixels.height - layout.css.height * layout.ratio) > 2)
    failures.push(`the canvas is ${layout.pixels.height} pixels high, not the device's ${layout.css.height * layout.ratio}`);

  // A finger moving right turns the tower as on the desktop: it carries the tower's front
  // to the right, and its turn (yaw) goes up. It is added up move by move, so no reading
  // is more than a small turn from the last.
  const yaw = () => page.evaluate(() => Module.ccall('TowerYaw', 'number'));
  const middle = { x: layout.css.left + layout.css.width / 2, y: layout.css.top + layout.css.height * 0.7 };
  // A tap first starts the level, which sets the tower's own starting turn.
  await page.touchscreen.tap(middle.x, middle.y);
  await waitForGameSeconds(page, 0.5);
  let last = await yaw();
  let turned = 0;
  await drag(page, { x: middle.x - 10, y: middle.y }, { x: middle.x + 10, y: middle.y }, 10, async () => {
    const now = await yaw();
    turned += turnBetween(last, now);
    last = now;
  });
  await waitForGameSeconds(page, 0.3);
  turned += turnBetween(last, await yaw());
  console.log(`a drag to the right turned the tower by ${turned.toFixed(1)} degrees`);
  if (!(turned > 1)) failures.push(`a drag to the right turned the tower by ${turned} degrees, not the desktop's way (up)`);
  await page.screenshot({ path: path.join(outDir, 'phone-after-drag.png') });
  if (await page.evaluate(() => window.tumblewickEnded !== undefined)) failures.push('the game ended during play');

  // The tab hidden in the middle of the level: the pause dialog is up when it comes back.
  const dialog = await hideAndShow(page);
  console.log(`after the tab was hidden and shown: dialog "${dialog}"`);
  if (!/pause/i.test(dialog)) failures.push(`no pause dialog after the tab was hidden and shown (top: "${dialog}")`);
  await page.screenshot({ path: path.join(outDir, 'phone-back-from-hidden.png') });

  // The tables came over the browser's fetch from the page's own origin.
  for (const wanted of [/^GET \/remote-config\.json 200/, /^POST \/auth\/anonymous 200/])
    if (!requests.some((line) => wanted.test(line))) failures.push(`the page did not fetch ${wanted} (${requests.join('; ')})`);
  await page.close();

  // The desktop's default window size, at one device pixel a CSS pixel.
  const desktop = await watchedPage(browser, failures);
  await desktop.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
  await desktop.goto(url, { waitUntil: 'load' });
  await waitForScene(desktop, kPlayScene, kPlayTimeoutMs);
  await waitForGameSeconds(desktop, 1.5);
  console.log(`${(await frameTime(desktop)).toFixed(1)} ms a frame at 540x960`);
  await desktop.screenshot({ path: path.join(outDir, 'desktop-play.png') });
});
