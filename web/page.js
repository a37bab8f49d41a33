// The page around the game: it fetches the program and the game's data with
// a loading bar, turns the compressed sounds back into the WAV files the game
// loads, starts the program, fits the canvas to the window at a whole-number
// scale, unlocks sound at the player's first key or click, feeds the game's
// mix to the browser's audio output, and says in words when the game has
// ended or cannot go on. ThalrynPage.status() reports what tests measure.
'use strict';

const ThalrynPage = (() => {
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const kPictureWidth = 800, kPictureHeight = 600;
  const kRate = 44100;
  // Mixed frames kept ahead of the output, and the block they are sent in.
  const kLeadFrames = 4096, kBlockFrames = 1024;

  const state = {
    openedAt: performance.now(),
    firstPictureMs: null,
    presents: [],  // times of the last presents, for the frame rate
    frames: 0,
    longestFrameMs: 0,
    gestured: false,
    audio: null,
    audioKind: null,
    audioPeak: 0,
    missingFrames: 0,
    ended: false,
    exitStatus: null,
    error: null,
    stderr: [],
    phases: {},  // ms from the page's opening to each step of the start
  };
  const phase = (name) => state.phases[name] = Math.round(performance.now() - state.openedAt);

  function show(id) {
    for (const card of ['loading', 'start', 'ended', 'error']) $(card).hidden = card !== id;
  }

  function fail(message) {
    if (state.error) return;
    state.error = message;
    closeAudio();
    $('error-text').textContent = message;
    show('error');
  }

  // ---- the picture on the page
  function layout() {
    const stage = $('stage');
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min(stage.clientWidth * ratio / kPictureWidth,
                          stage.clientHeight * ratio / kPictureHeight);
    // Whole device pixels per picture pixel keep every pixel sharp; a window
    // too small for even one is shrunk to fit instead.
    const scale = room >= 1 ? Math.floor(room) : room;
    canvas.style.width = `${kPictureWidth * scale / ratio}px`;
    canvas.style.height = `${kPictureHeight * scale / ratio}px`;
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if ($('stage').requestFullscreen) {
      $('stage').requestFullscreen().catch(() => {});
    }
  }

  function framePresented() {
    const now = performance.now();
    ++state.frames;
    if (state.presents.length)
      state.longestFrameMs = Math.max(state.longestFrameMs, now - state.presents[state.presents.length - 1]);
    state.presents.push(now);
    if (state.presents.length > 200) state.presents.shift();
    if (state.firstPictureMs === null) {
      state.firstPictureMs = now - state.openedAt;
      phase('picture');
      show(state.gestured ? null : 'start');
      canvas.focus();
    }
  }

  // The first key or click lets the page sound. It is not taken from the
  // game: the key reaches the game as its first order, and the card lets
  // clicks through to the canvas.
  function gesture() {
    if (state.gestured) return;
    state.gestured = true;
    if (!$('start').hidden) $('start').hidden = true;
    if (state.audio) state.audio.context.resume().catch(() => {});
  }

  // ---- sound
  function render(frames) {
    if (state.ended || typeof Module === 'undefined' || !Module._thalryn_audio_render) return null;
    const at = Module._thalryn_audio_render(frames);
    if (!at) return null;
    const heap = Module.HEAPF32 || HEAPF32;
    return heap.slice(at >> 2, (at >> 2) + frames * 2);
  }

  function feedWorklet(audio, played) {
    while (!audio.closed && audio.sent - played < kLeadFrames) {
      const block = render(kBlockFrames) || new Float32Array(kBlockFrames * 2);
      audio.node.port.postMessage({block}, [block.buffer]);
      audio.sent += kBlockFrames;
    }
  }

  function useWorklet(audio) {
    const node = new AudioWorkletNode(audio.context, 'thalryn-output',
                                      {numberOfInputs: 0, outputChannelCount: [2]});
    node.port.onmessage = (event) => {
      state.audioPeak = Math.max(state.audioPeak, event.data.peak);
      state.missingFrames = event.data.missing;
      feedWorklet(audio, event.data.played);
    };
    audio.node = node;
    state.audioKind = 'AudioWorklet';
    node.connect(audio.context.destination);
    feedWorklet(audio, 0);
  }

  // Where there is no AudioWorklet (a page served from a plain http:// host
  // other than this machine is not a secure context), the older node pulls
  // the mix on the page's own thread.
  function useScriptProcessor(audio) {
    const node = audio.context.createScriptProcessor(2048, 0, 2);
    node.onaudioprocess = (event) => {
      const left = event.outputBuffer.getChannelData(0);
      const right = event.outputBuffer.getChannelData(1);
      const block = audio.closed ? null : render(left.length);
      for (let i = 0; i < left.length; ++i) {
        left[i] = block ? block[2 * i] : 0;
        right[i] = block ? block[2 * i + 1] : 0;
        if (block) state.audioPeak = Math.max(state.audioPeak, Math.abs(left[i]), Math.abs(right[i]));
      }
    };
    audio.node = node;
    state.audioKind = 'ScriptProcessor';
    node.connect(audio.context.destination);
  }

  // Called by the program when it first plays a sound; false without Web Audio.
  function openAudio() {
    if (state.audio) return true;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return false;
    let context;
    try {
      context = new Context({sampleRate: kRate, latencyHint: 'interactive'});
    } catch (e) {
      console.warn(`Thalryn plays without sound: ${e.message}`);
      return false;
    }
    const audio = state.audio = {context, node: null, sent: 0, closed: false};
    if (context.audioWorklet) {
      context.audioWorklet.addModule('audio_worklet.js')
          .then(() => audio.closed || useWorklet(audio))
          .catch(() => audio.closed || useScriptProcessor(audio));
    } else {
      useScriptProcessor(audio);
    }
    if (state.gestured) context.resume().catch(() => {});
    return true;
  }

  function closeAudio() {
    const audio = state.audio;
    if (!audio || audio.closed) return;
    audio.closed = true;
    state.audio = null;
    if (audio.node) {
      if (audio.node.port) audio.node.port.postMessage({stop: true});
      audio.node.disconnect();
    }
    audio.context.close().catch(() => {});
  }

  // ---- the end
  function ended(status) {
    if (state.ended) return;
    state.ended = true;
    state.exitStatus = status;
    closeAudio();
    if (status !== 0) {
      const said = state.stderr.length ? `\n${state.stderr.join('\n')}` : '';
      fail(`The game stopped with status ${status}.${said}`);
      return;
    }
    show('ended');
    $('again').focus();
  }

  // ---- loading
  function progress(got, total) {
    $('bar').value = total ? got / total : 0;
    const mb = (n) => (n / 1048576).toFixed(1);
    $('bytes').textContent = `${mb(got)} of ${mb(total)} MB`;
  }

  async function fetchBytes(file, counted) {
    let response;
    try {
      response = await fetch(file.url);
    } catch (e) {
      throw new Error(`${file.url} could not be fetched: the server did not answer.`);
    }
    if (!response.ok) {
      const why = response.status === 404 ? 'is missing on the server' : 'could not be fetched';
      throw new Error(`${file.url} ${why} (HTTP ${response.status}).`);
    }
    if (!response.body) {
      const bytes = new Uint8Array(await response.arrayBuffer());
      counted(bytes.length);
      return bytes;
    }
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      counted(value.length);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  // A decoded sound as a 16-bit PCM WAVE file at its own rate and channels.
  function waveFile(buffer, channels) {
    const frames = buffer.length, data = frames * channels * 2;
    const bytes = new Uint8Array(44 + data);
    const view = new DataView(bytes.buffer);
    const text = (at, s) => [...s].forEach((c, i) => view.setUint8(at + i, c.charCodeAt(0)));
    text(0, 'RIFF');
    view.setUint32(4, 36 + data, true);
    text(8, 'WAVEfmt ');
    view.setUint32(16, 16, true);
    view.setUint16(20, 1, true);
    view.setUint16(22, channels, true);
    view.setUint32(24, kRate, true);
    view.setUint32(28, kRate * channels * 2, true);
    view.setUint16(32, channels * 2, true);
    view.setUint16(34, 16, true);
    text(36, 'data');
    view.setUint32(40, data, true);
    const samples = new Int16Array(bytes.buffer, 44, frames * channels);
    for (let c = 0; c < channels; ++c) {
      const from = buffer.getChannelData(Math.min(c, buffer.numberOfChannels - 1));
      for (let i = 0; i < frames; ++i) {
        const s = Math.round(from[i] * 32768);
        samples[i * channels + c] = s > 32767 ? 32767 : s < -32768 ? -32768 : s;
      }
    }
    return bytes;
  }

  // A sound the browser cannot decode is left out, and the game plays on
  // without it, as it does without a sound file on the desktop.
  async function decodeSound(file, bytes) {
    const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    try {
      const context = new Offline(file.channels, 1, kRate);
      const buffer = await context.decodeAudioData(bytes.buffer);
      return waveFile(buffer, file.channels);
    } catch (e) {
      console.warn(`Thalryn plays without ${file.name}: the browser cannot decode ${file.url}.`);
      return null;
    }
  }

  function startProgram(wasm, js, files) {
    window.Module = {
      canvas,
      arguments: [],
      preRun: [() => {
        FS.mkdir('/game');
        FS.chdir('/game');
        for (const [name, bytes] of files) FS.writeFile(`/game/${name}`, bytes);
      }],
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(wasm, imports)
            .then((instance) => {
              phase('instantiated');
              done(instance);
            })
            .catch((e) => fail(`The game's program could not be started: ${e.message}`));
        return {};
      },
      print: (line) => console.log(line),
      printErr: (line) => {
        state.stderr.push(line);
        console.warn(line);
      },
      onRuntimeInitialized: () => phase('main'),
      onExit: ended,
      onAbort: (what) => fail(`The game stopped on an internal error: ${what}`),
    };
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([js], {type: 'text/javascript'}));
    script.onerror = () => fail("The game's program could not be read.");
    document.body.appendChild(script);
  }

  async function load() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      fail('This browser cannot run WebAssembly, which the game needs. ' +
           'A current Firefox, Chrome, Edge or Safari can.');
      return;
    }
    let manifest;
    try {
      const response = await fetch('data.json');
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      manifest = await response.json();
    } catch (e) {
      fail(`The list of the game's files, data.json, could not be read (${e.message}).`);
      return;
    }
    const total = manifest.files.reduce((sum, f) => sum + f.bytes, 0);
    let got = 0;
    progress(0, total);
    // Each file is put to use as it comes: the program compiled, the sounds
    // decoded, side by side with the rest of the download.
    const program = {};
    const files = [];
    try {
      await Promise.all(manifest.files.map(async (file) => {
        const bytes = await fetchBytes(file, (n) => {
          got += n;
          progress(got, total);
        });
        if (file.name === 'thalryn.wasm') {
          program.wasm = await WebAssembly.compile(bytes);
        } else if (file.kind === 'program') {
          program.js = bytes;
        } else if (file.kind === 'sound') {
          const wav = await decodeSound(file, bytes);
          if (wav) files.push([file.name, wav]);
        } else {
          files.push([file.name, bytes]);
        }
      }));
    } catch (e) {
      fail(`A file the game needs could not be loaded: ${e.message}`);
      return;
    }
    phase('decoded');
    startProgram(program.wasm, program.js, files);
  }

  // ---- what a test or a curious player can ask
  function status() {
    const p = state.presents;
    const span = p.length > 1 ? p[p.length - 1] - p[0] : 0;
    const running = typeof Module !== 'undefined' && Module._thalryn_work_ms && !state.ended;
    const workMs = running ? Module._thalryn_work_ms() : null;
    const keyPresses = running ? Module._thalryn_key_presses() : null;
    return {
      now: performance.now(),
      frames: state.frames,
      longestFrameMs: state.longestFrameMs,
      firstPictureMs: state.firstPictureMs,
      phases: state.phases,
      framesPerSecond: span > 0 ? (p.length - 1) * 1000 / span : null,
      workMsTotal: workMs,
      keyPresses,
      started: state.gestured,
      audio: state.audioKind,
      audioState: state.audio ? state.audio.context.state : 'closed',
      audioPeak: state.audioPeak,
      missingFrames: state.missingFrames,
      ended: state.ended,
      exitStatus: state.exitStatus,
      error: state.error,
      shown: ['loading', 'start', 'ended', 'error'].filter((id) => !$(id).hidden),
    };
  }

  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  window.addEventListener('keydown', gesture, true);
  window.addEventListener('pointerdown', gesture, true);
  canvas.addEventListener('pointerdown', () => canvas.focus());
  window.addEventListener('error', (e) => fail(`The page failed: ${e.message}`));
  window.addEventListener('unhandledrejection', (e) => fail(`The page failed: ${e.reason}`));
  $('full').addEventListener('click', () => {
    toggleFullScreen();
    canvas.focus();
  });
  $('again').addEventListener('click', () => location.reload());
  $('retry').addEventListener('click', () => location.reload());
  layout();
  load();

  return {toggleFullScreen, framePresented, openAudio, closeAudio, status};
})();
