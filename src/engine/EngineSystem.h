// EngineSystem: the base of the engine's systems, apart from Engine.h so that a system's header
// (input, screen, physics...) does not bring the whole frame loop into every file that names it.
#pragma once

class Engine;

// A part of the engine that takes part in the frame (physics, input, tweens, the renderer).
// Created on first use by Engine::System<T>(); systems run in ascending kFrameOrder (declare
// `static constexpr int kFrameOrder = N;`, default 0), then in creation order.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void Animate() {}
  virtual void EndFrame() {}
};
