// The web build played by touch in a real browser (make web-test): Debian's Chromium, headless, as a
// phone (touch, portrait, high-DPI). A first visit taps PLAY, drags stage 1's hand along the stage's hint
// line with touch events, lifts in the goal, sees the success panel and taps NEXT; the browser is closed.
// A second visit with the same browser profile (its IndexedDB) taps PLAY and must show LEVEL 2 with the
// money the first visit had. What the page shows is read back from the game (see pinrope_page_state in
// src/platform/WebPage.cpp); screenshots are compared as pictures.
//
// Prints the time to the first title frame and the frames per second during the drag.
//
// Settings (environment): CHROMIUM (default: chromium on PATH), PINROPE_WEB_PAGE (default build/web).

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const pageFolder = process.env.PINROPE_WEB_PAGE || path.join(repo, 'build/web');
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// Game time runs on the page's animation frames, so every wait below is bounded generously in real time
// but decided by what the game shows.
const WAIT_MS = 60_000;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH; set CHROMIUM to the browser to test with');
}

async function launch(profile) {
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start as root with its sandbox; nobody else needs it turned off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), args, ignoreDefaultArgs: true, pipe: true });
}

async function openGame(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' && /pinrope|\[error\]/.test(message.text())) errors.push(message.text());
  });
  await page.setViewport(PHONE);
  await page.goto(url);
  return { page, errors };
}

function state(page) {
  return page.evaluate(() =>
    typeof Module === 'object' && Module.calledRun ? JSON.parse(Module.ccall('pinrope_page_state', 'string', [], [])) : null);
}

async function waitFor(page, what, predicate, timeoutMs = WAIT_MS) {
  const start = Date.now();
  for (;;) {
    const current = await state(page);
    const found = current && predicate(current);
    if (found) return { state: current, found };
    if (Date.now() - start > timeoutMs) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(current)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const textMatching = (pattern) => (s) => s.texts.find((t) => pattern.test(t.text));
const moneyText = (s) => s.texts.find((t) => t.kind === 'ui' && /\/Money\/Amount$/.test(t.path) && /^\d/.test(t.text));

// Reference pixels (720x1280, y down) to the page's CSS pixels.
function toPage(s, point) {
  const m = s.referenceToCss;
  return { x: m.x + point.x * m.scale, y: m.y + point.y * m.scale };
}

// Stage 1's hint line in reference pixels: the world's origin is the screen centre, y up, 100 px per world
// unit at the stage camera's size (as tests/e2e/flow_replay_stage1.sh has it).
function hintRoute() {
  const stage = JSON.parse(fs.readFileSync(path.join(repo, 'content/stages/01.json'), 'utf8'));
  const walk = function* (node) {
    yield node;
    for (const child of node.children || []) yield* walk(child);
  };
  for (const node of walk(stage)) {
    if (node.name !== 'HintLine') continue;
    const line = (node.components || []).find((c) => c.type === 'LineRenderer');
    return line._positions.map(([x, y]) => ({ x: 360 + 100 * x, y: 640 - 100 * y }));
  }
  throw new Error('content/stages/01.json has no HintLine');
}

// Taps until the game shows what the tap leads to (a button may not take taps while its screen fades in).
async function tapUntil(page, what, target, done) {
  const start = Date.now();
  for (;;) {
    const current = await state(page);
    const point = target(current);
    if (point) await page.touchscreen.tap(point.x, point.y);
    try {
      return await waitFor(page, what, done, 1500);
    } catch (error) {
      if (Date.now() - start > WAIT_MS) throw error;
    }
  }
}

async function nextFrame(page, frame) {
  await page.waitForFunction((f) => JSON.parse(Module.ccall('pinrope_page_state', 'string', [], [])).frame > f,
    { timeout: WAIT_MS, polling: 'raf' }, frame);
}

// Drags along `route` (reference pixels) in steps of about 10 px, one step a frame, as a finger would.
async function drag(page, route) {
  let s = await state(page);
  const first = toPage(s, route[0]);
  await page.touchscreen.touchStart(first.x, first.y);
  const startFrame = s.frame;
  const startMs = Date.now();
  for (let i = 1; i < route.length; i++) {
    const a = route[i - 1];
    const b = route[i];
    const steps = Math.max(1, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y) / 10));
    for (let k = 1; k <= steps; k++) {
      const p = toPage(s, { x: a.x + ((b.x - a.x) * k) / steps, y: a.y + ((b.y - a.y) * k) / steps });
      await page.touchscreen.touchMove(p.x, p.y);
      await nextFrame(page, s.frame);
      s = await state(page);
    }
  }
  // Held still in the goal while the hand catches up.
  for (let held = 0; held < 40; held++) {
    await nextFrame(page, s.frame);
    s = await state(page);
  }
  const framesPerSecond = ((s.frame - startFrame) * 1000) / (Date.now() - startMs);
  return framesPerSecond;
}

// Compares two screenshots as pictures in a blank page: the share of pixels that differ, and how many
// colours the second one has (a blank or single-colour frame has one or two).
async function comparePictures(browser, before, after) {
  const page = await browser.newPage();
  const result = await page.evaluate(async (a, b) => {
    const load = (data) => new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => resolve(image);
      image.onerror = reject;
      image.src = 'data:image/png;base64,' + data;
    });
    const pixels = (image) => {
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height).data;
    };
    const [first, second] = [pixels(await load(a)), pixels(await load(b))];
    let differing = 0;
    const colours = new Set();
    for (let i = 0; i < second.length; i += 4) {
      if (Math.abs(first[i] - second[i]) + Math.abs(first[i + 1] - second[i + 1]) + Math.abs(first[i + 2] - second[i + 2]) > 24) differing++;
      colours.add(((second[i] >> 4) << 8) | ((second[i + 1] >> 4) << 4) | (second[i + 2] >> 4));
    }
    return { differingShare: differing / (second.length / 4), colours: colours.size };
  }, before.toString('base64'), after.toString('base64'));
  await page.close();
  return result;
}

async function savesWritten(page) {
  await page.waitForFunction(() => !Module.pinropeSavesPending(), { timeout: WAIT_MS });
}

test('stage 1 cleared by touch in the browser, and the progress is there on the next visit', async (t) => {
  assert.ok(fs.existsSync(path.join(pageFolder, 'index.html')), `${pageFolder}/index.html is missing: run make web`);
  const server = await serve(pageFolder, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pinrope-browser-'));
  const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'pinrope-shots-'));
  t.after(() => {
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  });

  // First visit: a fresh profile, so a fresh install.
  let browser = await launch(profile);
  let money;
  try {
    const { page, errors } = await openGame(browser, url);
    await waitFor(page, 'the title', textMatching(/^PLAY$/));
    const titleMs = await page.evaluate(() => performance.now());
    const firstFrameMs = await page.evaluate(() => Module.firstFrameMs);

    const level1 = await tapUntil(page, 'stage 1', (s) => {
      const play = textMatching(/^PLAY$/)(s);
      return play && toPage(s, play);
    }, (s) => textMatching(/^LEVEL 1$/)(s) && !textMatching(/^PLAY$/)(s));
    assert.ok(level1.found, 'stage 1 shows LEVEL 1');
    // The stage fades in before it takes touches.
    await waitFor(page, 'the stage to settle', (s) => s.frame > level1.state.frame + 90);

    const fps = await drag(page, hintRoute());
    const playShot = await page.screenshot({ type: 'png' });
    fs.writeFileSync(path.join(shots, 'play.png'), playShot);
    const writesBeforeClear = await page.evaluate(() => Module.savesWritten || 0);
    await page.touchscreen.touchEnd();

    const success = await waitFor(page, 'the success panel', (s) => s.texts.find((x) => x.kind === 'world' && x.text === 'NEXT'));
    // The clear is in IndexedDB without waiting for anything else: its commit set off the write.
    await page.waitForFunction((before) => Module.savesWritten > before && !Module.pinropeSavesPending(),
      { timeout: 5000 }, writesBeforeClear);
    // Let the panel and the money count-up finish appearing.
    await waitFor(page, 'the count-up', (s) => s.frame > success.state.frame + 150);
    const successShot = await page.screenshot({ type: 'png' });
    fs.writeFileSync(path.join(shots, 'success.png'), successShot);
    const picture = await comparePictures(browser, playShot, successShot);
    assert.ok(picture.differingShare > 0.05, `the success frame looks like the play frame (${JSON.stringify(picture)})`);
    assert.ok(picture.colours > 16, `the success frame is blank (${JSON.stringify(picture)})`);

    const level2 = await tapUntil(page, 'stage 2', (s) => {
      const next = s.texts.find((x) => x.kind === 'world' && x.text === 'NEXT');
      return next && toPage(s, next);
    }, (s) => textMatching(/^LEVEL 2$/)(s));
    money = moneyText(level2.state)?.text;
    assert.ok(money && Number(money) > 0, `the clear paid money (HUD shows ${money})`);
    await savesWritten(page);
    assert.deepEqual(errors, [], 'the page logged errors');
    console.log(`web: first frame ${Math.round(firstFrameMs)} ms, title with PLAY ${Math.round(titleMs)} ms after the page started`);
    console.log(`web: ${fps.toFixed(1)} frames a second during the drag (headless Chromium, software WebGL)`);
    console.log(`web: stage 1 cleared by touch, HUD money ${money}; screenshots in ${shots}`);
  } finally {
    await browser.close();
  }

  // Second visit, same profile: the progress comes back from IndexedDB.
  browser = await launch(profile);
  try {
    const { page, errors } = await openGame(browser, url);
    await waitFor(page, 'the title', textMatching(/^PLAY$/));
    const stage = await tapUntil(page, 'the stage after the title', (s) => {
      const play = textMatching(/^PLAY$/)(s);
      return play && toPage(s, play);
    }, (s) => textMatching(/^LEVEL \d+$/)(s) && !textMatching(/^PLAY$/)(s));
    const level = textMatching(/^LEVEL \d+$/)(stage.state).text;
    const moneyNow = (await waitFor(page, 'the money', moneyText)).found.text;
    assert.equal(level, 'LEVEL 2', 'the level reached is kept');
    assert.equal(moneyNow, money, 'the money is kept');
    assert.deepEqual(errors, [], 'the page logged errors');
    console.log(`web: next visit shows ${level} and money ${moneyNow}`);
  } finally {
    await browser.close();
  }
});
