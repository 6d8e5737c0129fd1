// What the browser checks share: the built page served on loopback, Debian's Chromium
// started headless with WebGL 2 through SwiftShader, and the page's errors collected.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));

// Serves the page in FOLDER and the shipped content beside it, as scripts/web does, on a
// free loopback port: { server, url, requests } (requests: the server's log lines,
// "GET /remote-config.json 200 123", as they come).
export function serve(folder) {
  const repository = path.join(here, '../..');
  // scripts/web's server: TW_WEB_SERVER when it names one, else the release build's.
  const program = process.env.TW_WEB_SERVER || 'build/release/tools/content-server/tumblewick-content-server';
  const server = spawn(path.resolve(repository, program),
    ['--root', path.join(folder, 'content'), '--web', folder, '--port', '0',
     '--analytics', path.join(folder, '..', 'web-analytics.jsonl'), '--store', path.join(folder, '..', 'web-service.sqlite')],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const requests = [];
  // A chunk of the server's output may end inside a line: its start waits for the rest.
  let partial = '';
  server.stderr.on('data', (chunk) => {
    const lines = (partial + chunk.toString()).split('\n');
    partial = lines.pop();
    for (const line of lines) if (/^[A-Z]+ \//.test(line)) requests.push(line);
  });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const match = /listening on (\S+)/.exec(chunk.toString());
      if (match) resolve({ server, url: match[1] + '/', requests });
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
}

const kLoadTimeoutMs = 120000;

// A host name the browser resolves to loopback (.test names no host on the internet): the
// page at it is on an origin that is not loopback, as a page on the web is, while every
// request still goes to this machine. The browser treats it as secure, as https is.
const kNamedHost = 'tumblewick.test';

// The page at URL (a loopback address) under the named host instead.
export const namedAddress = (url) => url.replace(/\/\/[^/:]+/, `//${kNamedHost}`);

// Chromium, headless, with the named host resolving to loopback (at URL's port).
export function launch(url) {
  return puppeteer.launch({
    executablePath: process.env.TW_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
      `--host-resolver-rules=MAP ${kNamedHost} 127.0.0.1`,
      `--unsafely-treat-insecure-origin-as-secure=${new URL(namedAddress(url)).origin}`],
  });
}

// A new page whose console errors and uncaught errors are added to `failures`, but for
// console errors that `allowed` (a RegExp) matches (TW_WEB_VERBOSE=1 prints every console line).
export async function watchedPage(browser, failures, allowed = null) {
  const page = await browser.newPage();
  // A slow machine loads the page slowly: only a page that never loads fails.
  page.setDefaultNavigationTimeout(kLoadTimeoutMs);
  page.on('console', (message) => {
    if (message.type() === 'error' && !(allowed && allowed.test(message.text())))
      failures.push(`console error: ${message.text()}`);
    if (process.env.TW_WEB_VERBOSE) console.log(`[page] ${message.text()}`);
  });
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  return page;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Calls `read` (here, maybe async) until `until` accepts its answer, and gives that answer;
// throws naming WHAT and the last answer after `timeoutMs` of the wall clock. Every wait is
// for a condition: the wall clock only bounds it, so a slow machine takes longer but does
// not fail.
export async function waitUntil(what, timeoutMs, read, until = Boolean) {
  const start = Date.now();
  for (;;) {
    const answer = await read();
    if (until(answer)) return answer;
    if (Date.now() - start > timeoutMs) throw new Error(`${what}: not seen in ${timeoutMs} ms (last: ${JSON.stringify(answer)})`);
    await sleep(100);
  }
}

// waitUntil for `read`, a function run in the page, given `arg`.
export function waitFor(page, what, timeoutMs, read, { arg, until = Boolean } = {}) {
  return waitUntil(what, timeoutMs, () => page.evaluate(read, arg), until);
}

// Calls, in the page, the game's function for its tests [NAME, TYPE] ('string' or
// 'number'); '' or NaN while the game has not started.
const kCallGame = ([name, type]) =>
  typeof Module !== 'undefined' && Module.calledRun ? Module.ccall(name, type) : type === 'string' ? '' : NaN;
export const callGame = (page, name, type) => page.evaluate(kCallGame, [name, type]);

// Counts the bytes that come over the wire to PAGE from now on (compressed: the browser's
// own count, with its cache off); the returned function reads the count.
export async function countTransfer(page) {
  const network = await page.createCDPSession();
  await network.send('Network.enable');
  await network.send('Network.setCacheDisabled', { cacheDisabled: true });
  let transferred = 0;
  network.on('Network.loadingFinished', (event) => { transferred += event.encodedDataLength; });
  return () => transferred;
}

// Waits until the game shows the scene NAME; the milliseconds it took.
export async function waitForScene(page, name, timeoutMs) {
  const start = Date.now();
  await waitFor(page, `the scene ${name}`, timeoutMs, kCallGame,
    { arg: ['ActiveScene', 'string'], until: (scene) => scene === name });
  return Date.now() - start;
}

// Waits until the game's own clock has gone SECONDS on (what an entrance or a turn needs,
// however slowly the machine draws).
export async function waitForGameSeconds(page, seconds, timeoutMs = 60000) {
  const from = await callGame(page, 'GameSeconds', 'number');
  await waitFor(page, `${seconds} s more of the game's clock`, timeoutMs, kCallGame,
    { arg: ['GameSeconds', 'number'], until: (now) => now >= from + seconds });
}

// Waits for the page's next COUNT animation frames (each one a frame of the game).
export function waitForFrames(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const tick = () => (--n > 0 ? requestAnimationFrame(tick) : resolve());
    requestAnimationFrame(tick);
  }), count);
}

// Waits until every durable change the game made is in IndexedDB (a reload finds it).
export const waitForChangesKept = (page, timeoutMs = 60000) =>
  waitFor(page, 'the changes kept in IndexedDB', timeoutMs, kCallGame,
    { arg: ['ChangesKept', 'number'], until: (kept) => kept === 1 });

// Runs CHECK({ browser, url, failures, requests }), closes everything, prints each failure
// on a line and exits 1 if any. `url` is the page on loopback; namedAddress(url) is the same
// page on a named origin.
export async function runCheck(name, buildDir, check) {
  const failures = [];
  const { server, url, requests } = await serve(buildDir);
  const browser = await launch(url);
  try {
    await check({ browser, url, failures, requests });
  } catch (error) {
    failures.push(error.message);
  } finally {
    await browser.close();
    server.kill();
  }
  for (const failure of failures) console.error(`${name}: ${failure}`);
  process.exit(failures.length ? 1 : 0);
}
