// A song that the page does not ship is fetched from its own origin and played, and the
// home screen and the shop are drawn for a person to look at:
//   node download_check.mjs BUILD_DIR OUT_DIR
// ?mode=music&song=8 opens song 8 ("Glass Garden", a download on the content server): the
// page must fetch it (the server's log shows the request answered), reach the play field
// and play it after the first tap. Then ?mode=home and ?show-dialog=shop at a phone's size
// write home.png and shop.png to OUT_DIR.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { callGame, runCheck, waitFor, waitForGameSeconds, waitForScene, waitUntil, watchedPage } from './browser.mjs';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node download_check.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const kTimeoutMs = 90000;
const kEntranceSeconds = 3;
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
  // The server logs a request once it has answered it: the line may come a moment after the
  // game has the song.
  const song = (line) => /^GET \/storage\/music\/glass_garden\.ogg 200 /.test(line);
  try {
    console.log(`the song's transfer: ${await waitUntil('the song in the server\'s log', kTimeoutMs, () => requests.find(song))}`);
  } catch (error) {
    failures.push(`the song was not fetched from the page's origin (${requests.join('; ')})`);
  }
  await page.touchscreen.tap(195, 600);
  try {
    await waitFor(page, 'the downloaded song playing', kTimeoutMs, () => Module.ccall('MusicPlaying', 'number'));
  } catch (error) {
    failures.push(error.message);
  }
  await page.screenshot({ path: path.join(outDir, 'downloaded-song-play.png') });
  await page.close();

  // Each picture once its screen (and the shop's dialog) is up and the entrance has settled.
  for (const [query, file, dialog] of [['mode=home', 'home.png', false], ['show-dialog=shop&seconds=600', 'shop.png', true]]) {
    const shot = await phonePage(browser, failures);
    await shot.goto(`${url}?${query}`, { waitUntil: 'load' });
    await waitForScene(shot, 'Home', kTimeoutMs);
    if (dialog) await waitFor(shot, 'the shop', kTimeoutMs, () => Module.ccall('TopDialog', 'string'));
    await waitForGameSeconds(shot, kEntranceSeconds);
    console.log(`${file}: showing "${await callGame(shot, 'ActiveScene', 'string')}"` +
      (dialog ? ` under "${await callGame(shot, 'TopDialog', 'string')}"` : ''));
    await shot.screenshot({ path: path.join(outDir, file) });
    await shot.close();
  }
});
