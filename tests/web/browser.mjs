// What the browser checks share: the built page served on loopback, Debian's Chromium
// started headless with WebGL 2 through SwiftShader, and the page's errors collected.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));

// Serves FOLDER on a free loopback port: { server, url }.
export function serve(folder) {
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

export function launch() {
  return puppeteer.launch({
    executablePath: process.env.TW_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  });
}

// A new page whose console errors and uncaught errors are added to `failures`
// (TW_WEB_VERBOSE=1 prints every console line).
export async function watchedPage(browser, failures) {
  const page = await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') failures.push(`console error: ${message.text()}`);
    if (process.env.TW_WEB_VERBOSE) console.log(`[page] ${message.text()}`);
  });
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  return page;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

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
  const { server, url } = await serve(buildDir);
  const browser = await launch();
  try {
    await check({ browser, url, failures });
  } catch (error) {
    failures.push(error.message);
  } finally {
    await browser.close();
    server.kill();
  }
  for (const failure of failures) console.error(`${name}: ${failure}`);
  process.exit(failures.length ? 1 : 0);
}
