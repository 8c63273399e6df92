// WebAudioDevice: an AudioContext with a ScriptProcessorNode that calls back into the mixer.
#include "engine/browser/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include "engine/audio/SoundSynth.h"

namespace {

constexpr int kBlockFrames = 2048;  // about 46 ms at 44.1 kHz: no gaps on a slow phone

// clang-format off
// Starts the context and its processor; 0 when there is no Web Audio. The processor reads
// `block` samples from wasm memory after calling fill(device, block, frames).
EM_JS(int, ff_audio_open, (void* device, float* block, int frames, int* sampleRate), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  const context = new Context();
  const node = context.createScriptProcessor(frames, 0, 1);
  node.onaudioprocess = (e) => {
    const out = e.outputBuffer.getChannelData(0);
    _ff_audio_fill(device, block, out.length);
    out.set(HEAPF32.subarray(block >> 2, (block >> 2) + out.length));
  };
  node.connect(context.destination);
  const resume = () => { if (context.state !== "running") context.resume(); };
  for (const type of ["touchstart", "touchend", "mousedown", "keydown"])
    window.addEventListener(type, resume, {capture: true});
  Module.frostfireAudio = {context, node, resume};
  HEAP32[sampleRate >> 2] = context.sampleRate;
  return 1;
});

EM_JS(void, ff_audio_close, (), {
  const a = Module.frostfireAudio;
  if (!a) return;
  a.node.onaudioprocess = null;
  a.node.disconnect();
  a.context.close();
  for (const type of ["touchstart", "touchend", "mousedown", "keydown"])
    window.removeEventListener(type, a.resume, {capture: true});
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
  // NOTE: the first block is asked for from the browser's event loop, after this returns.
  d->mixer_ = std::make_unique<SoundMixer>(sampleRate);
  return d;
}

WebAudioDevice::~WebAudioDevice() { ff_audio_close(); }

void WebAudioDevice::Fill(float* out, int frames) {
  if (frames > kBlockFrames) frames = kBlockFrames;
  mixer_->Mix(out, frames);
}

void WebAudioDevice::PlayEffect(SoundEffect effect) { mixer_->PlayEffect(effect); }
void WebAudioDevice::SetMusicPlaying(bool playing) { mixer_->SetMusicPlaying(playing); }
void WebAudioDevice::SetBusGain(AudioBus bus, float gain) { mixer_->SetBusGain(bus, gain); }
