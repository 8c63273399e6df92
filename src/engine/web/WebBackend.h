// WebBackend: what carries the engine's web requests. The libcurl backend is the program's; the
// scripted one answers from a list that a test writes. Start only queues; Poll, once a frame,
// advances what is under way and never waits.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/web/WebRequest.h"

class WebBackend {
 public:
  virtual ~WebBackend() = default;
  virtual void Start(std::shared_ptr<WebRequest> request) = 0;
  virtual void Poll() = 0;
  virtual size_t inFlight() const = 0;
};
