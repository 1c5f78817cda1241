// What the page tests share: a static server of build-web/, Debian's headless
// Chromium through puppeteer-core, the page's problems (console errors,
// uncaught exceptions, failed requests), screenshots decoded to pixels, and
// the game's design coordinates mapped onto the window.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const SITE = process.env.KORDO_WEB_SITE || path.join(ROOT, 'build-web');
export const SHOTS = process.env.KORDO_WEB_SHOTS || '';
export const PHONE = { width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
export const DESKTOP = { width: 960, height: 576, deviceScaleFactor: 1 };

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.gz': 'application/gzip',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
  '.kqa': 'text/plain; charset=utf-8',
};

// build-web/ as any plain static host serves it; `extra` maps more paths
// (e.g. a console script) to files elsewhere.
export async function startServer(extra = {}) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let pathname = decodeURIComponent(url.pathname);
    if (pathname.endsWith('/')) pathname += 'index.html';
    const file = extra[pathname] || path.join(SITE, path.normalize(pathname).replace(/^(\.\.[/\\])+/, ''));
    if (!extra[pathname] && !file.startsWith(SITE + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-cache',
      });
      response.end(request.method === 'HEAD' ? undefined : body);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    base,
    serve(at, file) { extra[at] = file; },
    async stop() {
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

export function chromiumPath() {
  if (process.env.KORDO_CHROMIUM) return process.env.KORDO_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set KORDO_CHROMIUM)');
}

// A browser on a profile of its own; `profile` reuses one (a restart),
// `executable` starts another program in Chromium's place (a wrapper).
export async function launch({ profile, executable } = {}) {
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'kordo-web-'));
  const args = [
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--autoplay-policy=no-user-gesture-required',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: executable || chromiumPath(), headless: true, userDataDir, args, defaultViewport: null,
    protocolTimeout: 120000,
  });
  browser.profile = userDataDir;
  return browser;
}

// Closes the browser and removes its profile.
export async function finish(browser) {
  try { await browser.close(); } catch { /* already gone */ }
  fs.rmSync(browser.profile, { recursive: true, force: true });
}

// A new tab with its problems recorded: console errors, uncaught exceptions,
// requests that failed or were refused. `allowFailed` says which failed
// requests are expected (offline).
export async function openPage(browser, viewport = DESKTOP, { allowFailed = () => false } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const problems = [];
  const log = [];
  page.on('console', (message) => {
    log.push(`${message.type()}: ${message.text()}`);
    if (message.type() === 'error') problems.push(`console.error: ${message.text()}`);
    // The game's own word that a file it needs is not there, or the store could not be kept.
    else if (/resource missing|saving to the browser failed|could not be read/.test(message.text()))
      problems.push(`${message.type()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => {
    if (!allowFailed(request)) problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  page.problems = problems;
  page.log = log;
  return page;
}

export async function waitFor(page, predicate, what, timeout = 30000, ...args) {
  try {
    await page.waitForFunction(predicate, { timeout, polling: 50 }, ...args);
  } catch (error) {
    const state = await page.evaluate(() => JSON.stringify({
      stats: { ...window.kordoStats, gaps: window.kordoStats?.gaps.length }, frames: window.Module?._kordo_frames?.(), exit: window.kordoScriptExit,
      console: (window.kordoConsole || []).slice(-8),
    })).catch(() => 'page gone');
    throw new Error(`waiting for ${what}: ${error.message}\n${state}\n${page.log.slice(-10).join('\n')}`);
  }
}

// The menu is up and every pack is in (touches go through from then on).
export async function waitForGame(page, frames = 30) {
  await waitFor(page, (n) => window.kordoStats?.packsReady && window.Module?._kordo_frames?.() >= n,
                'the game to run with every pack', 60000, frames);
}

export async function frames(page) {
  return page.evaluate(() => window.Module._kordo_frames());
}

// Waits until the game has stepped `count` more frames.
export async function stepFrames(page, count) {
  const from = await frames(page);
  await waitFor(page, (target) => window.Module._kordo_frames() >= target, `${count} game frames`, 30000,
                from + count);
}

// A console script run in the page to its end: its exit code and every line.
export async function runScript(page, base, scriptPath, { lang } = {}) {
  const query = new URLSearchParams({ script: scriptPath, nosw: '1' });
  if (lang) query.set('lang', lang);
  await page.goto(`${base}index.html?${query}`);
  await waitFor(page, () => window.kordoScriptExit !== undefined, `the script ${scriptPath} to end`, 120000);
  // Its store is handed to the browser as it ends.
  await waitFor(page, () => window.kordoStats.syncs > 0, 'the store to reach the browser');
  return page.evaluate(() => ({ exit: window.kordoScriptExit, lines: window.kordoConsole.slice() }));
}

// Design coordinates (800 x 480, origin bottom-left) to the page's CSS
// pixels: the design area fitted whole into the window, centred.
export function designToPage(viewport, x, y) {
  const scale = Math.min(viewport.width / 800, viewport.height / 480);
  const width = Math.round(800 * scale), height = Math.round(480 * scale);
  const left = Math.floor((viewport.width - width) / 2), top = Math.floor((viewport.height - height) / 2);
  return { x: left + (x / 800) * width, y: top + ((480 - y) / 480) * height };
}

export async function tap(page, viewport, x, y) {
  const at = designToPage(viewport, x, y);
  await page.touchscreen.tap(at.x, at.y);
}

export async function click(page, viewport, x, y) {
  const at = designToPage(viewport, x, y);
  await page.mouse.click(at.x, at.y);
}

export async function shot(page, name) {
  const png = Buffer.from(await page.screenshot({ type: "png" }));
  if (SHOTS) {
    fs.mkdirSync(SHOTS, { recursive: true });
    fs.writeFileSync(path.join(SHOTS, name), png);
  }
  return decodePng(png);
}

// PNG (8-bit RGB or RGBA, not interlaced, as the browser writes them) to RGBA.
export function decodePng(bytes) {
  const buffer = Buffer.from(bytes);
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8, width = 0, height = 0, colorType = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colorType = body[9];
      if (body[8] !== 8 || (colorType !== 2 && colorType !== 6) || body[12] !== 0)
        throw new Error(`PNG kind not read here: depth ${body[8]}, colour ${colorType}, interlace ${body[12]}`);
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const channels = colorType === 6 ? 4 : 3;
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0, b = up[i], c = i >= channels ? up[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) throw new Error(`PNG filter ${filter}`);
      out[i] = v & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let p = 0; p < width * height; ++p) {
    rgba[p * 4] = rows[p * channels];
    rgba[p * 4 + 1] = rows[p * channels + 1];
    rgba[p * 4 + 2] = rows[p * channels + 2];
    rgba[p * 4 + 3] = channels === 4 ? rows[p * channels + 3] : 255;
  }
  return { width, height, rgba };
}

// How much of a part of the picture (fractions of its size) is lit, and how
// varied it is (distinct colours at 4 bits a channel).
export function lightAndVariety(image, { left = 0, top = 0, right = 1, bottom = 1 } = {}) {
  const x0 = Math.floor(left * image.width), x1 = Math.floor(right * image.width);
  const y0 = Math.floor(top * image.height), y1 = Math.floor(bottom * image.height);
  let lit = 0, count = 0;
  const colours = new Set();
  for (let y = y0; y < y1; y += 2) {
    for (let x = x0; x < x1; x += 2) {
      const i = (y * image.width + x) * 4;
      const r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
      if (0.299 * r + 0.587 * g + 0.114 * b > 24) lit++;
      colours.add((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
      count++;
    }
  }
  return { lit: lit / count, colours: colours.size };
}

// Mean difference (0 to 255) of two pictures of one size on a 64 x 32 grid of cell means.
export function difference(a, b) {
  const cells = (image) => {
    const out = new Float64Array(64 * 32 * 3);
    const counts = new Float64Array(64 * 32);
    for (let y = 0; y < image.height; y += 2) {
      for (let x = 0; x < image.width; x += 2) {
        const cell = Math.floor(y * 32 / image.height) * 64 + Math.floor(x * 64 / image.width);
        const i = (y * image.width + x) * 4;
        for (let c = 0; c < 3; ++c) out[cell * 3 + c] += image.rgba[i + c];
        counts[cell]++;
      }
    }
    for (let cell = 0; cell < counts.length; ++cell) for (let c = 0; c < 3; ++c) out[cell * 3 + c] /= counts[cell] || 1;
    return out;
  };
  const ca = cells(a), cb = cells(b);
  let sum = 0;
  for (let i = 0; i < ca.length; ++i) sum += Math.abs(ca[i] - cb[i]);
  return sum / ca.length;
}

// The desktop binary's answers to a console script, when ./check has built it.
export function desktopRun(script, dataDir, more = []) {
  const kordo = process.env.KORDO_DESKTOP || path.join(ROOT, 'build', 'kordo');
  if (!fs.existsSync(kordo)) return null;
  const env = { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' };
  const run = spawnSync(kordo, ['--headless', '--script', script, '--data-dir', dataDir, ...more],
                        { env, cwd: dataDir, encoding: 'utf8', timeout: 120000 });
  return { exit: run.status, stdout: run.stdout, stderr: run.stderr };
}

export function assertNoProblems(assert, page) {
  assert.deepEqual(page.problems, [], `the page reported problems:\n${page.problems.join('\n')}`);
}
