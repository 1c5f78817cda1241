// The performance report of the web edition (measured, not asserted): the
// menu's first frame after the page starts, and the busiest battle (the bot on
// map 9) from its 20th second for 10 s: game frames a second and the largest
// gap between the browser's frames. Chromium is pinned to 4 cores where
// taskset exists. Written to build-web/web-report.txt.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import {
  SITE, assertNoProblems, chromiumPath, finish, frames, launch, openPage, startServer, waitFor, waitForGame,
} from './harness.mjs';

const CORES = Math.min(4, os.availableParallelism?.() ?? os.cpus().length);

// A wrapper that starts Chromium on the first CORES cores.
function pinnedChromium(dir) {
  if (!fs.existsSync('/usr/bin/taskset')) return null;
  const wrapper = path.join(dir, 'chromium-pinned');
  fs.writeFileSync(wrapper, `#!/bin/sh\nexec /usr/bin/taskset -c 0-${CORES - 1} ${JSON.stringify(chromiumPath())} "$@"\n`,
                   { mode: 0o755 });
  return wrapper;
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : NaN;
};

test('performance report: the menu\'s first frame and map 9\'s battle', async () => {
  const server = await startServer();
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kordo-web-perf-'));
  const pinned = pinnedChromium(scratch);
  const browser = await launch({ executable: pinned });
  try {
    // The menu: first frame since the page's start (its navigation), on a fresh profile.
    const menu = await openPage(browser);
    await menu.goto(`${server.base}index.html?nosw=1`);
    await waitForGame(menu, 10);
    const firstMenuFrame = await menu.evaluate(() => window.kordoStats.firstFrameMs);
    // What came over the network before that frame (files as they lie on the server).
    const firstBytes = await menu.evaluate(() => {
      const before = (entry) => entry.responseEnd <= window.kordoStats.firstFrameMs;
      return [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
        .filter(before).reduce((sum, entry) => sum + entry.encodedBodySize, 0);
    });
    await menu.close();

    const page = await openPage(browser);
    await page.goto(`${server.base}index.html?nosw=1&autoplay=9`);
    await waitForGame(page, 1);
    // From the battle's 20th second of game time.
    await waitFor(page, () => window.Module._kordo_frames() >= 20 * 60, 'map 9 to reach its 20th second', 90000);
    await page.evaluate(() => { window.kordoStats.gaps.length = 0; window.kordoStats.maxGapMs = 0; });
    const from = { frames: await frames(page), at: Date.now() };
    await new Promise((resolve) => setTimeout(resolve, 10000));
    const to = { frames: await frames(page), at: Date.now() };
    const gaps = await page.evaluate(() => window.kordoStats.gaps.slice());

    const seconds = (to.at - from.at) / 1000;
    const gameFps = (to.frames - from.frames) / seconds;
    const report = [
      `web edition, headless Chromium, software WebGL, ${pinned ? `pinned to ${CORES} cores` : `${CORES} cores, not pinned`}`,
      `machine load average at the end: ${os.loadavg().map((l) => l.toFixed(1)).join(' ')} on ${os.cpus().length} cores`,
      `menu first frame: ${Math.round(firstMenuFrame)} ms after the page's start, ` +
        `${(firstBytes / 1e6).toFixed(2)} MB fetched before it`,
      `map 9 from its 20th second for ${seconds.toFixed(1)} s: ${gameFps.toFixed(1)} game frames/s, ` +
        `${(gaps.length / seconds).toFixed(1)} browser frames/s, largest browser frame gap ${Math.round(Math.max(...gaps))} ms, ` +
        `median ${percentile(gaps, 0.5).toFixed(1)} ms, 99th percentile ${percentile(gaps, 0.99).toFixed(1)} ms, ` +
        `gaps over 50 ms: ${gaps.filter((g) => g > 50).length}`,
    ];
    console.log(report.join('\n'));
    fs.writeFileSync(path.join(SITE, 'web-report.txt'), report.join('\n') + '\n');
    assert.ok(gameFps > 0 && gaps.length > 0, 'the battle ran while it was measured');
    assertNoProblems(assert, menu);
    assertNoProblems(assert, page);
  } finally {
    await finish(browser);
    await server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
