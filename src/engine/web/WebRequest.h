// WebRequest: one HTTP GET as the game sees it: the address, and once it has finished, how it
// ended, the status, the error text and the response headers. The caller and the backend share
// it; a caller that lets go of its request before it finishes drops it (the backend cancels).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class WebOutcome {
  Pending,          // still under way
  Success,          // an answer arrived with a status below 400
  ConnectionError,  // no answer: no connection, a refused or failed TLS handshake, a timeout
  ProtocolError,    // an answer with an error status (400 and up)
};

class WebRequest {
 public:
  explicit WebRequest(std::string url) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }
  bool isDone() const { return outcome_ != WebOutcome::Pending; }
  WebOutcome outcome() const { return outcome_; }
  long status() const { return status_; }
  // What went wrong, for the log; empty on success.
  const std::string& error() const { return error_; }
  const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
  // The value of the first response header of that name (names compare without case), or null.
  const std::string* GetResponseHeader(std::string_view name) const;

  // Backends: the end of the request. A status of 400 and up makes a success a protocol error.
  void Finish(WebOutcome outcome, long status, std::string error,
              std::vector<std::pair<std::string, std::string>> headers = {});

 private:
  std::string url_;
  WebOutcome outcome_ = WebOutcome::Pending;
  long status_ = 0;
  std::string error_;
  std::vector<std::pair<std::string, std::string>> headers_;
};
