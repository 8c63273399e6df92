/*
 * Hands each GET to one replaceable backend, at first a scripted one, and shares the request with
 * the caller.
 */
#include "engine/web/WebRequests.h"

#include "engine/web/ScriptedWebBackend.h"

WebRequests::WebRequests() : backend_(std::make_unique<ScriptedWebBackend>()) {}

std::shared_ptr<WebRequest> WebRequests::Get(std::string url) {
  auto request = std::make_shared<WebRequest>(std::move(url));
  backend_->Start(request);
  return request;
}

void WebRequests::Use(std::unique_ptr<WebBackend> backend) {
  // Null is ignored, so backend_ always has an object to call.
  if (backend) backend_ = std::move(backend);
}
