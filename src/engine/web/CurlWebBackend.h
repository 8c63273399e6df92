// CurlWebBackend: the program's web requests, on libcurl's multi interface. Start queues a GET;
// Poll runs one non-blocking curl_multi_perform and finishes what has completed. Certificates
// and host names are always verified (there is no switch to turn that off); only http and
// https are spoken, redirects are not followed, and the body is read and thrown away (with a
// cap, so a huge or endless answer cannot hold a request open).
#pragma once

#include <memory>

#include "engine/web/WebBackend.h"

class CurlWebBackend final : public WebBackend {
 public:
  CurlWebBackend();
  ~CurlWebBackend() override;
  CurlWebBackend(const CurlWebBackend&) = delete;
  CurlWebBackend& operator=(const CurlWebBackend&) = delete;

  void Start(std::shared_ptr<WebRequest> request) override;
  void Poll() override;
  size_t inFlight() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
