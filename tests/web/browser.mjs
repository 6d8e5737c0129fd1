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
  const server = spawn(path.join(repository, 'build/release/tools/content-server/tumblewick-content-server'),
    ['--root', path.join(folder, 'content'), '--web', folder, '--port', '0',
     '--analytics', path.join(folder, '..', 'web-analytics.jsonl'), '--store', path.join(folder, '..', 'web-service.sqlite')],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const requests = [];
  server.stderr.on('data', (chunk) => {
    for (const line of chunk.toString().split('\n')) if (/^[A-Z]+ \//.test(line)) requests.push(line);
  });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const match = /listening on (\S+)/.exec(chunk.toString());
      if (match) resolve({ server, url: match[1] + '/', requests });
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
}

export function launch() {
  return puppeteer.launch({
    executablePath: process.env.TW_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  });
}

// A new page whose console errors and uncaught errors are added to `failures`, but for
// console errors that `allowed` (a RegExp) matches (TW_WEB_VERBOSE=1 prints every console line).
export async function watchedPage(browser, failures, allowed = null) {
  const page = await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error' && !(allowed && allowed.test(message.text())))
      failures.push(`console error: ${message.text()}`);
    if (process.env.TW_WEB_VERBOSE) console.log(`[page] ${message.text()}`);
  });
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  return page;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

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
  for (;;) {
    const scene = await page.evaluate(() =>
      typeof Module !== 'undefined' && Module.calledRun ? Module.ccall('ActiveScene', 'string') : '');
    if (scene === name) return Date.now() - start;
    if (Date.now() - start > timeoutMs) throw new Error(`no ${name} after ${timeoutMs} ms (showing "${scene}")`);
    await sleep(100);
  }
}

// Runs CHECK(failures), closes everything, prints each failure on a line and exits 1 if any.
export async function runCheck(name, buildDir, check) {
  const failures = [];
  const { server, url, requests } = await serve(buildDir);
  const browser = await launch();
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
