// The browser build as a phone player meets it, in headless Chromium: the page
// served from this machine (127.0.0.1 only), a touch screen of 360 × 640 points
// at 1.5 pixels per point. The first frame comes within 3 s; the court shows the
// level's colours; a finger tapped on the ring as drawn throws and scores
// (the game's match events on the console say so) and starts the sound; the
// canvas follows the phone turned on its side; the coins are still there after
// a reload and after the browser is closed and opened again; a damaged stored
// save is moved aside.
//
//   node browser_test.mjs BUILD_WEB_DIR
//
// The build folder's browser-test.json names the driver (puppeteer-core, put
// in the library cache by scripts/install-web-deps).
// Prints "N passed, N failed" and exits non-zero when a check failed or the
// test could not run (no build, no browser): it never passes without playing.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL, fileURLToPath } from 'node:url';
import { decodePng } from './png.mjs';

const buildDir = process.argv[2] && resolve(process.argv[2]);
if (!buildDir || process.argv.length !== 3) {
  console.error('usage: node browser_test.mjs BUILD_WEB_DIR');
  process.exit(2);
}
const here = fileURLToPath(new URL('.', import.meta.url));
const serveScript = join(here, '..', '..', 'web', 'serve.py');

let passed = 0;
let failed = 0;
function check(what, ok, detail = '') {
  if (ok) {
    passed++;
    console.log(`ok      ${what}`);
  } else {
    failed++;
    console.log(`FAILED  ${what}${detail ? ': ' + detail : ''}`);
  }
}
function finish(code) {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(code || (failed > 0 ? 1 : 0));
}

for (const f of ['index.html', 'swishline.js', 'swishline.wasm', 'swishline.data', 'browser-test.json']) {
  if (!existsSync(join(buildDir, f))) {
    console.error(`browser test: ${join(buildDir, f)} is missing (make web builds it)`);
    finish(1);
  }
}
const { puppeteerCore } = JSON.parse(readFileSync(join(buildDir, 'browser-test.json'), 'utf8'));
const puppeteerEntry = join(puppeteerCore, 'lib/esm/puppeteer/puppeteer-core.js');
if (!existsSync(puppeteerEntry)) {
  console.error(`browser test: no puppeteer-core at ${puppeteerCore} (scripts/install-web-deps installs it)`);
  finish(1);
}
const { default: puppeteer } = await import(pathToFileURL(puppeteerEntry).href);

// ----- The page's server and the browser ------------------------------------------------------

const server = spawn('python3', [serveScript, buildDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((done, fail) => {
  server.stdout.on('data', (d) => {
    const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
    if (m) done(m[0]);
  });
  server.on('exit', (code) => fail(new Error(`the page's server stopped (exit ${code})`)));
});

const profile = mkdtempSync(join(tmpdir(), 'swish-browser-'));
// The browser on this profile (IndexedDB lives there, across reloads and restarts).
const openBrowser = () => puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--disable-dev-shm-usage', '--enable-unsafe-swiftshader',
         '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
});
let browser = await openBrowser();
const stopAll = async () => {
  await browser.close().catch(() => {});
  server.kill();
  rmSync(profile, { recursive: true, force: true });
};
const deadline = setTimeout(async () => {
  console.error('browser test: gave up after 120 s');
  await stopAll();
  finish(1);
}, 120000);

const phone = { width: 360, height: 640, deviceScaleFactor: 1.5, hasTouch: true, isMobile: true };

// Every console line of the page, and a way to wait for one that matches.
const lines = [];
const waiters = [];
function watch(page) {
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    if (process.env.SWISH_BROWSER_LOG) console.log(`  console: ${text}`);
    for (const w of [...waiters]) {
      const found = w.pattern.exec(text);
      if (found) {
        waiters.splice(waiters.indexOf(w), 1);
        w.done(found);
      }
    }
  });
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
}
function waitForLine(pattern, ms, from = 0) {
  const seen = lines.slice(from).map((l) => pattern.exec(l)).find(Boolean);
  if (seen) return Promise.resolve(seen);
  return new Promise((done) => {
    const w = { pattern, done };
    waiters.push(w);
    setTimeout(() => {
      const i = waiters.indexOf(w);
      if (i >= 0) waiters.splice(i, 1);
      done(null);
    }, ms);
  });
}

// ----- Looking at the screen --------------------------------------------------------------------

// The canvas's picture as the player sees it (RGBA rows, top first, in device pixels).
async function lookAt(page) {
  const shot = await page.screenshot({ type: 'png' });
  return decodePng(shot);
}
function pixel(img, x, y) {
  const i = (y * img.width + x) * 4;
  return [img.data[i], img.data[i + 1], img.data[i + 2]];
}
// Share of pixels in a band of rows (fractions of the height) that pass `test`.
function shareOfBand(img, top, bottom, test) {
  let n = 0;
  let hits = 0;
  for (let y = Math.floor(img.height * top); y < Math.floor(img.height * bottom); y++)
    for (let x = 0; x < img.width; x += 2) {
      n++;
      if (test(...pixel(img, x, y))) hits++;
    }
  return hits / n;
}
const isSky = (r, g, b) => b > r + 40 && b > 150;
const isWood = (r, g, b) => r > 170 && r > g && g > b && r - b > 50;
// The player's ring: a deep orange with almost no blue (the backboard's orange
// border has more blue in it, the ball and the coin icon more green).
const isRing = (r, g, b) => r > 180 && g > 0.38 * r && g < 0.62 * r && b < 0.13 * r;

// Where the ring is drawn: the middle of its pixels between the header and the
// ball at the player's feet, in the page's points; null when it is not seen.
function findRing(img, scale) {
  let sx = 0;
  let sy = 0;
  let n = 0;
  for (let y = Math.floor(img.height * 0.15); y < Math.floor(img.height * 0.7); y++)
    for (let x = 0; x < img.width; x++)
      if (isRing(...pixel(img, x, y))) {
        sx += x;
        sy += y;
        n++;
      }
  if (n < 30) return null;
  return { x: sx / n / scale, y: sy / n / scale, pixels: n };
}

async function canvasSize(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const box = c.getBoundingClientRect();
    return { width: c.width, height: c.height, cssWidth: box.width, cssHeight: box.height,
             ratio: window.devicePixelRatio };
  });
}

// A finger's tap: down, a short hold, up, all at one spot, as the DevTools
// protocol's touch events (the same path a phone's touch screen takes).
async function tap(page, x, y) {
  const session = await page.createCDPSession();
  const point = [{ x, y, id: 1, radiusX: 6, radiusY: 6, force: 1 }];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await new Promise((r) => setTimeout(r, 80));
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await session.detach();
}

// ----- The play -------------------------------------------------------------------------------

try {
  let page = await browser.newPage();
  await page.setViewport(phone);
  watch(page);

  await page.goto(url, { waitUntil: 'load' });
  const firstFrame = await page.waitForFunction(() => window.swishFirstFrameMs, { timeout: 10000 })
    .then((h) => h.jsonValue()).catch(() => null);
  check(`the first frame is drawn within 3 s of navigation (${Math.round(firstFrame)} ms)`,
        firstFrame !== null && firstFrame <= 3000, `first frame at ${firstFrame} ms`);
  const opened = await waitForLine(/^swishline: save opened, coins (\d+)/, 5000);
  check('the game opens its save', opened !== null, lines.join(' | '));
  check('the first level opens', (await waitForLine(/^swishline: level 1$/, 5000)) !== null);

  const size = await canvasSize(page);
  check('the canvas fills the portrait screen at the device-pixel ratio',
        Math.abs(size.cssWidth - phone.width) < 1 && Math.abs(size.cssHeight - phone.height) < 1 &&
        Math.abs(size.width - size.cssWidth * size.ratio) < 1 &&
        Math.abs(size.height - size.cssHeight * size.ratio) < 1,
        JSON.stringify(size));

  await new Promise((r) => setTimeout(r, 700));  // the level's opening moves settle
  const court = await lookAt(page);
  const sky = shareOfBand(court, 0.22, 0.28, isSky);
  const wood = shareOfBand(court, 0.85, 0.95, isWood);
  check('the sky is blue above the court', sky > 0.6, `${(sky * 100).toFixed(0)} % sky-blue`);
  check('the floor is wooden below', wood > 0.6, `${(wood * 100).toFixed(0)} % wood`);
  const ring = findRing(court, phone.deviceScaleFactor);
  check('the player\'s orange ring is drawn', ring !== null);

  // A phone's browser holds a page's sound until the first touch (headless
  // Chromium may not): hold it here as a phone would.
  const held = await page.evaluate(async () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return 'no sound device';
    await context.suspend();
    return context.state;
  });
  check('the game opened its sound device', held === 'suspended', held);

  if (ring) {
    // A finger lands a little off the ring's middle, as a person's does.
    const from = lines.length;
    await tap(page, ring.x + 4, ring.y + 2);
    const thrown = await waitForLine(/^swishline: throw$/, 3000, from);
    check('a tap on the ring throws', thrown !== null, `tapped near ${ring.x.toFixed(0)},${ring.y.toFixed(0)}`);
    const basket = await waitForLine(/^swishline: basket player 1$/, 6000, from);
    check('the throw scores', basket !== null, lines.slice(from).join(' | '));
    const coins = await waitForLine(/^swishline: coins (\d+)$/, 3000, from);
    const earned = coins ? Number(coins[1]) : 0;
    check('the basket pays coins', earned > 0);
    const sound = await page.evaluate(() => Module.SDL2.audioContext.state);
    check('the first touch starts the sound', sound === 'running', sound);

    // The phone turned on its side: a portrait court in the middle, drawn at the new size.
    await page.setViewport({ ...phone, width: phone.height, height: phone.width });
    await new Promise((r) => setTimeout(r, 600));
    const turned = await canvasSize(page);
    check('turned on its side, the canvas stays portrait and takes the new pixel size',
          turned.cssHeight === phone.width && turned.cssWidth < turned.cssHeight &&
          Math.abs(turned.width - turned.cssWidth * turned.ratio) < 1 &&
          Math.abs(turned.height - turned.cssHeight * turned.ratio) < 1, JSON.stringify(turned));
    const side = await lookAt(page);
    const left = Math.round((side.width - turned.cssWidth * turned.ratio) / 2);
    const columnWidth = Math.floor(turned.cssWidth * turned.ratio);
    const column = { width: columnWidth, height: side.height, data: new Uint8Array(columnWidth * side.height * 4) };
    for (let y = 0; y < side.height; y++) {
      const rowStart = (y * side.width + left) * 4;
      column.data.set(side.data.subarray(rowStart, rowStart + column.width * 4), y * column.width * 4);
    }
    const woodSide = shareOfBand(column, 0.85, 0.95, isWood);
    check('the turned court is drawn to the canvas\'s new size',
          woodSide > 0.6 && findRing(column, turned.ratio) !== null,
          `${(woodSide * 100).toFixed(0)} % wood at the bottom`);
    await page.setViewport(phone);

    // Every committed write reaches the browser's storage; then the page is reloaded.
    await page.waitForFunction(() => !Module.swishSaveBusy(), { timeout: 5000 }).catch(() => {});
    const reloadFrom = lines.length;
    await page.reload({ waitUntil: 'load' });
    const reopened = await waitForLine(/^swishline: save opened, coins (\d+)/, 10000, reloadFrom);
    check('the coins are still there after a reload', reopened !== null && Number(reopened[1]) === earned,
          reopened ? `${reopened[1]} coins after the reload, ${earned} before` : 'the game did not start again');

    // The tab closed and the browser gone; a new browser on the same profile.
    await browser.close();
    browser = await openBrowser();
    page = await browser.newPage();
    await page.setViewport(phone);
    watch(page);
    const restartFrom = lines.length;
    await page.goto(url, { waitUntil: 'load' });
    const restarted = await waitForLine(/^swishline: save opened, coins (\d+)/, 10000, restartFrom);
    check('the coins are still there after the tab is closed and the browser restarted',
          restarted !== null && Number(restarted[1]) === earned,
          restarted ? `${restarted[1]} coins, ${earned} before` : 'the game did not start again');

    // A damaged save in the browser's storage is moved aside, kept there, and
    // the game starts from defaults.
    await page.evaluate(() => new Promise((done) => {
      Module.FS.writeFile('/save/save.db', 'this is not a save '.repeat(300));
      Module.FS.syncfs(false, done);
    }));
    const damagedFrom = lines.length;
    await page.reload({ waitUntil: 'load' });
    const damagedLine = /save file \/save\/save\.db is damaged .*moved to (\/save\/save\.db\.damaged-\S+)/;
    const movedAside = await waitForLine(damagedLine, 10000, damagedFrom);
    const fresh = await waitForLine(/^swishline: save opened, coins (\d+)/, 10000, damagedFrom);
    check('a damaged stored save is moved aside and the game starts afresh',
          movedAside !== null && fresh !== null && Number(fresh[1]) === 0, lines.slice(damagedFrom).join(' | '));
    await page.waitForFunction(() => !Module.swishSaveBusy(), { timeout: 5000 }).catch(() => {});
    const keptFrom = lines.length;
    await page.reload({ waitUntil: 'load' });
    await waitForLine(/^swishline: level 1$/, 10000, keptFrom);
    const kept = await page.evaluate(() => Module.FS.readdir('/save'));
    check('the damaged save stays in the browser\'s storage beside the fresh one',
          movedAside !== null && kept.includes(movedAside[1].slice('/save/'.length)) && kept.includes('save.db'),
          kept.join(', '));

    // A mouse plays as the finger does (a desktop browser).
    await new Promise((r) => setTimeout(r, 700));
    const again = findRing(await lookAt(page), phone.deviceScaleFactor);
    const clickFrom = lines.length;
    if (again) await page.mouse.click(again.x - 3, again.y + 1, { delay: 80 });
    const clicked = again !== null && (await waitForLine(/^swishline: throw$/, 3000, clickFrom)) !== null;
    check('a mouse click on the ring throws too', clicked);
  }

  const errors = lines.filter((l) => /^pageerror|Aborted|RuntimeError/.test(l));
  check('the page ran without script errors', errors.length === 0, errors.join(' | '));
} catch (e) {
  check('the browser test ran to its end', false, e.stack || String(e));
}
clearTimeout(deadline);
await stopAll();
finish(0);
