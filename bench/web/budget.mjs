// The browser build's budgets, measured and printed side by side with the
// desktop build in one run (make web-budget):
//   - the whole site as sent, gzip-compressed (budget: 3 MB)
//   - navigation to the first frame in headless Chromium, first visit and
//     second visit (budget: 2 s)
//   - frames per second while the bot smashes, in the browser at a phone's
//     390 x 844 CSS pixels x 3, and the desktop build off-screen at the same
//     1170 x 2532 pixels
// These are figures of this machine at this moment (a busy machine gives
// lower ones); nothing here passes or fails except a broken build.
import { spawn, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const puppeteer = require('puppeteer-core');
const site = path.join(root, 'build/web/site');
const desktop = path.join(root, 'build/release/zorbel');
const seconds = Number(process.env.BUDGET_SECONDS || 8);
const seed = 5;

function siteSize() {
  let raw = 0;
  let gz = 0;
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) walk(p);
      else {
        const data = fs.readFileSync(p);
        raw += data.length;
        gz += zlib.gzipSync(data, { level: 9 }).length;
      }
    }
  };
  walk(site);
  return { raw, gz };
}

async function serve() {
  const server = spawn('python3', ['-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', site],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const port = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /port (\d+)/.exec(String(d));
      if (m) resolve(Number(m[1]));
    });
    server.on('exit', () => reject(new Error('the static server stopped')));
  });
  return { server, url: `http://127.0.0.1:${port}/` };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function browserFigures(url) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM
    || spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim(), headless: true, args });
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
    const firstFrame = async (query) => {
      await page.goto(url + query);
      await page.waitForFunction(() => window.zorbel && window.zorbel.firstFrameMs > 0, { timeout: 120000 });
      return page.evaluate(() => window.zorbel.firstFrameMs);
    };
    const cold = await firstFrame(`?seed=${seed}`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await sleep(500);
    const warm = await firstFrame(`?seed=${seed}`);
    await firstFrame(`?seed=${seed}&autoplay=1`);
    const dump = async () => JSON.parse(await page.evaluate(() => window.zorbel.dump()));
    await sleep(1000);
    const a = await dump();
    await sleep(seconds * 1000);
    const b = await dump();
    return { cold, warm, fps: (b.frame - a.frame) / (b.t - a.t) };
  } finally {
    await browser.close();
  }
}

function desktopFps() {
  if (!fs.existsSync(desktop)) return null;
  const script = path.join(os.tmpdir(), `zorbel-budget-${process.pid}.txt`);
  fs.writeFileSync(script, `1 dump\n${1 + seconds} dump\n${1 + seconds} quit\n`);
  const run = spawnSync(desktop, ['--script', script, '--autoplay', '--seed', String(seed), '--window', '1170x2532',
    '--prefs', path.join(os.tmpdir(), `zorbel-budget-${process.pid}.sqlite3`)],
  { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', ALSOFT_DRIVERS: 'null' }, encoding: 'utf8', timeout: 300000 });
  fs.rmSync(script, { force: true });
  const lines = run.stdout.split('\n').filter((l) => l.startsWith('{"') && l.includes('"frame"'));
  if (lines.length < 2) return null;
  const [a, b] = [JSON.parse(lines[0]), JSON.parse(lines[lines.length - 1])];
  return (b.frame - a.frame) / (b.t - a.t);
}

const size = siteSize();
const { server, url } = await serve();
let web;
try {
  web = await browserFigures(url);
} finally {
  server.kill();
}
const native = desktopFps();
const mb = (n) => (n / 1e6).toFixed(2);
console.log(`site as sent (gzip)         ${mb(size.gz)} MB   (uncompressed ${mb(size.raw)} MB; budget 3 MB)`);
console.log(`first frame, first visit    ${(web.cold / 1000).toFixed(2)} s   (budget 2 s)`);
console.log(`first frame, second visit   ${(web.warm / 1000).toFixed(2)} s`);
console.log(`fps while the bot smashes   browser ${web.fps.toFixed(1)}   desktop off-screen ${native === null ? 'n/a' : native.toFixed(1)}   (1170 x 2532 pixels, ${os.cpus().length} cores, load ${os.loadavg()[0].toFixed(1)})`);
