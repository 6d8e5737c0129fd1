// The page packs only the song its first play needs; every other song, built in or
// downloadable, comes from the page's origin when it is chosen:
//   node songs_check.mjs BUILD_DIR OUT_DIR
// The page's package holds one song file (the first of the music table); no song is
// fetched before the first play frame, and all that came over the wire by then
// (compressed, the browser's own count with its cache off) is at most 12 MB. On the home
// screen (540x960) a finger taps the second built-in song, "Paper Lanterns": the page
// fetches it from its origin behind the download dialog (downloading.png in OUT_DIR), and
// it plays.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { countTransfer, runCheck, sleep, waitForScene, watchedPage } from './browser.mjs';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node songs_check.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const kTimeoutMs = 90000;
const kTransferLimit = 12e6;
const kFirstSong = 'sunrise_steps.ogg';
// The second row of the home screen's song list at 540x960, the second built-in song.
const kSecondSongRow = { x: 270, y: 590 };
const kSecondSong = /^GET \/storage\/music\/paper_lanterns\.ogg 200 /;

await runCheck('songs_check', buildDir, async ({ browser, url, failures, requests }) => {
  const page = await watchedPage(browser, failures);
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
  const transferred = await countTransfer(page);
  await page.goto(url, { waitUntil: 'load' });
  await waitForScene(page, 'MainZephyrScene', kTimeoutMs);
  const beforePlay = transferred();
  const songsBefore = requests.filter((line) => / \/storage\/music\/.*\.ogg /.test(line));
  const packed = await page.evaluate(() => Module.FS.readdir('/assets/Sounds/Music').filter((name) => name.endsWith('.ogg')));
  console.log(`before the first play frame: ${(beforePlay / 1e6).toFixed(2)} MB transferred (compressed),` +
    ` songs packed: ${packed.join(' ')}; songs fetched: ${songsBefore.length}`);
  if (beforePlay > kTransferLimit) failures.push(`${beforePlay} bytes came before the first play frame, more than 12 MB`);
  if (packed.length !== 1 || packed[0] !== kFirstSong) failures.push(`the package holds the songs ${packed.join(', ')}, not only ${kFirstSong}`);
  if (songsBefore.length) failures.push(`songs were fetched before the first play frame: ${songsBefore.join('; ')}`);

  await page.goto(`${url}?mode=home&seconds=600`, { waitUntil: 'load' });
  await waitForScene(page, 'Home', kTimeoutMs);
  await sleep(3000);  // the list built and its entrance over
  await page.mouse.click(kSecondSongRow.x, kSecondSongRow.y);
  await sleep(300);
  await page.screenshot({ path: path.join(outDir, 'downloading.png') });
  const start = Date.now();
  while (!requests.some((line) => kSecondSong.test(line)) || !(await page.evaluate(() => Module.ccall('MusicPlaying', 'number')))) {
    if (Date.now() - start > kTimeoutMs) {
      failures.push(`the second song was not fetched and played (${requests.filter((l) => /music/.test(l)).join('; ')})`);
      break;
    }
    await sleep(200);
  }
  console.log(`the second song: ${requests.find((line) => kSecondSong.test(line)) || 'not fetched'},` +
    ` showing "${await page.evaluate(() => Module.ccall('ActiveScene', 'string'))}"`);
  await page.screenshot({ path: path.join(outDir, 'fetched-song-play.png') });
});
