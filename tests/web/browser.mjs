// Headless chromium driven through the DevTools protocol over node's own
// WebSocket: no package, and never a browser of its own but the system's.
// Everything waits for what it looks for, up to a deadline.
import {spawn} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, existsSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Waits until `test` gives a true value and returns it; throws with `what`
// once `seconds` have passed.
export async function waitFor(what, test, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`gave up after ${seconds} s waiting for ${what}`);
    await sleep(50);
  }
}

export class Browser {
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), 'thalryn-chromium-'));
    const child = spawn('chromium', [
      '--headless=new', '--no-sandbox', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
      '--no-first-run', '--no-default-browser-check', '--disable-extensions',
      '--mute-audio', 'about:blank',
    ], {stdio: ['ignore', 'ignore', 'pipe'], detached: true});
    child.stderr.on('data', () => {});
    // Its own process group, so that nothing of it outlives the test.
    process.once('exit', () => {
      try {
        process.kill(-child.pid, 'SIGKILL');
      } catch (e) {}
    });
    const portFile = join(profile, 'DevToolsActivePort');
    const [port, path] = await waitFor('chromium to open its debugging port', () =>
      existsSync(portFile) && readFileSync(portFile, 'utf8').trim().split('\n').length === 2 &&
      readFileSync(portFile, 'utf8').trim().split('\n'), 60);
    const browser = new Browser(child, profile, new WebSocket(`ws://127.0.0.1:${port}${path}`));
    await new Promise((done, failed) => {
      browser.socket.onopen = done;
      browser.socket.onerror = () => failed(new Error('cannot reach chromium'));
    });
    return browser;
  }

  constructor(child, profile, socket) {
    this.child = child;
    this.profile = profile;
    this.socket = socket;
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    socket.onmessage = (event) => {
      const message = JSON.parse(event.data);
      if (message.id && this.pending.has(message.id)) {
        const {done, failed} = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) failed(new Error(JSON.stringify(message.error)));
        else done(message.result);
      } else if (message.method) {
        for (const listen of this.listeners) listen(message);
      }
    };
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.socket.send(JSON.stringify({id, method, params, sessionId}));
    return new Promise((done, failed) => this.pending.set(id, {done, failed}));
  }

  async newPage({width = 1280, height = 800, fixedDate = null, before = ''} = {}) {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId);
    this.listeners.push((m) => m.sessionId === sessionId && page.event(m));
    for (const domain of ['Runtime', 'Page', 'Log']) await page.send(`${domain}.enable`);
    await page.send('Emulation.setDeviceMetricsOverride',
                    {width, height, deviceScaleFactor: 1, mobile: false});
    const early = (fixedDate !== null ? `Date.now = () => ${fixedDate};` : '') + before;
    if (early) await page.send('Page.addScriptToEvaluateOnNewDocument', {source: early});
    return page;
  }

  // Chromium asked to close ends its helper processes too; they may still be
  // writing the profile for a moment after the browser itself has gone.
  async close() {
    const child = this.child;
    const gone = child.exitCode !== null || child.signalCode !== null ?
        Promise.resolve() : new Promise((done) => child.once('exit', done));
    try {
      await Promise.race([this.send('Browser.close'), sleep(5000)]);
    } catch (e) {}
    try {
      this.socket.close();
    } catch (e) {}
    if (!await Promise.race([gone.then(() => true), sleep(10000).then(() => false)])) {
      child.kill('SIGKILL');
      await gone;
    }
    try {
      process.kill(-child.pid, 'SIGKILL');  // any helper left in its group
    } catch (e) {}
    for (let attempt = 0;; ++attempt) {
      try {
        rmSync(this.profile, {recursive: true, force: true});
        return;
      } catch (e) {
        if (attempt === 50) {
          console.log(`note: the browser's profile ${this.profile} stays: ${e.message}`);
          return;
        }
        await sleep(100);
      }
    }
  }
}

const kKeys = {
  ArrowLeft: [37, 'ArrowLeft'], ArrowUp: [38, 'ArrowUp'], ArrowRight: [39, 'ArrowRight'],
  ArrowDown: [40, 'ArrowDown'], Enter: [13, 'Enter'], Escape: [27, 'Escape'], ' ': [32, 'Space'],
  Tab: [9, 'Tab'], F1: [112, 'F1'],
};

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.problems = [];  // console errors and uncaught exceptions, in words
    this.log = [];
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  event(m) {
    if (m.method === 'Runtime.exceptionThrown') {
      const d = m.params.exceptionDetails;
      this.problems.push(`uncaught: ${d.exception ? d.exception.description : d.text}`);
    } else if (m.method === 'Runtime.consoleAPICalled') {
      const text = m.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      this.log.push(`${m.params.type}: ${text}`);
      if (m.params.type === 'error' || m.params.type === 'assert')
        this.problems.push(`console ${m.params.type}: ${text}`);
    } else if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error') {
      this.problems.push(`log: ${m.params.entry.text} ${m.params.entry.url || ''}`);
    }
  }

  async open(url) { await this.send('Page.navigate', {url}); }

  async eval(expression) {
    const {result, exceptionDetails} =
        await this.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  status() { return this.eval('typeof ThalrynPage === "object" ? ThalrynPage.status() : null'); }

  // The canvas's pixels as RGB bytes, row by row.
  async pixels() {
    const base64 = await this.eval(`(() => {
      const c = document.querySelector('#screen');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const rgb = new Uint8Array(d.length / 4 * 3);
      for (let i = 0, j = 0; i < d.length; i += 4, j += 3) {
        rgb[j] = d[i]; rgb[j + 1] = d[i + 1]; rgb[j + 2] = d[i + 2];
      }
      let s = '';
      for (let i = 0; i < rgb.length; i += 32768)
        s += String.fromCharCode.apply(null, rgb.subarray(i, i + 32768));
      return btoa(s);
    })()`);
    return Buffer.from(base64, 'base64');
  }

  // Waits for the canvas to show exactly the RGB picture given, looking at
  // every few milliseconds in the page itself, so that a picture shown for
  // only a few frames is seen; gives the fewest differing pixels seen.
  async awaitPicture(rgb, seconds = 30) {
    await this.eval(`window.thalrynWanted = Uint8Array.from(atob('${rgb.toString('base64')}'),
                                                           (c) => c.charCodeAt(0)); 0`);
    return this.eval(`new Promise((done) => {
      const c = document.querySelector('#screen');
      const wanted = window.thalrynWanted;
      const until = performance.now() + ${seconds * 1000};
      let fewest = Infinity;
      const look = () => {
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let differ = wanted.length === d.length / 4 * 3 ? 0 : d.length / 4;
        for (let i = 0, j = 0; i < d.length && differ < fewest; i += 4, j += 3)
          if (d[i] !== wanted[j] || d[i + 1] !== wanted[j + 1] || d[i + 2] !== wanted[j + 2]) ++differ;
        fewest = Math.min(fewest, differ);
        if (fewest === 0 || performance.now() > until) done(fewest);
        else setTimeout(look, 5);
      };
      look();
    })`);
  }

  async png() {
    const url = await this.eval(`document.querySelector('#screen').toDataURL('image/png')`);
    return Buffer.from(url.slice(url.indexOf(',') + 1), 'base64');
  }

  async screenshot() {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
    return Buffer.from(data, 'base64');
  }

  // Holds a key for 100 ms, as a player's quick press, then lets the game
  // take it for a moment.
  async press(key) {
    const [code, name] = kKeys[key];
    const base = {key, code: name, windowsVirtualKeyCode: code, nativeVirtualKeyCode: code};
    await this.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...base});
    await sleep(100);
    await this.send('Input.dispatchKeyEvent', {type: 'keyUp', ...base});
    await sleep(150);
  }

  // Taps a key, down and up at once, and returns once the game has taken the
  // press and shown two frames since, so that each press is acted on in a
  // frame of its own, as a player's are, and the enemies' turn that the last
  // order of a turn starts has come before the next key.
  async tap(key) {
    const [code, name] = kKeys[key];
    const base = {key, code: name, windowsVirtualKeyCode: code, nativeVirtualKeyCode: code};
    const before = (await this.status()).keyPresses;
    await this.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...base});
    await this.send('Input.dispatchKeyEvent', {type: 'keyUp', ...base});
    const taken = await waitFor(`the game to take ${key}`, async () => {
      const s = await this.status();
      return (s.keyPresses > before || s.ended) && s;
    });
    await waitFor(`two frames after ${key}`, async () => {
      const s = await this.status();
      return s.frames >= taken.frames + 2 || s.ended;
    });
  }

  // A left click at a point of the page, in CSS pixels.
  async click(x, y) {
    await this.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
    const button = {x, y, button: 'left', clickCount: 1};
    await this.send('Input.dispatchMouseEvent', {type: 'mousePressed', ...button});
    await sleep(80);
    await this.send('Input.dispatchMouseEvent', {type: 'mouseReleased', ...button});
    await sleep(150);
  }

  // Where a picture pixel's centre lies on the page.
  async pagePoint(px, py) {
    return this.eval(`(() => {
      const c = document.querySelector('#screen').getBoundingClientRect();
      return [c.left + (${px} + 0.5) * c.width / 800, c.top + (${py} + 0.5) * c.height / 600];
    })()`);
  }
}

// How many pixels of two RGB pictures of the same size differ.
export function differingPixels(a, b) {
  if (a.length !== b.length) return Math.max(a.length, b.length) / 3;
  let n = 0;
  for (let i = 0; i < a.length; i += 3)
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
  return n;
}
