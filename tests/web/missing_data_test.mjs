// The page's side of missing_data_test.sh: node missing_data_test.mjs URL SHOTS_DIR,
// where URL serves the broken copies missing/ and broken/.
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {Browser, waitFor} from './browser.mjs';

const [url, shots] = process.argv.slice(2);
const cases = [
  {name: 'missing', path: 'missing/', says: /data\/CURSER\.BMP is missing on the server \(HTTP 404\)/},
  {name: 'broken', path: 'broken/', says: /CURSER\.BMP.*truncated/},
  {name: 'no_wasm', path: 'missing/', before: 'delete window.WebAssembly;', says: /cannot run WebAssembly/},
];

const browser = await Browser.launch();
let failed = false;
try {
  for (const c of cases) {
    const page = await browser.newPage({before: c.before || ''});
    await page.open(url + c.path);
    let status = null;
    try {
      status = await waitFor('the page to give up', async () => {
        const s = await page.status();
        return s && s.error && s;
      }, 60);
    } catch (e) {
      status = await page.status();
    }
    writeFileSync(join(shots, `page_error_${c.name}.png`), await page.screenshot());
    const text = await page.eval(`document.querySelector('#error').hidden ? '' :
                                  document.querySelector('#error').innerText`);
    const uncaught = page.problems.filter((p) => p.startsWith('uncaught'));
    const ok = c.says.test(text) && status && status.shown.join() === 'error' && !uncaught.length;
    console.log(`${ok ? 'ok' : 'FAIL'}: ${c.name}: the page says ${JSON.stringify(text)}` +
                (uncaught.length ? `; ${uncaught.join(' | ')}` : ''));
    failed = failed || !ok;
  }
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
