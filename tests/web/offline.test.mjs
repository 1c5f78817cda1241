// Played once with the network, the page comes back without it: the service
// worker holds every file the build lists in precache.json.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import {
  SITE, assertNoProblems, finish, launch, lightAndVariety, openPage, shot, startServer, waitFor, waitForGame,
} from './harness.mjs';

test('the page reloads from the service worker with the server stopped', async () => {
  const server = await startServer();
  const browser = await launch();
  let stopped = false;
  try {
    // Without the server, only the worker's own update check may fail.
    const page = await openPage(browser, undefined, { allowFailed: (request) => /\/sw\.js$/.test(request.url()) });
    await page.goto(`${server.base}index.html`);
    await waitForGame(page);
    await waitFor(page, () => navigator.serviceWorker.controller?.state === 'activated',
                  'the service worker to be active and in control', 60000);
    const wanted = JSON.parse(fs.readFileSync(path.join(SITE, 'precache.json'), 'utf8'));
    const cached = await page.evaluate(async () => {
      const names = await caches.keys();
      const urls = [];
      for (const name of names) for (const request of await (await caches.open(name)).keys()) urls.push(request.url);
      return { names, urls };
    });
    assert.deepEqual(cached.names, [`kordo-${wanted.version}`], 'one cache, of this build');
    const files = cached.urls.map((url) => url.slice(server.base.length)).sort();
    assert.deepEqual(files, [...wanted.files].sort(), 'the cache holds every file of precache.json');

    await server.stop();
    stopped = true;
    const response = await page.reload();
    assert.ok(response.fromServiceWorker(), 'the page itself came from the service worker');
    await waitForGame(page);
    const { lit, colours } = lightAndVariety(await shot(page, 'offline-reload.png'));
    assert.ok(lit > 0.8 && colours > 150, `the menu is drawn offline (lit ${lit.toFixed(2)}, ${colours} colours)`);
    assertNoProblems(assert, page);
  } finally {
    await finish(browser);
    if (!stopped) await server.stop();
  }
});
