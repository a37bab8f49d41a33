// The game's sound output: plays the blocks of mixed stereo frames the page
// sends, ahead of time, and tells the page how far it has played, so the page
// keeps it supplied. An empty queue plays silence and is counted.
class ThalrynOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];  // interleaved Float32Arrays
    this.offset = 0;   // into blocks[0], in samples
    this.played = 0;   // frames taken from the queue
    this.missing = 0;  // frames played as silence for want of a block
    this.peak = 0;
    this.quanta = 0;
    this.supplied = false;
    this.stopped = false;
    this.port.onmessage = (event) => {
      if (event.data.block) {
        this.blocks.push(event.data.block);
        this.supplied = true;
      }
      if (event.data.stop) this.stopped = true;
    };
  }

  process(inputs, outputs) {
    const left = outputs[0][0];
    const right = outputs[0][1] || left;
    for (let i = 0; i < left.length; ++i) {
      const block = this.blocks[0];
      if (!block) {
        left[i] = right[i] = 0;
        if (this.supplied) ++this.missing;
        continue;
      }
      const l = block[this.offset], r = block[this.offset + 1];
      left[i] = l;
      right[i] = r;
      this.peak = Math.max(this.peak, Math.abs(l), Math.abs(r));
      ++this.played;
      this.offset += 2;
      if (this.offset >= block.length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    // About every 12 ms: enough for the page to stay well ahead.
    if (++this.quanta % 4 === 0) {
      this.port.postMessage({played: this.played, missing: this.missing, peak: this.peak});
      this.peak = 0;
    }
    return !this.stopped;
  }
}

registerProcessor('thalryn-output', ThalrynOutput);
