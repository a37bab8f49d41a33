// The page's side of battle_test.sh: node battle_test.mjs URL KEYS SHOTS_DIR.
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {Browser, waitFor} from './browser.mjs';

const [url, keys, shots] = process.argv.slice(2);
const kNames = {E: 'Enter', L: 'ArrowLeft', R: 'ArrowRight', U: 'ArrowUp', D: 'ArrowDown', S: ' '};
// The harness's calendar (battle_harness.h): blows draw from it.
const kHarnessCalendarMs = 1700000000 * 1000;

const browser = await Browser.launch();
let failed = false;
try {
  const page = await browser.newPage({fixedDate: kHarnessCalendarMs});
  await page.open(url);
  await waitFor('the first picture', async () => {
    const s = await page.status();
    return s && (s.frames > 0 || s.error);
  }, 60);
  const started = Date.now();
  for (const letter of keys) await page.tap(kNames[letter]);
  const played = await page.status();
  console.log(`played ${keys.length} presses in ${((Date.now() - started) / 1000).toFixed(0)} s; ` +
              `${played.missingFrames} sound frames missed on the way, longest frame ` +
              `${played.longestFrameMs.toFixed(0)} ms`);
  writeFileSync(join(shots, 'battle_end.png'), await page.screenshot());
  // Enter ends the game only once the battle is over.
  await page.tap('Enter');
  const end = await waitFor('the game to end', async () => {
    const s = await page.status();
    return (s.ended || s.error) && s;
  });
  const over = end.ended && end.exitStatus === 0 && end.shown.join() === 'ended';
  console.log(`${over ? 'ok' : 'FAIL'}: the battle came to its end and the page says so ` +
              `(${end.shown.join(', ')}${end.error ? `: ${end.error}` : ''})`);
  await new Promise((done) => setTimeout(done, 500));
  const clean = page.problems.length === 0;
  console.log(`${clean ? 'ok' : 'FAIL'}: no console error or uncaught exception in the whole battle` +
              (clean ? '' : ` (${page.problems.join(' | ')})`));
  failed = !over || !clean;
} catch (e) {
  console.log(`FAIL: ${e.message}`);
  failed = true;
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
