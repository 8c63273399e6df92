// FetchWebBackend: the web build's web requests, on emscripten's fetch (the browser's
// XMLHttpRequest). Start opens a GET; the browser carries it between frames, and Poll, once a
// frame, finishes what has completed, so a request never waits inside a frame. Only http and
// https are asked for, the body is not kept (with a cap on its size), and the browser's own rules
// apply: a server of another origin must allow the page to read its answer and its headers
// (Access-Control-Allow-Origin, Access-Control-Expose-Headers: Date); the page's own origin may.
#pragma once

#include <memory>
#include <vector>

#include "engine/web/WebBackend.h"

class FetchWebBackend final : public WebBackend {
 public:
  FetchWebBackend();
  ~FetchWebBackend() override;
  FetchWebBackend(const FetchWebBackend&) = delete;
  FetchWebBackend& operator=(const FetchWebBackend&) = delete;

  void Start(std::shared_ptr<WebRequest> request) override;
  void Poll() override;
  size_t inFlight() const override { return transfers_.size(); }

 private:
  struct Transfer;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};
