// The QA console inside the page, and the saved game in the browser's own
// storage: a script plays as on the desktop, progress outlives a reload, and
// a purchase cut off by the browser's death is all or nothing.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  PHONE, ROOT, assertNoProblems, decodePng, desktopRun, difference, finish, launch, openPage, runScript, shot,
  startServer, stepFrames, tap, waitForGame,
} from './harness.mjs';

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kordo-web-store-'));
let server;
before(async () => { server = await startServer(); });
after(async () => {
  await server.stop();
  fs.rmSync(work, { recursive: true, force: true });
});

// A console script written here and served beside the page.
function serveScript(name, lines) {
  const file = path.join(work, name);
  fs.writeFileSync(file, lines.join('\n') + '\n');
  server.serve(`/qa/${name}`, file);
  return { file, url: `qa/${name}` };
}

function answers(lines) {
  return Object.fromEntries(lines.map((line) => line.match(/^(\S+) = (.*)$/)).filter(Boolean).map((m) => [m[1], m[2]]));
}

test('a console script plays in the page as on the desktop', async () => {
  // The shop and camp walk-through, with the state it leaves read out at its end.
  const original = fs.readFileSync(path.join(ROOT, 'tests/scripts/shop_and_camp_screens.kqa'), 'utf8').trimEnd();
  const script = serveScript('shop_and_camp.kqa', [
    original, 'scene', 'get Coin', 'setting coin', 'setting shop1', 'setting shop4', 'get player_armor',
    'get MERCENARY_BLOOD_LEVEL', 'get MERCENARY_ARMOR_LEVEL', 'count npc_arr',
  ]);
  const browser = await launch();
  try {
    const page = await openPage(browser);
    // One language on both sides, whatever the browser's or the machine's locale.
    const web = await runScript(page, server.base, script.url, { lang: 'en' });
    assert.equal(web.exit, 0, `the script passed in the page:\n${web.lines.join('\n')}`);
    const read = answers(web.lines);
    assert.equal(read.scene, 'GuanKa');
    assert.equal(read.Coin, '30450');
    assert.equal(read.coin, '30450');
    const webShot = Buffer.from(await page.evaluate(() => Array.from(FS.readFile('shop-guns.png'))));

    const dataDir = fs.mkdtempSync(path.join(work, 'desktop-'));
    const desktop = desktopRun(script.file, dataDir, ['--lang', 'en']);
    if (!desktop) {
      console.log('no build/kordo: the desktop side of the comparison is left out');
    } else {
      assert.equal(desktop.exit, 0, desktop.stderr);
      const lines = (desktop.stdout + desktop.stderr).split('\n').filter(Boolean);
      assert.deepEqual(web.lines, lines, 'the page answers as the desktop does, line for line');
      // The shop drawn offscreen by both: the same picture.
      const apart = difference(decodePng(webShot), decodePng(fs.readFileSync(path.join(dataDir, 'shop-guns.png'))));
      console.log(`shop picture, page against desktop: ${apart.toFixed(3)} apart (0 to 255)`);
      assert.ok(apart < 0.5, `the page's shop picture is the desktop's (${apart.toFixed(2)} apart)`);
    }
    assertNoProblems(assert, page);
  } finally {
    await finish(browser);
  }
});

test('progress survives a reload', async () => {
  const set = serveScript('set.kqa', ['setting-set Gun2Level int 3', 'setting-set coin int 4321']);
  const read = serveScript('read.kqa', ['setting Gun2Level', 'setting coin', 'launch', 'frames 2', 'get GUN2_LEVEL']);
  const browser = await launch();
  try {
    const page = await openPage(browser);
    assert.equal((await runScript(page, server.base, set.url)).exit, 0);
    const again = await runScript(page, server.base, read.url);
    assert.equal(again.exit, 0, again.lines.join('\n'));
    assert.deepEqual(again.lines.slice(0, 2), ['Gun2Level = 3', 'coin = 4321']);
    assert.equal(answers(again.lines).GUN2_LEVEL, '3', 'the game loads the kept value');
    assertNoProblems(assert, page);
  } finally {
    await finish(browser);
  }
});

// The first gun (8000 coins, "shop1") bought by a tap, the browser killed that
// many milliseconds later. The last wait is long enough that the purchase must
// have been kept.
const PRICE = 8000, COINS = 20000;
const KILL_AFTER_MS = [0, 40, 150, 1500];

test('a purchase cut off by killing the browser is all or nothing', async () => {
  const setUp = serveScript('rich.kqa', [
    'launch', 'frames 30', `setting-set coin int ${COINS}`, 'setting-set isFirstTeach int 0',
  ]);
  const check = serveScript('check.kqa', ['setting coin', 'setting shop1']);
  const outcomes = [];
  for (const [round, wait] of KILL_AFTER_MS.entries()) {
    let browser = await launch();
    const profile = browser.profile;
    let page = await openPage(browser, PHONE);
    assert.equal((await runScript(page, server.base, setUp.url)).exit, 0);
    await page.goto(`${server.base}index.html?nosw=1`);
    await waitForGame(page, 20);
    await tap(page, PHONE, 400, 144);   // Start
    await stepFrames(page, 120);
    await tap(page, PHONE, 40, 444);    // the map's shop
    await stepFrames(page, 60);
    if (round === 0) await shot(page, 'shop-phone.png');
    assertNoProblems(assert, page);
    await tap(page, PHONE, 120, 248);   // buy the first gun
    if (wait) await new Promise((resolve) => setTimeout(resolve, wait));
    browser.process().kill('SIGKILL');
    await new Promise((resolve) => browser.process().once('exit', resolve));

    browser = await launch({ profile });
    try {
      page = await openPage(browser);
      const after = await runScript(page, server.base, check.url);
      const read = answers(after.lines);
      const coin = Number(read.coin), bought = read.shop1 === '1';
      assert.ok(read.shop1 === '1' || read.shop1 === '(absent)', `shop1 is ${read.shop1}`);
      assert.equal(coin + (bought ? PRICE : 0), COINS, `coins and goods agree after a kill at ${wait} ms`);
      outcomes.push(`${wait} ms: ${bought ? 'bought' : 'not bought'}`);
      assertNoProblems(assert, page);
    } finally {
      await finish(browser);
    }
  }
  console.log(`purchase then kill: ${outcomes.join(', ')}`);
  assert.match(outcomes.at(-1), /: bought$/, 'a purchase confirmed a moment before the kill is kept');
});
