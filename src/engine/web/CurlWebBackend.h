// CurlWebBackend: the program's web requests, on libcurl's multi interface, run by a thread of
// its own: name lookups, connections and TLS handshakes (loading the certificates takes a while)
// never hold up a frame, nor the start. Start hands a GET to that thread; Poll, on the frame's
// thread, finishes the requests it has completed and cancels those whose caller let go. The
// thread goes to work at the second Poll (the second frame), so that libcurl, opened when first
// needed (CurlLibrary.cpp), loads after a window's first frame.
// Certificates and host names are always verified (there is no switch to turn that off); only
// http and https are spoken, redirects are not followed, and the body is read and thrown away
// (with a cap, so a huge or endless answer cannot hold a request open). A name lookup still
// under way when its request is cancelled or the backend closes is left to end by itself: a
// resolver that never answers cannot hold the game, nor its exit.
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
