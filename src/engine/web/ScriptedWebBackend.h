// ScriptedWebBackend: the test backend of the web requests. A test scripts the answers; each
// request takes the next one at the first Poll after it started (a request with no answer left
// waits for one). It keeps the address of every request it was given.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/web/WebBackend.h"

struct ScriptedAnswer {
  WebOutcome outcome = WebOutcome::Success;
  long status = 200;
  std::string error;
  std::vector<std::pair<std::string, std::string>> headers;
};

class ScriptedWebBackend final : public WebBackend {
 public:
  void Answer(ScriptedAnswer answer) { answers_.push_back(std::move(answer)); }
  // A 200 answer with this "Date" header.
  void AnswerDate(const std::string& httpDate) { Answer({WebOutcome::Success, 200, "", {{"Date", httpDate}}}); }
  void Refuse(const std::string& error = "Couldn't connect to server") {
    Answer({WebOutcome::ConnectionError, 0, error, {}});
  }

  void Start(std::shared_ptr<WebRequest> request) override;
  void Poll() override;
  size_t inFlight() const override { return pending_.size(); }

  const std::vector<std::string>& requested() const { return requested_; }
  size_t answersLeft() const { return answers_.size(); }

 private:
  std::deque<ScriptedAnswer> answers_;
  std::vector<std::shared_ptr<WebRequest>> pending_;
  std::vector<std::string> requested_;
};
