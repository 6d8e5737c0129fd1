// The browser's figures at the desktop's window size (540x960, one device pixel a CSS
// pixel), printed for the record (no pass mark: the machine's load moves them): the time
// from asking for the page to its first play frame, the bytes that came over the wire
// before it (compressed), then, with a level under way, the time between animation frames
// as the page sees it, the page's own work in each (the game's frame, the main thread),
// and how long the browser's drawing (SwiftShader) took to show each frame (its
// compositor's SwapBuffers, from a trace):
//   node frame_figures.mjs BUILD_DIR [SECONDS]
import { readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { countTransfer, runCheck, waitForScene, watchedPage } from './browser.mjs';

const [buildDir, seconds = '5'] = process.argv.slice(2);
if (!buildDir) {
  console.error('usage: node frame_figures.mjs BUILD_DIR [SECONDS]');
  process.exit(2);
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const quantile = (values, share) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
};

// The page's animation frames for MS milliseconds: the intervals between them and the
// time each callback ran (the game's frame is one of them), from a wrapper put around
// requestAnimationFrame before the page loads.
function frameIntervals(page, ms) {
  return page.evaluate((duration) => new Promise((resolve) => {
    window.tumblewickFrameWork = [];
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (t - times[0] < duration) requestAnimationFrame(tick);
      else resolve({ gaps: times.slice(1).map((time, i) => time - times[i]), work: window.tumblewickFrameWork });
    };
    tick.counting = true;  // not the page's work
    requestAnimationFrame(tick);
  }), ms);
}

function timeAnimationCallbacks() {
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    callback(time);
    if (window.tumblewickFrameWork && !callback.counting) window.tumblewickFrameWork.push(performance.now() - start);
  });
}

// The durations of the compositor's SwapBuffers in a trace file, in milliseconds.
function swapTimes(file) {
  return JSON.parse(readFileSync(file, 'utf8')).traceEvents
    .filter((event) => event.ph === 'X' && event.name === 'SkiaOutputSurfaceImplOnGpu::SwapBuffers')
    .map((event) => event.dur / 1000);
}

await runCheck('frame_figures', buildDir, async ({ browser, url, failures }) => {
  const page = await watchedPage(browser, failures);
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(timeAnimationCallbacks);
  const transferred = await countTransfer(page);
  const asked = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await waitForScene(page, 'MainZephyrScene', 90000);
  console.log(`first play frame ${Date.now() - asked} ms after the page was asked for,` +
    ` ${(transferred() / 1e6).toFixed(2)} MB transferred (compressed)`);
  // A tap starts the level; the figures are taken while it is under way.
  await page.mouse.click(270, 700);
  await page.evaluate(() => new Promise((r) => setTimeout(r, 1500)));
  const trace = path.join(os.tmpdir(), `tumblewick-frames-${process.pid}.json`);
  await page.tracing.start({ path: trace, categories: ['viz'] });
  const { gaps, work } = await frameIntervals(page, Number(seconds) * 1000);
  await page.tracing.stop();
  const swaps = swapTimes(trace);
  rmSync(trace, { force: true });
  const mean = gaps.reduce((sum, gap) => sum + gap, 0) / gaps.length;
  console.log(`540x960 play: ${gaps.length} frames, ${mean.toFixed(1)} ms mean between them` +
    ` (median ${median(gaps).toFixed(1)}, p95 ${quantile(gaps, 0.95).toFixed(1)}), ${(1000 / mean).toFixed(1)} fps;` +
    ` the page's work ${median(work).toFixed(2)} ms median a frame;` +
    ` the browser's drawing ${swaps.length ? median(swaps).toFixed(1) : '?'} ms median a frame (SwapBuffers)`);
});
