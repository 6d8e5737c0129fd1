// Loads the browser build in headless Chromium (Debian's) and plays it as a phone would:
//   node play_check.mjs BUILD_DIR OUT_DIR
// Serves BUILD_DIR on loopback, opens the page at a phone's size (390x844 CSS pixels,
// device pixel ratio 3, touch), waits for the play field, drags a finger across it, and
// writes screenshots to OUT_DIR. Fails (exit 1, one line each) on a console error, a page
// error, a scroll bar, a canvas not at the device's pixels, or no play field in time.
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node play_check.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const kPlayScene = 'MainZephyrScene';
const kPlayTimeoutMs = 90000;
const failures = [];

function serve(folder) {
  const server = spawn('python3', [path.join(here, '../../scripts/web-serve.py'), folder, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const match = /serving (\S+)/.exec(chunk.toString());
      if (match) resolve({ server, url: match[1] });
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
}

async function waitForScene(page, name, timeoutMs) {
  const start = Date.now();
  for (;;) {
    const scene = await page.evaluate(() =>
      typeof Module !== 'undefined' && Module.calledRun ? Module.ccall('ActiveScene', 'string') : '');
    if (scene === name) return Date.now() - start;
    if (Date.now() - start > timeoutMs) throw new Error(`no ${name} after ${timeoutMs} ms (showing "${scene}")`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function drag(page, from, to, steps) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await new Promise((r) => setTimeout(r, 16));
  }
  await page.touchscreen.touchEnd();
}

const { server, url } = await serve(buildDir);
const browser = await puppeteer.launch({
  executablePath: process.env.TW_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});
try {
  const page = await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') failures.push(`console error: ${message.text()}`);
    if (process.env.TW_WEB_VERBOSE) console.log(`[page] ${message.text()}`);
  });
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const loadStart = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  const toPlay = await waitForScene(page, kPlayScene, kPlayTimeoutMs);
  console.log(`play field ${Date.now() - loadStart} ms after the page was asked for (${toPlay} ms after load)`);
  await new Promise((r) => setTimeout(r, 1500));
  await page.screenshot({ path: path.join(outDir, 'phone-play.png') });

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

  // A finger moving right turns the tower as on the desktop, where the turn (yaw) goes down.
  const yaw = () => page.evaluate(() => Module.ccall('TowerYaw', 'number'));
  const before = await yaw();
  const middle = { x: layout.css.left + layout.css.width / 2, y: layout.css.top + layout.css.height * 0.7 };
  await drag(page, { x: middle.x - 80, y: middle.y }, { x: middle.x + 80, y: middle.y }, 12);
  await new Promise((r) => setTimeout(r, 300));
  const turned = ((((await yaw()) - before) % 360) + 540) % 360 - 180;
  console.log(`a drag to the right turned the tower by ${turned.toFixed(1)} degrees`);
  if (!(turned < -1)) failures.push(`a drag to the right turned the tower by ${turned} degrees, not the desktop's way (down)`);
  await page.screenshot({ path: path.join(outDir, 'phone-after-drag.png') });
  if (await page.evaluate(() => window.tumblewickEnded !== undefined)) failures.push('the game ended during play');
} catch (error) {
  failures.push(error.message);
} finally {
  await browser.close();
  server.kill();
}
for (const failure of failures) console.error(`play_check: ${failure}`);
process.exit(failures.length ? 1 : 0);
