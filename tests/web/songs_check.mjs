// The page packs only the song its first play needs; every other song, built in or
// downloadable, comes from the page's origin when it is chosen:
//   node songs_check.mjs BUILD_DIR OUT_DIR
// The page's package holds one song file (the first of the music table); no song is
// fetched before the first play frame, and all that came over the wire by then
// (compressed, the browser's own count with its cache off) is at most 12 MB. On the home
// screen (540x960) of the page on a named origin (not loopback, as on the web) a finger
// taps the second built-in song, "Paper Lanterns": the page fetches it from its origin
// behind the download dialog (downloading.png in OUT_DIR), and it plays. There the game
// counts the internet as reachable while the browser is online, and not while it is
// offline (DevTools' network emulation).
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import {
  callGame, countTransfer, namedAddress, runCheck, waitForGameSeconds, waitForScene, waitUntil, watchedPage,
} from './browser.mjs';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node songs_check.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const kTimeoutMs = 90000;
const kEntranceSeconds = 3;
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

  const onLoopback = await callGame(page, 'InternetReachable', 'number');
  if (onLoopback !== 1) failures.push(`a page on loopback counts as offline (${onLoopback})`);

  // A page on the web: its origin is not loopback, and the browser says whether it is online.
  const named = namedAddress(url);
  await page.goto(`${named}?mode=home&seconds=600`, { waitUntil: 'load' });
  await waitForScene(page, 'Home', kTimeoutMs);
  const reachable = () => callGame(page, 'InternetReachable', 'number');
  console.log(`at ${named}: the game counts the internet as ${(await reachable()) === 1 ? 'reachable' : 'not reachable'}`);
  await waitForGameSeconds(page, kEntranceSeconds);  // the list built and its entrance over
  await page.mouse.click(kSecondSongRow.x, kSecondSongRow.y);
  const fetched = () => requests.some((line) => kSecondSong.test(line));
  // The download's dialog, unless the song came first.
  await waitUntil('the download under way', kTimeoutMs,
    async () => fetched() || /\S/.test(await callGame(page, 'TopDialog', 'string')));
  await page.screenshot({ path: path.join(outDir, 'downloading.png') });
  try {
    await waitUntil('the second song fetched and playing', kTimeoutMs,
      async () => fetched() && (await callGame(page, 'MusicPlaying', 'number')) === 1);
  } catch (error) {
    failures.push(`${error.message} (${requests.filter((l) => /music/.test(l)).join('; ')})`);
  }
  console.log(`the second song: ${requests.find((line) => kSecondSong.test(line)) || 'not fetched'},` +
    ` showing "${await callGame(page, 'ActiveScene', 'string')}"`);
  await page.screenshot({ path: path.join(outDir, 'fetched-song-play.png') });

  // The browser goes offline (DevTools' network emulation) and comes back: the game follows.
  const devtools = await page.createCDPSession();
  for (const offline of [true, false]) {
    await devtools.send('Network.emulateNetworkConditions', { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    try {
      await waitUntil(`the game ${offline ? 'offline' : 'online again'}`, kTimeoutMs, reachable, (now) => now === (offline ? 0 : 1));
    } catch (error) {
      failures.push(error.message);
    }
  }
  console.log('the game followed the browser offline and back online');
});
