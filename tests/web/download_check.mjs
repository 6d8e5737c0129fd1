// A song that the page does not ship is fetched from its own origin and played, and the
// home screen and the shop are drawn for a person to look at:
//   node download_check.mjs BUILD_DIR OUT_DIR
// ?mode=music&song=8 opens song 8 ("Glass Garden", a download on the content server): the
// page must fetch it (the server's log shows the request answered), reach the play field
// and play it after the first tap. Then ?mode=home and ?show-dialog=shop at a phone's size
// write home.png and shop.png to OUT_DIR.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { runCheck, sleep, waitForScene, watchedPage } from './browser.mjs';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node download_check.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const kTimeoutMs = 90000;
const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function phonePage(browser, failures) {
  const page = await watchedPage(browser, failures);
  await page.setViewport(kPhone);
  return page;
}

await runCheck('download_check', buildDir, async ({ browser, url, failures, requests }) => {
  const page = await phonePage(browser, failures);
  await page.goto(`${url}?mode=music&song=8`, { waitUntil: 'load' });
  await waitForScene(page, 'MainZephyrScene', kTimeoutMs);
  const fetched = requests.find((line) => /^GET \/storage\/music\/glass_garden\.ogg 200 /.test(line));
  console.log(`the song's transfer: ${fetched || 'none'}`);
  if (!fetched) failures.push(`the song was not fetched from the page's origin (${requests.join('; ')})`);
  await page.touchscreen.tap(195, 600);
  let playing = 0;
  for (let i = 0; i < 30 && !playing; ++i) {
    await sleep(200);
    playing = await page.evaluate(() => Module.ccall('MusicPlaying', 'number'));
  }
  if (!playing) failures.push('the downloaded song does not play');
  await page.screenshot({ path: path.join(outDir, 'downloaded-song-play.png') });
  await page.close();

  // Long enough for the screen to be built and its entrance to settle.
  for (const [query, file] of [['mode=home', 'home.png'], ['show-dialog=shop&seconds=600', 'shop.png']]) {
    const shot = await phonePage(browser, failures);
    await shot.goto(`${url}?${query}`, { waitUntil: 'load' });
    await sleep(8000);
    console.log(`${file}: showing "${await shot.evaluate(() => Module.ccall('ActiveScene', 'string'))}"`);
    await shot.screenshot({ path: path.join(outDir, file) });
    await shot.close();
  }
});
