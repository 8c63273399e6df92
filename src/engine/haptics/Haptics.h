// Haptics: the device's vibration as game code sees it: one pulse of a kind at a time. Reach it
// as engine.System<Haptics>(). What is felt is a backend: the window's SDL rumble where a device
// offers it, nothing otherwise (NoHaptics, the default), or RecordingHaptics in tests.
#pragma once

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/haptics/HapticKind.h"

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  // One pulse; never throws, never blocks the frame. HapticKind::None never reaches a backend.
  virtual void Play(HapticKind kind) = 0;
};

// No vibration: headless runs and devices without a motor.
class NoHaptics final : public HapticsBackend {
 public:
  void Play(HapticKind) override {}
};

// Keeps every pulse played, in order (for tests).
class RecordingHaptics final : public HapticsBackend {
 public:
  void Play(HapticKind kind) override { played_.push_back(kind); }
  const std::vector<HapticKind>& played() const { return played_; }
  void Clear() { played_.clear(); }

 private:
  std::vector<HapticKind> played_;
};

class Haptics final : public EngineSystem {
 public:
  Haptics() : backend_(std::make_unique<NoHaptics>()) {}

  // One pulse of `kind`; None plays nothing.
  void Play(HapticKind kind);

  // Replaces the backend; returns it.
  template <class B>
  B& Use(std::unique_ptr<B> backend) {
    B& used = *backend;
    backend_ = std::move(backend);
    return used;
  }
  // The backend if it is a B, else null.
  template <class B>
  B* Find() const {
    return dynamic_cast<B*>(backend_.get());
  }

 private:
  std::unique_ptr<HapticsBackend> backend_;
};
