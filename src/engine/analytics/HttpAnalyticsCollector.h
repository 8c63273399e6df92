// The analytics service's optional network backend: each event POSTed as JSON (the same object
// as its line in analytics.jsonl) to a collector's address, through libcurl's multi interface.
// Sending only queues the request; Poll, once a frame, advances every request without waiting.
// A failed delivery (no connection, a timeout, an answer other than 2xx) is logged once for
// the run and the event is dropped: nothing is retried and the game never waits for it. The
// address is logged without its user, password and query, which may carry secrets.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/analytics/AnalyticsBackend.h"

class HttpAnalyticsCollector final : public AnalyticsBackend {
 public:
  // At most this many requests are under way; an event beyond them is dropped (a failure).
  static constexpr size_t kMaxInFlight = 64;

  // `url` must pass UrlProblem.
  explicit HttpAnalyticsCollector(std::string url);
  // Gives the requests still under way up to a second to finish (the program is closing).
  ~HttpAnalyticsCollector() override;
  HttpAnalyticsCollector(const HttpAnalyticsCollector&) = delete;
  HttpAnalyticsCollector& operator=(const HttpAnalyticsCollector&) = delete;

  void Send(const AnalyticsEvent& event) override;
  void Poll() override;

  size_t inFlight() const;
  size_t delivered() const;
  size_t failed() const;

  // Empty when `url` can be a collector's address (http or https, with a host); otherwise what
  // is wrong, in words that do not repeat the address.
  static std::string UrlProblem(const std::string& url);
  // The address as it may be logged: scheme, host, port and path.
  static std::string LoggableUrl(const std::string& url);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
