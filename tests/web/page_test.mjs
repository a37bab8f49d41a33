// The page's side of page_test.sh: node page_test.mjs URL SHOTS_DIR, where
// SHOTS_DIR holds the desktop game's pictures as raw RGB (page_native_*.rgb).
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {Browser, waitFor} from './browser.mjs';

const [url, shots] = process.argv.slice(2);
const failures = [];
const check = (what, ok, detail = '') => {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures.push(what);
};

// Waits for the canvas to show the desktop's picture; keeps the page's
// picture beside the desktop's and says how many pixels differ at the least.
async function sameAsDesktop(page, name) {
  const native = readFileSync(join(shots, `page_native_${name}.rgb`));
  const differ = await page.awaitPicture(native);
  writeFileSync(join(shots, `page_web_${name}.png`), await page.png());
  check(`the ${name} picture is the desktop's, pixel for pixel`, differ === 0,
        differ ? `${differ} of 480000 pixels differ at the least` : '');
}

// Pure red pixels of the canvas in a rectangle: the order menu's highlight.
async function redPixels(page, left, top, width, height) {
  const rgb = await page.pixels();
  let n = 0;
  for (let y = top; y < top + height; ++y)
    for (let x = left; x < left + width; ++x) {
      const i = (y * 800 + x) * 3;
      if (rgb[i] >= 240 && rgb[i + 1] <= 16 && rgb[i + 2] <= 16) ++n;
    }
  return n;
}

const browser = await Browser.launch();
try {
  const page = await browser.newPage();
  await page.open(url);
  const shown = await waitFor('the first picture', async () => {
    const s = await page.status();
    return s && (s.frames > 0 || s.error) && s;
  }, 60);
  check('the page shows the game', shown.frames > 0, shown.error || '');
  await sameAsDesktop(page, 'first');
  const card = await page.status();
  check('a start card waits for the first key or click', card.shown.includes('start'),
        card.shown.join(', '));
  writeFileSync(join(shots, 'page_start_card.png'), await page.screenshot());

  // A click on Zuroru opens his menu, "Move" in red; it is also the gesture
  // that lets the page sound.
  const [x, y] = await page.pagePoint(160, 160);
  await page.click(x, y);
  let red = 0;
  try {
    await waitFor('the order menu', async () => (red = await redPixels(page, 375, 460, 60, 16)) > 20);
  } catch (e) {}
  check('a click on a hero opens its order menu', red > 20, `${red} red pixels on "Move"`);
  writeFileSync(join(shots, 'page_menu_by_click.png'), await page.screenshot());
  let sound = null;
  try {
    sound = await waitFor('sound', async () => {
      const s = await page.status();
      return s.audioPeak > 0.01 && s;
    });
  } catch (e) {
    sound = await page.status();
  }
  check('the page sounds after the first gesture', sound.audioPeak > 0.01,
        `peak ${sound.audioPeak.toFixed(3)} through ${sound.audio}, context ${sound.audioState}`);

  // Orders for all three heroes, then the enemies' turn.
  const keys = ['ArrowDown', 'ArrowDown', 'Enter', ' ', 'Enter', 'ArrowDown', 'ArrowDown', 'Enter',
                ' ', 'Enter', 'ArrowDown', 'ArrowDown', 'Enter'];
  for (const key of keys) await page.press(key);
  await sameAsDesktop(page, 'after');

  // Figures over a few seconds of frames.
  const before = await page.status();
  await waitFor('100 more frames', async () => (await page.status()).frames >= before.frames + 100, 60);
  const after = await page.status();
  const frames = after.frames - before.frames;
  const work = (after.workMsTotal - before.workMsTotal) / frames;
  const rate = frames * 1000 / (after.now - before.now);
  console.log(`figures: first picture ${Math.round(after.firstPictureMs)} ms ` +
              `(steps ${JSON.stringify(after.phases)}); over ${frames} frames ` +
              `${rate.toFixed(2)} frames a second (the game's own rate is 33.33), ` +
              `program ${work.toFixed(2)} ms a frame; sound through ${after.audio}, ` +
              `${after.missingFrames - before.missingFrames} frames of it missed meanwhile`);

  await page.press('Escape');
  const end = await waitFor('the end', async () => {
    const s = await page.status();
    return s.ended && s;
  });
  check('Escape ends the game and the page says so',
        end.exitStatus === 0 && end.shown.join() === 'ended', `${end.shown.join(', ')}`);
  writeFileSync(join(shots, 'page_ended.png'), await page.screenshot());
  // A moment for anything that would fail once the program is gone.
  await new Promise((done) => setTimeout(done, 500));
  check('no console error or uncaught exception', page.problems.length === 0,
        page.problems.join(' | '));
} finally {
  await browser.close();
}
if (failures.length) {
  console.log(`FAIL: ${failures.length} checks failed; pictures in ${shots}`);
  process.exit(1);
}
