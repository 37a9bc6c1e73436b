// The browser build played as a player plays it: a phone-sized headless
// Chromium (390 x 844 CSS pixels at 3 device pixels each, touch), real touch
// events through the DevTools protocol, and the game's state line from
// window.zorbel.dump(). Run by run-web-tests, which serves the site.
//
// The checks wait for states, never for times: a slow machine only makes the
// waits longer (each has a generous limit so a broken build fails, not hangs).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const site = process.env.ZORBEL_SITE_URL;
const shots = process.env.ZORBEL_SHOTS;
const phone = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
};
const middle = { x: 195, y: 560 };  // on the tower, below the HUD
const limit = 180_000;  // per wait: generous for a software-rendered canvas on a busy machine

let browser;

before(async () => {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // puppeteer gives each launch a fresh user-data-dir of its own.
  browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM, headless: true, args });
});

after(async () => {
  if (browser) await browser.close();
});

// A page in its own browser context (its own storage) unless one is given.
async function openGame(query = '', { context, beforeStart } = {}) {
  const ctx = context ?? (await browser.createBrowserContext());
  const page = await ctx.newPage();
  await page.emulate(phone);
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  if (beforeStart) await page.evaluateOnNewDocument(beforeStart);
  await page.goto(site + query);
  await waitFirstFrame(page);
  const touch = await page.createCDPSession();
  return { page, ctx, touch, problems, errors: [] };
}

async function waitFirstFrame(page) {
  await page.waitForFunction(() => window.zorbel && window.zorbel.firstFrameMs > 0, { timeout: limit });
}

// The state line now; its error lines (those since the previous dump) are also kept on the game.
async function dump(g) {
  const state = JSON.parse(await g.page.evaluate(() => window.zorbel.dump()));
  g.errors.push(...state.errors);
  return state;
}

// Polls the state line until `ok` holds for it; returns that state.
async function waitState(g, what, ok) {
  const end = Date.now() + limit;
  let last;
  while (Date.now() < end) {
    last = await dump(g);
    if (ok(last)) return last;
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.fail(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
}

const finger = (p) => ({ x: p.x, y: p.y, id: 1 });
async function touchDown(g, at = middle) {
  await g.touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger(at)] });
}
async function touchUp(g) {
  await g.touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
async function tap(g, at) {
  await g.touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger(at)] });
  await g.touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function screenshot(page, name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

test('the first frame is drawn and the game waits for the first touch', async () => {
  const g = await openGame('?seed=11');
  const state = await dump(g);
  assert.equal(state.ball, 'waiting');
  assert.ok(state.platforms > 0);
  const canvas = await g.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, dpr: window.devicePixelRatio };
  });
  // The drawing buffer has the device's pixels, not the CSS ones.
  assert.deepEqual(canvas, { w: 390 * 3, h: 844 * 3, dpr: 3 });
  await screenshot(g.page, 'start.png');
  assert.deepEqual(g.problems, []);
  await g.ctx.close();
});

test('a held finger breaks platforms, a second finger changes nothing, and the release stops the ball', async () => {
  const g = await openGame('?seed=11');
  const start = await dump(g);
  await touchDown(g);
  const smashing = await waitState(g, 'a broken platform', (s) => s.platforms < start.platforms && s.ball === 'smashing');
  await screenshot(g.page, 'smashing.png');
  // A second finger comes and goes: on a phone only the first one plays.
  await g.touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger(middle), { x: 100, y: 700, id: 2 }] });
  // Only the second finger lifts: the device's touch list drops it. (A touchEnd event
  // lifts every finger there is.)
  await g.touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [finger(middle)] });
  const before = await dump(g);
  const still = await waitState(g, 'a few frames', (s) => s.frame >= before.frame + 3);
  assert.ok(still.ball === 'smashing' || still.ball === 'dead' || still.ball === 'won', JSON.stringify(still));
  await touchUp(g);
  const stopped = await waitState(g, 'the ball to stop smashing', (s) => s.ball !== 'smashing');
  assert.ok(stopped.score > start.score, JSON.stringify(stopped));
  if (stopped.ball === 'resting') {
    // Released: a drop already under way lands and breaks its platform (a fall
    // takes a few frames), and then the tower stays as it is while the ball bounces.
    const landed = await waitState(g, 'a few more frames', (s) => s.frame >= stopped.frame + 10);
    assert.ok(landed.platforms >= stopped.platforms - 1, JSON.stringify({ stopped, landed }));
    const later = await waitState(g, 'a few more frames', (s) => s.frame >= landed.frame + 10);
    assert.equal(later.platforms, landed.platforms);
  }
  assert.ok(smashing.score >= start.score);
  await g.ctx.close();
});

test('autoplay wins a level, the win pays coins, and a reload keeps them', async () => {
  const g = await openGame('?seed=5&autoplay=1');
  const won = await waitState(g, 'a won level with its coins', (s) => s.level >= 1 && s.coins > 0);
  assert.ok(won.coins > 0);
  // What the page kept at the moment it unloads is what the next visit must show.
  await g.page.evaluateOnNewDocument(() => {
    window.keptBefore = { coins: localStorage.getItem('zorbel:ZorbelCoin'), level: localStorage.getItem('zorbel:ZorbelLevel') };
  });
  await g.page.goto(site + '?seed=5');
  await waitFirstFrame(g.page);
  const kept = await g.page.evaluate(() => window.keptBefore);
  const back = await dump(g);
  assert.equal(kept.coins, `i:${back.coins}`);
  assert.equal(kept.level, `i:${back.level}`);
  assert.ok(back.coins >= won.coins, `coins ${back.coins} after the reload, ${won.coins} when the level was won`);
  assert.ok(back.level >= 1);
  assert.deepEqual(g.problems, []);
  await g.ctx.close();
});

test('a page-defined host receives the numbered advert calls and its answers pay', async () => {
  const g = await openGame('?seed=5&autoplay=1', {
    beforeStart: () => {
      window.hostCalls = [];
      window.zorbelHost = {
        call(json) {
          const msg = JSON.parse(json);
          window.hostCalls.push(msg);
          if (msg.method === 'AdRewardShow') {
            setTimeout(() => window.zorbel.message(JSON.stringify({ Method: 'CbAdRewardRst', IsOk: 1 })), 100);
          }
        },
      };
    },
  });
  // The win dialog's triple-coins button asks the host for a rewarded advert.
  // A dialog that opens by itself holds touches off for a moment, so the tap is
  // made again while the button still shows and the host has heard nothing.
  await waitFor(g.page, 'the win dialog\'s triple-coins button', () => window.zorbel.locate('DlgGameWin/btn3x'));
  const before = await dump(g);
  const asked = () => g.page.evaluate(() => window.hostCalls.some((c) => c.method === 'AdRewardShow'));
  while (!(await asked())) {
    const at = await g.page.evaluate(() => window.zorbel.locate('DlgGameWin/btn3x'));
    assert.ok(at, 'the win dialog closed before its button took a tap');
    await tap(g, { x: at[0], y: at[1] });
    const tapped = await dump(g);
    await waitState(g, 'a few frames after the tap', (s) => s.frame >= tapped.frame + 3);
  }
  const calls = await g.page.waitForFunction(() => window.hostCalls, { timeout: limit });
  const list = await calls.jsonValue();
  const reward = list.find((c) => c.method === 'AdRewardShow');
  assert.deepEqual(reward.args, ['Win', 'Reward3X']);
  const seqs = list.map((c) => c.seq);
  assert.deepEqual(seqs, seqs.map((_, i) => seqs[0] + i), `sequence numbers ${seqs}`);
  assert.equal(list[0].seq, 1);
  await waitState(g, 'the tripled coins', (s) => s.coins > before.coins);
  await g.ctx.close();
});

async function waitFor(page, what, fn) {
  try {
    const handle = await page.waitForFunction(fn, { timeout: limit, polling: 50 });
    return await handle.jsonValue();
  } catch (e) {
    assert.fail(`timed out waiting for ${what}: ${e.message}`);
  }
}

test('a page going hidden lets go of the held finger', async () => {
  const ctx = await browser.createBrowserContext();
  const g = await openGame('?seed=11', { context: ctx });
  const start = await dump(g);
  await touchDown(g);
  await waitState(g, 'smashing', (s) => s.ball === 'smashing' && s.platforms < start.platforms);
  // Another tab in front: this one is hidden, as when the phone shows its home screen.
  const other = await ctx.newPage();
  await other.bringToFront();
  await g.page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: limit });
  await g.page.bringToFront();
  await g.page.waitForFunction(() => document.visibilityState === 'visible', { timeout: limit });
  const back = await waitState(g, 'the ball to stop', (s) => s.ball !== 'smashing');
  assert.notEqual(back.ball, 'smashing');
  // The finger the browser still thinks is down lifts later: nothing happens, and a new touch plays again.
  await touchUp(g);
  await ctx.close();
});

test('a storage that refuses writes keeps the game going and tells the player once', async () => {
  const g = await openGame('?seed=11', {
    beforeStart: () => {
      Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
    },
  });
  await touchDown(g);
  const told = await waitState(g, 'the toast', (s) => s.toasts.includes("Progress can't be saved"));
  await waitState(g, 'more frames', (s) => s.frame > told.frame + 10);
  assert.equal(g.errors.filter((e) => e.includes('Preference store')).length, 1, JSON.stringify(g.errors));
  await touchUp(g);
  await g.ctx.close();
});

// Last: it stops the server.
test('a second visit plays with the network gone', async () => {
  const ctx = await browser.createBrowserContext();
  const g = await openGame('?seed=11', { context: ctx });
  await g.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  // The worker keeps the site once it is installed; then the server goes away.
  await g.page.waitForFunction(async () => (await caches.keys()).some((k) => k.startsWith('zorbel-'))
    && (await (await caches.open((await caches.keys()).find((k) => k.startsWith('zorbel-')))).keys()).length >= 5,
  { timeout: limit, polling: 100 });
  process.kill(Number(process.env.ZORBEL_SERVER_PID));
  await g.page.reload();
  await waitFirstFrame(g.page);
  const state = await dump(g);
  assert.equal(state.ball, 'waiting');
  await touchDown(g);
  await waitState(g, 'a broken platform offline', (s) => s.platforms < state.platforms);
  await touchUp(g);
  await ctx.close();
});
