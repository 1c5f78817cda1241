// The page as a player meets it: the menu drawn in both languages, a phone
// held upright, taps at a phone's size through the menu and the map into a
// battle, and the battle standing still while the page is hidden.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  DESKTOP, PHONE, assertNoProblems, click, designToPage, difference, finish, frames, launch, lightAndVariety, openPage,
  shot, startServer, stepFrames, tap, waitFor, waitForGame,
} from './harness.mjs';

let server, browser;
before(async () => {
  server = await startServer();
  browser = await launch();
});
after(async () => {
  await finish(browser);
  await server.stop();
});

// Each test on a profile of its own, so each starts as a new player.
async function freshPage(viewport) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, viewport);
  page.context = context;
  return page;
}

test('the menu is drawn in Chinese and in English, its first frame timed', async () => {
  const pictures = {};
  for (const lang of ['zh', 'en']) {
    const page = await freshPage(DESKTOP);
    await page.goto(`${server.base}index.html?nosw=1&lang=${lang}`);
    await waitForGame(page, 30);
    // A new player's login award first, closed by its button (a mouse here).
    await click(page, DESKTOP, 400, 85);
    await stepFrames(page, 30);
    const stats = await page.evaluate(() => window.kordoStats);
    assert.ok(stats.firstFrameMs > 0, 'the page reports its first frame');
    console.log(`menu (${lang}): first frame at ${Math.round(stats.firstFrameMs)} ms`);
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
    const picture = await shot(page, `menu-${lang}.png`);
    const { lit, colours } = lightAndVariety(picture);
    assert.ok(lit > 0.8, `most of the menu is lit (${lit.toFixed(2)})`);
    assert.ok(colours > 150, `the menu is a picture, not a fill (${colours} colours)`);
    pictures[lang] = picture;
    assertNoProblems(assert, page);
    await page.context.close();
  }
  // The buttons carry words, so the two languages draw different menus.
  const apart = difference(pictures.zh, pictures.en);
  assert.ok(apart > 0.5, `Chinese and English menus differ (${apart.toFixed(2)})`);
});

test('a phone held upright is asked to turn', async () => {
  const page = await freshPage({ ...PHONE, width: PHONE.height, height: PHONE.width });
  await page.goto(`${server.base}index.html?nosw=1`);
  await waitForGame(page, 10);
  const hint = await page.evaluate(() => ({
    shown: getComputedStyle(document.getElementById('turn')).display !== 'none',
    text: document.getElementById('turn-text').textContent,
  }));
  assert.ok(hint.shown, 'the turn hint is shown in portrait');
  assert.ok(hint.text && !hint.text.startsWith('web.'), `the hint has its words (${hint.text})`);
  await shot(page, 'portrait-hint.png');
  // Turned to landscape, the hint goes and the game shows.
  await page.setViewport(PHONE);
  await waitFor(page, () => getComputedStyle(document.getElementById('turn')).display === 'none',
                'the hint to go in landscape', 5000);
  assertNoProblems(assert, page);
  await page.context.close();
});

test('taps at a phone viewport reach Start, the map and a level\'s battle', async () => {
  const page = await freshPage(PHONE);
  await page.goto(`${server.base}index.html?nosw=1`);
  await waitForGame(page, 40);
  // The canvas fills the window at the device's pixel ratio, so it is sharp.
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
  });
  assert.equal(canvas.cssWidth, PHONE.width);
  assert.equal(canvas.cssHeight, PHONE.height);
  assert.ok(Math.abs(canvas.width - PHONE.width * PHONE.deviceScaleFactor) <= 1, `canvas width ${canvas.width}`);
  assert.ok(Math.abs(canvas.height - PHONE.height * PHONE.deviceScaleFactor) <= 1, `canvas height ${canvas.height}`);

  // A new player: the login award over the menu first, closed by its button.
  const award = await shot(page, 'menu-phone-award.png');
  await tap(page, PHONE, 400, 85);
  await stepFrames(page, 20);
  const menu = await shot(page, 'menu-phone.png');
  assert.ok(difference(award, menu) > 3, 'the award panel closed');
  // The letterbox: the bars beside the design area stay black.
  const left = designToPage(PHONE, 0, 0).x / PHONE.width;
  assert.ok(lightAndVariety(menu, { right: left * 0.9 }).lit < 0.02, 'the bar left of the game is black');
  assert.ok(lightAndVariety(menu, { left: left * 1.1, right: 1 - left * 1.1 }).lit > 0.8, 'the game area is lit');

  // Start, the loading screen, the map.
  await tap(page, PHONE, 400, 144);
  await stepFrames(page, 150);
  const map = await shot(page, 'map-phone.png');
  assert.ok(difference(menu, map) > 12, `the map is not the menu (${difference(menu, map).toFixed(1)})`);

  // The opening lesson read through, then level 1's marker and its card's start.
  for (let i = 0; i < 10; ++i) {
    await tap(page, PHONE, 400, 240);
    await stepFrames(page, 8);
  }
  const lessonRead = await shot(page, 'map-lesson-read.png');
  await tap(page, PHONE, 210, 285);
  await stepFrames(page, 10);
  const card = await shot(page, 'map-card.png');
  assert.ok(difference(lessonRead, card) > 2, 'the level card opened on the marker');
  await tap(page, PHONE, 343, 162);
  await stepFrames(page, 150);
  const lesson = await shot(page, 'battle-phone-lesson.png');
  // The battle's firing lesson read away by taps, then the battle plays.
  for (let i = 0; i < 3; ++i) {
    await tap(page, PHONE, 400, 240);
    await stepFrames(page, 10);
  }
  await stepFrames(page, 240);
  const battle = await shot(page, 'battle-phone.png');
  assert.ok(difference(lesson, battle) > 3, 'the lesson\'s dialogue went at the taps');
  assert.ok(difference(map, battle) > 12, `the battle is not the map (${difference(map, battle).toFixed(1)})`);
  assert.ok(difference(menu, battle) > 12, 'the battle is not the menu');
  assert.ok(lightAndVariety(battle, { left: left * 1.1, right: 1 - left * 1.1 }).lit > 0.6, 'the battle is drawn');
  assertNoProblems(assert, page);
  await page.context.close();
});

test('the battle stands still while the page is hidden, and its store is handed over', async () => {
  const page = await freshPage(DESKTOP);
  await page.goto(`${server.base}index.html?nosw=1&autoplay=2`);
  await waitForGame(page, 120);
  // The bot's battle moves: two pictures two seconds apart differ.
  const moving = [await shot(page, 'battle-autoplay-2.png')];
  await stepFrames(page, 120);
  moving.push(await shot(page, 'battle-autoplay-2-later.png'));
  assert.ok(difference(moving[0], moving[1]) > 0.5, `the battle moves (${difference(moving[0], moving[1]).toFixed(2)})`);
  const before = await page.evaluate(() => window.kordoStats.syncs);
  // Another tab in front hides this one, as a phone's home button does.
  const other = await page.context.newPage();
  await other.bringToFront();
  await waitFor(page, () => document.visibilityState === 'hidden', 'the page to be hidden', 5000);
  await waitFor(page, (n) => window.kordoStats.syncs > n, 'a store hand-over on hiding', 5000, before);
  const hiddenAt = await frames(page);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.equal(await frames(page), hiddenAt, 'no game frame is stepped while hidden');
  await page.bringToFront();
  await waitFor(page, () => document.visibilityState === 'visible', 'the page to show again', 5000);
  // Back in front, the game steps again, but the battle waits paused for the player.
  await stepFrames(page, 30);
  const paused = [await shot(page, 'battle-paused.png')];
  await stepFrames(page, 60);
  paused.push(await shot(page, 'battle-paused-later.png'));
  assert.ok(difference(paused[0], paused[1]) < 0.3, `the battle stays paused (${difference(paused[0], paused[1]).toFixed(2)})`);
  assert.ok(difference(moving[1], paused[0]) > 1, 'the pause panel is over the battle');
  await other.close();
  assertNoProblems(assert, page);
  await page.context.close();
});
