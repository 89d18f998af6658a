// Plays the browser build in Debian's headless Chromium on a phone-sized touch screen, against
// the page `scripts/web --serve` serves (scripts/test-web starts it):
//   node tests/web/browser_test.mjs URL OUT_DIR WINNING_INPUT [--figures LEVEL39_INPUT]
// Checks the menu, a tap on PLAY, steering and slowed time, progress kept across a reload and
// a console without errors; writes its screenshots to OUT_DIR. With --figures it also prints
// the page's start-up time against a blank WebGL 2 page and the frame rate on level 39.
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(path.join(process.env.QUIVER_WEB_TEST_MODULES, 'package.json'));
const puppeteer = require('puppeteer-core');

const [url, outDir, winningInput] = process.argv.slice(2, 5);
const figuresAt = process.argv.indexOf('--figures');
const level39Input = figuresAt > 0 ? process.argv[figuresAt + 1] : null;

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// At this size the picture is the simulation's own 1080 x 1920, so a recorded input replays.
const simulationScreen = { ...phone, width: 360, height: 640 };

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const chromiumFlags = [
  '--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
];
if (process.getuid?.() === 0) chromiumFlags.push('--no-sandbox');

const browser = await puppeteer.launch({
  executablePath: process.env.QUIVER_CHROMIUM || 'chromium',
  headless: true,
  args: chromiumFlags,
});
const consoleErrors = [];

async function openPage(viewport) {
  const page = await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => consoleErrors.push(error.message));
  page.on('response', (response) => {
    if (response.status() >= 400) consoleErrors.push(`${response.status()} ${response.url()}`);
  });
  await page.setViewport(viewport);
  return page;
}

async function load(page) {
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.quiver?.firstFrameAt !== null, { timeout: 60000 });
  return Date.now() - started;
}

const trace = (page) => page.evaluate(() => window.quiver.traceLine());
const waitForTrace = (page, test, what, timeout = 20000) =>
  page.waitForFunction(test, { timeout, polling: 50 }).then(() => true, () => {
    console.log(`  (timed out waiting for ${what})`);
    return false;
  });

// A button of the trace line in CSS pixels (the trace gives bottom-left drawable pixels).
function buttonCentre(line, buttonPath, viewport) {
  const button = line.buttons.find((b) => b.path === buttonPath);
  if (!button) return null;
  const [x0, y0, x1, y1] = button.rect;
  const scale = viewport.deviceScaleFactor;
  return { x: (x0 + x1) / 2 / scale, y: viewport.height - (y0 + y1) / 2 / scale };
}

// The colour of a screenshot's pixel, read back through the page's own 2D canvas.
async function pixelAt(page, png, x, y) {
  return page.evaluate(async (data, px, py) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(px, py, 1, 1).data);
  }, png.toString('base64'), Math.round(x), Math.round(y));
}

// Takes a screenshot to OUT_DIR/NAME.png, and a copy at CSS pixel size (NAME-small.png).
async function shoot(page, name) {
  const png = await page.screenshot({ path: path.join(outDir, `${name}.png`) });
  const small = await page.evaluate(async (data, width, height) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    context.imageSmoothingQuality = 'high';
    context.drawImage(image, 0, 0, width, height);
    return canvas.toDataURL('image/png').split(',')[1];
  }, png.toString('base64'), phone.width, phone.height);
  writeFileSync(path.join(outDir, `${name}-small.png`), Buffer.from(small, 'base64'));
  return png;
}

async function menuAndPlay() {
  const page = await openPage(phone);
  await load(page);
  await sleep(300);
  const shot = await shoot(page, 'web-menu');
  const menu = await trace(page);
  check(menu.scene === 'Menu', 'the page opens on the menu');
  const play = buttonCentre(menu, '/Canvas/Menu/Play', phone);
  check(play !== null, 'the menu has its PLAY button');
  if (!play) return page;
  const [r, g, b] = await pixelAt(page, shot, play.x * 3 + 60, play.y * 3);
  check(g > 150 && g > r + 60 && g > b + 40, `PLAY is drawn where the page says (${r},${g},${b})`);

  await sleep(1000);  // PLAY is live one second after the menu shows
  await page.touchscreen.tap(play.x, play.y);
  check(await waitForTrace(page, () => window.quiver.traceLine().scene === 'GamePlay',
                           'the level'), 'a tap on PLAY loads the level');
  const sound = await page.evaluate(() => ({
    state: Module.quiverAudio.context.state, voices: Module.quiverAudio.voices.size,
  }));
  check(sound.state === 'running' && sound.voices > 0,
        `sound plays after the first touch (${sound.state}, ${sound.voices} voices)`);
  await sleep(500);
  await shoot(page, 'web-level1');
  return page;
}

// A hidden tab runs no tick and suspends its sound; back, it goes on without catching up.
async function hiddenTab(page) {
  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState',
                          { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hiddenAt = (await trace(page)).frame;
  await sleep(1000);
  const away = await page.evaluate(() => ({
    frame: window.quiver.traceLine().frame, sound: Module.quiverAudio.context.state,
  }));
  check(away.frame === hiddenAt, `a hidden tab runs no tick (${away.frame - hiddenAt})`);
  check(away.sound !== 'running', `a hidden tab's sound is suspended (${away.sound})`);
  // Half a second back in view is some 30 ticks; owing the second away would add 15 at once.
  await setHidden(false);
  const backAt = Date.now();
  await sleep(500);
  const back = (await trace(page)).frame - away.frame;
  const due = ((Date.now() - backAt) / 1000) * 60;
  check(back > 0 && back <= due + 8,
        `back in view it ticks on without catching up (${back} ticks, ${due.toFixed(0)} due)`);
}

async function steer(page) {
  // The first tap starts play; then a held finger steers and a lifted one slows time.
  const centre = { x: phone.width / 2, y: phone.height * 0.7 };
  await page.touchscreen.tap(centre.x, centre.y);
  await waitForTrace(page, () => !window.quiver.traceLine().paused, 'play to start');
  const before = (await trace(page)).player.pos;
  await page.touchscreen.touchStart(centre.x, centre.y);
  for (let i = 1; i <= 10; ++i) {
    await page.touchscreen.touchMove(centre.x + i * 8, centre.y - i * 4);
    await sleep(50);
  }
  await sleep(400);
  const held = await trace(page);
  const moved = Math.hypot(held.player.pos[0] - before[0], held.player.pos[1] - before[1]);
  check(held.player.onhold && moved > 0.5, `a touch drag moves the archer (${moved.toFixed(2)})`);
  check(held.timescale === 1, `time runs at full speed while held (${held.timescale})`);
  await page.touchscreen.touchEnd();
  const slowed = await waitForTrace(page, () => window.quiver.traceLine().timescale < 1,
                                    'time to slow');
  check(slowed, `lifting the finger slows time (${(await trace(page)).timescale})`);
}

async function progressKept() {
  const page = await openPage(simulationScreen);
  await load(page);
  const script = readFileSync(winningInput, 'utf8');
  const level = await page.evaluate(() => window.quiver.pref('ShootLevel', 1));
  check(await page.evaluate((text) => window.quiver.replay(text, 1), script),
        'the recorded input replays');
  const won = await waitForTrace(page, () => window.quiver.traceLine().panels.complete,
                                 'the level to be won', 60000);
  check(won, `the recorded input wins level ${level}`);
  const stored = await page.evaluate(() => window.quiver.pref('ShootLevel', 1));
  check(stored === level + 1, `the next level is stored (${stored})`);
  await page.waitForFunction(() => {
    const storage = window.quiver.storage();
    return storage.persistent && storage.persisted === storage.writes;
  }, { timeout: 10000 }).catch(() => {});
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.quiver?.firstFrameAt !== null, { timeout: 60000 });
  const afterReload = await page.evaluate(() => window.quiver.pref('ShootLevel', 1));
  check(afterReload === level + 1, `the stored level survives a reload (${afterReload})`);
  await page.close();
}

// A browser that keeps no storage (private mode, storage turned off) says so once; play goes on.
async function storageRefused() {
  const page = await openPage(phone);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined });
  });
  await load(page);
  const note = await page.$eval('#note', (element) => ({
    shown: getComputedStyle(element).display !== 'none', text: element.textContent,
  }));
  check(note.shown && /cannot be kept/.test(note.text), `no storage: the page says so (${note.text})`);
  const kept = await page.evaluate(() => window.quiver.setPref('QuiverWebProbe', 1));
  const value = await page.evaluate(() => window.quiver.pref('QuiverWebProbe', 0));
  check(!kept && value === 1, 'no storage: a write serves the session but is not reported kept');
  await page.close();
}

async function notchShots() {
  const page = await openPage(phone);
  await page.goto(`${url}?safe=47,0,34,0`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.quiver?.firstFrameAt !== null, { timeout: 60000 });
  await sleep(300);
  await shoot(page, 'web-menu-notch');
  const menu = await trace(page);
  const play = buttonCentre(menu, '/Canvas/Menu/Play', phone);
  await sleep(1000);
  await page.touchscreen.tap(play.x, play.y);
  await waitForTrace(page, () => window.quiver.traceLine().scene === 'GamePlay', 'the level');
  await sleep(500);
  await shoot(page, 'web-level1-notch');
  await page.close();
}

async function blankWebGlFirstFrame() {
  const page = await openPage(phone);
  await page.goto(`${url}blank-webgl2.html`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.firstFrameAt !== undefined, { timeout: 20000 });
  const at = await page.evaluate(() => window.firstFrameAt);
  await page.close();
  return at;
}

async function figures() {
  const blank = await blankWebGlFirstFrame();
  const page = await openPage(phone);
  await load(page);
  const game = await page.evaluate(() => window.quiver.firstFrameAt);
  console.log(`figure: navigation to the first menu frame ${game.toFixed(0)} ms; ` +
              `a blank WebGL 2 page's first frame ${blank.toFixed(0)} ms; ` +
              `ratio ${(game / blank).toFixed(2)}`);
  await page.evaluate(() => window.quiver.setPref('ShootLevel', 39));
  await page.evaluate((text) => window.quiver.replay(text, 1), readFileSync(level39Input, 'utf8'));
  await sleep(1000);
  const counted = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const first = window.quiver.traceLine().frame;
    const started = performance.now();
    const count = (now) => {
      frames += 1;
      if (now - started < 5000) {
        requestAnimationFrame(count);
      } else {
        const ticks = window.quiver.traceLine().frame - first;
        resolve({ frames, ticks, seconds: (now - started) / 1000 });
      }
    };
    requestAnimationFrame(count);
  }));
  console.log(`figure: level 39 at 390x844, DPR 3: ${(counted.frames / counted.seconds).toFixed(1)}` +
              ` frames/s, ${(counted.ticks / counted.seconds).toFixed(1)} ticks/s`);
  await page.close();
}

try {
  const page = await menuAndPlay();
  await steer(page);
  await hiddenTab(page);
  await page.close();
  await notchShots();
  await progressKept();
  await storageRefused();
  if (level39Input) await figures();
} catch (error) {
  failures.push(String(error));
  console.log(`FAIL ${error.stack || error}`);
} finally {
  await browser.close();
}
check(consoleErrors.length === 0,
      `no error in the browser console${consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''}`);
if (failures.length > 0) {
  console.log(`browser test: ${failures.length} failed`);
  process.exit(1);
}
console.log('browser test: all passed');
