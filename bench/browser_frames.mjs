// The browser build beside the desktop build, in one run (`make bench-web`):
//  - the download: index.html, swishline.js, .wasm and .data, each gzipped (-9);
//  - the first frame in headless Chromium: navigation to the first frame shown,
//    three cold loads (a fresh browser profile each), median;
//  - drawn frames at 540 × 960, level 1 at rest from a fresh save: the browser
//    build in headless Chromium (software WebGL 2; the page opened with ?bench
//    times each frame to the end of its drawing, glFinish) and the desktop
//    build under a private Xvfb with llvmpipe (vsync off), each beside its
//    floor measured in the same run: a bare WebGL 2 page of the same size
//    drawing one triangle a frame (timed to gl.finish() the same way), and a
//    bare SDL + OpenGL window of the game's triangle count (floor_window, the
//    speed table's floor).
//
//   node bench/browser_frames.mjs BUILD_DIR BUILD_WEB_DIR
//
// Prints the figures as Markdown tables.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL, fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const [buildDir, webDir] = process.argv.slice(2).map((p) => p && resolve(p));
if (!buildDir || !webDir) {
  console.error('usage: node bench/browser_frames.mjs BUILD_DIR BUILD_WEB_DIR');
  process.exit(2);
}
const here = fileURLToPath(new URL('.', import.meta.url));
const { puppeteerCore } = JSON.parse(readFileSync(join(webDir, 'browser-test.json'), 'utf8'));
const { default: puppeteer } = await import(pathToFileURL(join(puppeteerCore, 'lib/esm/puppeteer/puppeteer-core.js')).href);

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];
const percentile = (v, p) => [...v].sort((a, b) => a - b)[Math.round((v.length - 1) * p)];
const ms = (x) => `${x.toFixed(2)} ms`;
const ratio = (x) => `${x.toFixed(2)}×`;

// ----- The download -----------------------------------------------------------------------------
const files = ['index.html', 'swishline.js', 'swishline.wasm', 'swishline.data'];
const sizes = files.map((f) => {
  const bytes = readFileSync(join(webDir, f));
  return { f, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
});

// ----- The desktop: the game and its floor under a private X server -------------------------------
function startXvfb() {
  return new Promise((done, fail) => {
    const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    x.stdio[3].on('data', (d) => done({ process: x, display: `:${String(d).trim()}` }));
    x.on('exit', (code) => fail(new Error(`Xvfb stopped (${code})`)));
  });
}
const xvfb = await startXvfb();
const desktopEnv = { ...process.env, DISPLAY: xvfb.display, LIBGL_ALWAYS_SOFTWARE: '1' };
const floorOut = execFileSync(join(buildDir, 'floor_window'), ['--frames', '900', '--window', '540x960'],
                              { env: desktopEnv, encoding: 'utf8' });
const desktopFloor = { median_ms: Number(/frame median ([\d.]+) ms/.exec(floorOut)[1]) };
const scratch = mkdtempSync(join(tmpdir(), 'swish-bench-web-'));
const desktopOut = execFileSync(join(buildDir, 'swishline'),
  ['--bench', '--frames', '900', '--window', '540x960', '--no-ads', '--seed', '5', '--save', join(scratch, 'save.db')],
  { env: desktopEnv, encoding: 'utf8' });
const desktopMedian = Number(/frame median ([\d.]+) ms/.exec(desktopOut)[1]);
const desktopP99 = Number(/99th percentile ([\d.]+) ms/.exec(desktopOut)[1]);
xvfb.process.kill();

// ----- The browser: the game and its floor in headless Chromium ------------------------------------
const server = spawn('python3', [join(here, '..', 'web', 'serve.py'), webDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((done) => server.stdout.on('data', (d) => {
  const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
  if (m) done(m[0]);
}));
const args = ['--no-sandbox', '--disable-dev-shm-usage', '--enable-unsafe-swiftshader', '--disable-background-timer-throttling',
              '--disable-renderer-backgrounding'];
const launch = (profile) => puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args });
const screen = { width: 540, height: 960, deviceScaleFactor: 1 };

const floorPage = `<!doctype html><body style="margin:0"><canvas id="c" width="540" height="960"></canvas><script>
  const gl = document.getElementById('c').getContext('webgl2', { antialias: true });
  const shader = (kind, text) => { const s = gl.createShader(kind); gl.shaderSource(s, text); gl.compileShader(s); return s; };
  const p = gl.createProgram();
  gl.attachShader(p, shader(gl.VERTEX_SHADER, '#version 300 es\\nconst vec2 k[3] = vec2[3](vec2(-1,-1), vec2(3,-1), vec2(-1,3));\\nvoid main() { gl_Position = vec4(k[gl_VertexID], 0, 1); }'));
  gl.attachShader(p, shader(gl.FRAGMENT_SHADER, '#version 300 es\\nprecision highp float; out vec4 c; void main() { c = vec4(0.42, 0.76, 1.0, 1.0); }'));
  gl.linkProgram(p);
  const vao = gl.createVertexArray();
  window.times = [];      // each frame's work, to the end of its drawing
  window.intervals = [];  // from one animation frame to the next
  let frames = 0, last = 0;
  function frame(now) {
    const start = performance.now();
    gl.clearColor(0.18, 0.49, 0.96, 1); gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    gl.useProgram(p); gl.bindVertexArray(vao); gl.drawArrays(gl.TRIANGLES, 0, 3);
    gl.finish();
    if (++frames > 1 && times.length < 600) {
      times.push(performance.now() - start);
      intervals.push(now - last);
    }
    last = now;
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
</script></body>`;

const firstFrames = [];
for (let i = 0; i < 3; i++) {
  const profile = mkdtempSync(join(tmpdir(), 'swish-bench-web-profile-'));
  const browser = await launch(profile);
  const page = await browser.newPage();
  await page.setViewport(screen);
  await page.goto(url);
  firstFrames.push(await page.waitForFunction(() => window.swishFirstFrameMs, { timeout: 20000 }).then((h) => h.jsonValue()));
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}

const profile = mkdtempSync(join(tmpdir(), 'swish-bench-web-profile-'));
const browser = await launch(profile);
const floor = await browser.newPage();
await floor.setViewport(screen);
await floor.setContent(floorPage);
const [floorTimes, floorIntervals] = await floor.waitForFunction(
  () => window.times.length >= 600 && [window.times, window.intervals], { timeout: 120000 }).then((h) => h.jsonValue());
await floor.close();
const game = await browser.newPage();
await game.setViewport(screen);
const report = new Promise((done) => {
  let text = '';
  game.on('console', (m) => {
    if (m.text().startsWith('bench: ')) text += m.text() + '\n';
    if (/^bench: .*%/.test(m.text())) done(text);
  });
});
await game.goto(`${url}?bench`);
await game.waitForFunction(() => window.swishFirstFrameMs, { timeout: 20000 });
// From one animation frame to the next, alongside the game's own (the same frames).
const gameIntervals = await game.evaluate(() => new Promise((done) => {
  const intervals = [];
  let last = 0;
  function tick(now) {
    if (last) intervals.push(now - last);
    last = now;
    if (intervals.length < 500) requestAnimationFrame(tick);
    else done(intervals);
  }
  requestAnimationFrame(tick);
}));
const gameReport = await report;
await browser.close();
server.kill();
rmSync(profile, { recursive: true, force: true });
rmSync(scratch, { recursive: true, force: true });

// ----- The figures --------------------------------------------------------------------------------
const total = sizes.reduce((s, x) => s + x.gzip, 0);
console.log('| file | bytes | gzip -9 |\n|---|---:|---:|');
for (const s of sizes) console.log(`| ${s.f} | ${s.raw.toLocaleString('en')} | ${s.gzip.toLocaleString('en')} |`);
console.log(`| **all** | ${sizes.reduce((s, x) => s + x.raw, 0).toLocaleString('en')} | **${total.toLocaleString('en')}** (${(total / 1048576).toFixed(2)} MiB) |`);
console.log(`\nfirst frame after navigation: ${firstFrames.map((x) => `${Math.round(x)} ms`).join(', ')}; median ${Math.round(median(firstFrames))} ms\n`);
const bMed = Number(/frame median ([\d.]+) ms/.exec(gameReport)[1]);
const bP99 = Number(/99th percentile ([\d.]+) ms/.exec(gameReport)[1]);
const bFloor = median(floorTimes);
const dMed = desktopMedian, dFloor = desktopFloor.median_ms;
console.log('| where | what | game median | game 99th pct | floor median | game ÷ floor |\n|---|---|---:|---:|---:|---:|');
console.log(`| browser | one frame's work, to the end of its drawing | ${ms(bMed)} | ${ms(bP99)} | ${ms(bFloor)} | ${ratio(bMed / bFloor)} |`);
const iMed = median(gameIntervals), iFloor = median(floorIntervals);
console.log(`| browser | from one animation frame to the next | ${ms(iMed)} | ${ms(percentile(gameIntervals, 0.99))} | ${ms(iFloor)} | ${ratio(iMed / iFloor)} |`);
console.log(`| desktop | one frame (vsync off) | ${ms(dMed)} | ${ms(desktopP99)} | ${ms(dFloor)} | ${ratio(dMed / dFloor)} |`);
console.log(`\nthe browser build's own report:\n${gameReport}`);
