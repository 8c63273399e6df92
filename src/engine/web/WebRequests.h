// WebRequests: the engine's web request service, `engine.System<WebRequests>()`. Get starts a
// GET and returns at once; the backend is polled at the start of every frame, so a routine can
// wait for `request->isDone()` without ever blocking a frame. Until the program installs its
// libcurl backend with Use, requests go to a scripted backend with nothing scripted: they stay
// pending, and nothing leaves the machine.
#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/web/WebBackend.h"

class WebRequests : public EngineSystem {
 public:
  WebRequests();

  std::shared_ptr<WebRequest> Get(std::string url);
  void Use(std::unique_ptr<WebBackend> backend);
  WebBackend& backend() { return *backend_; }
  // The backend as its class, or null when another one is installed.
  template <class T>
  T* Find() {
    return dynamic_cast<T*>(backend_.get());
  }

  void BeginFrame() override { backend_->Poll(); }

 private:
  std::unique_ptr<WebBackend> backend_;
};
