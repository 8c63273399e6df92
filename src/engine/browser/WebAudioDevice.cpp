// WebAudioDevice: an AudioContext with an AudioWorklet fed from the mixer through its port.
#include "engine/browser/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include "engine/audio/SoundMixer.h"

namespace {

constexpr int kBlockFrames = 1024;  // the most one call to the mixer makes

// clang-format off
// Starts the context; 0 when there is no Web Audio or no AudioWorklet. The worklet's processor
// is loaded from a script made here (no file to fetch, cache or keep in step with the build).
// It holds the blocks sent to it and asks the page for more whenever less than `low` frames
// are queued; the page answers with what was asked, made by fill(device, block, n) in blocks.
// A block the page is late with is played as silence, not a stop.
EM_JS(int, ff_audio_open, (void* device, float* block, int blockFrames, int* sampleRate), {
  const Context = window.AudioContext || window.webkitAudioContext;
  const silent = () => { console.warn("no sound: this browser offers no AudioWorklet here (it needs a secure page: https or localhost)"); return 0; };
  if (!Context || !window.AudioWorkletNode) return silent();
  const context = new Context();
  if (!context.audioWorklet) { context.close(); return silent(); }
  const low = 2048, full = 4096;  // about 46 and 93 ms at 44.1 kHz
  const processor = [
    "class FrostfireMixer extends AudioWorkletProcessor {",
    "  constructor() {",
    "    super();",
    "    this.queue = []; this.offset = 0; this.queued = 0; this.asked = false;",
    "    this.port.onmessage = (e) => { this.queue.push(e.data); this.queued += e.data.length; this.asked = false; };",
    "    this.ask();",
    "  }",
    "  ask() { this.asked = true; this.port.postMessage(" + full + " - this.queued); }",
    "  process(inputs, outputs) {",
    "    const out = outputs[0][0];",
    "    let i = 0;",
    "    while (i < out.length && this.queue.length > 0) {",
    "      const head = this.queue[0];",
    "      const n = Math.min(out.length - i, head.length - this.offset);",
    "      out.set(head.subarray(this.offset, this.offset + n), i);",
    "      i += n; this.offset += n; this.queued -= n;",
    "      if (this.offset === head.length) { this.queue.shift(); this.offset = 0; }",
    "    }",
    "    out.fill(0, i);",
    "    if (!this.asked && this.queued < " + low + ") this.ask();",
    "    return true;",
    "  }",
    "}",
    "registerProcessor('frostfire-mixer', FrostfireMixer);"].join("\n");
  const a = { context, node: null, started: false, answered: 0 };
  // At a touch, a click or a key, and when the page shows again after the player started it.
  a.resume = () => {
    if (document.hidden) return;
    a.started = true;
    if (context.state !== "running") context.resume();
  };
  a.visibility = () => {
    if (document.hidden) context.suspend();
    else if (a.started) context.resume();
  };
  const url = URL.createObjectURL(new Blob([processor], { type: "application/javascript" }));
  context.audioWorklet.addModule(url).then(() => {
    URL.revokeObjectURL(url);
    if (Module.frostfireAudio !== a) return;  // closed meanwhile
    const node = new AudioWorkletNode(context, "frostfire-mixer", { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1] });
    node.port.onmessage = (e) => {
      if (!(e.data > 0)) return;
      const chunk = new Float32Array(e.data);  // one answer to one ask
      // Before the player's first touch (a browser that lets pages play sound unasked) the
      // answer is silence: the sounds are not made while the page loads.
      for (let at = 0; a.started && at < chunk.length; at += blockFrames) {
        const n = Math.min(chunk.length - at, blockFrames);
        _ff_audio_fill(device, block, n);
        chunk.set(HEAPF32.subarray(block >> 2, (block >> 2) + n), at);
      }
      node.port.postMessage(chunk, [chunk.buffer]);
      a.answered++;
    };
    node.connect(context.destination);
    a.node = node;
  }).catch((e) => console.warn("no sound: the audio worklet did not start (" + e.message + ")"));
  for (const type of ["touchstart", "touchend", "mousedown", "keydown"])
    window.addEventListener(type, a.resume, { capture: true });
  document.addEventListener("visibilitychange", a.visibility);
  Module.frostfireAudio = a;
  HEAP32[sampleRate >> 2] = context.sampleRate;
  return 1;
});

// How long making the sounds took, for the page's own checks.
EM_JS(void, ff_audio_made, (double ms), {
  if (Module.frostfireAudio) Module.frostfireAudio.soundsMadeMs = ms;
});

EM_JS(void, ff_audio_close, (), {
  const a = Module.frostfireAudio;
  if (!a) return;
  if (a.node) {
    a.node.port.onmessage = null;
    a.node.disconnect();
  }
  a.context.close();
  for (const type of ["touchstart", "touchend", "mousedown", "keydown"])
    window.removeEventListener(type, a.resume, { capture: true });
  document.removeEventListener("visibilitychange", a.visibility);
  Module.frostfireAudio = null;
});
// clang-format on

float block[kBlockFrames];

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void ff_audio_fill(void* device, float* out, int frames) {
  static_cast<WebAudioDevice*>(device)->Fill(out, frames);
}

std::unique_ptr<WebAudioDevice> WebAudioDevice::Open() {
  std::unique_ptr<WebAudioDevice> d(new WebAudioDevice());
  int sampleRate = 0;
  if (!ff_audio_open(d.get(), block, kBlockFrames, &sampleRate)) return nullptr;
  d->sampleRate_ = sampleRate;
  d->mixer_ = std::make_unique<SoundMixer>(sampleRate, nullptr);
  return d;
}

WebAudioDevice::~WebAudioDevice() { ff_audio_close(); }

void WebAudioDevice::Fill(float* out, int frames) {
  if (frames > kBlockFrames) frames = kBlockFrames;
  Prepare();
  mixer_->Mix(out, frames);
}

void WebAudioDevice::Prepare() {
  if (mixer_->hasBank()) return;
  const double start = emscripten_get_now();
  mixer_->SetBank(std::make_shared<SoundBank>(sampleRate_));
  ff_audio_made(emscripten_get_now() - start);
}

void WebAudioDevice::PlayEffect(const EffectPlay& play) { mixer_->PlayEffect(play); }
void WebAudioDevice::SetMusicPlaying(bool playing) { mixer_->SetMusicPlaying(playing); }
void WebAudioDevice::SetBusGain(AudioBus bus, float gain) { mixer_->SetBusGain(bus, gain); }
void WebAudioDevice::SetScene(const SoundScene& scene) { mixer_->SetScene(scene); }
