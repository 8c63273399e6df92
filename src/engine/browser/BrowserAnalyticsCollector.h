// The analytics service's network backend in the browser: each event POSTed as JSON (its
// AnalyticsEvent::ToJson object) to a collector through the browser's fetch machinery
// (emscripten's fetch API), which never blocks a frame. As on the desktop: at most
// kMaxInFlight requests at a time, a failed delivery (no connection, an answer other than
// 2xx, a collector on another site that does not allow this one by CORS) is logged once for
// the run and the event is dropped, and the address is logged without user, password or query.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/analytics/AnalyticsBackend.h"

class BrowserAnalyticsCollector final : public AnalyticsBackend {
 public:
  static constexpr size_t kMaxInFlight = 64;

  // `url` must pass UrlProblem.
  explicit BrowserAnalyticsCollector(std::string url);
  // Requests still under way finish without this object (their outcome is dropped).
  ~BrowserAnalyticsCollector() override;
  BrowserAnalyticsCollector(const BrowserAnalyticsCollector&) = delete;
  BrowserAnalyticsCollector& operator=(const BrowserAnalyticsCollector&) = delete;

  void Send(const AnalyticsEvent& event) override;

  size_t inFlight() const;
  size_t delivered() const;
  size_t failed() const;

  // Empty when `url` can be a collector's address: http:// or https:// with a host, or a path
  // from the page's own site ("/collect"); otherwise what is wrong, without the address.
  static std::string UrlProblem(const std::string& url);
  // The address as it may be logged: scheme, host, port and path.
  static std::string LoggableUrl(const std::string& url);

  struct State;  // shared with the requests under way (BrowserAnalyticsCollector.cpp)

 private:
  std::shared_ptr<State> state_;
};
