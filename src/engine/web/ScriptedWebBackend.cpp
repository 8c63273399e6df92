/*
 * Holds started requests and scripted answers in two queues and pairs them front to front on Poll,
 * until either runs out. Dropped requests leave first, so they use up no answer.
 */
#include "engine/web/ScriptedWebBackend.h"

#include <algorithm>

void ScriptedWebBackend::Start(std::shared_ptr<WebRequest> request) {
  if (!request) return;
  requested_.push_back(request->url());
  pending_.push_back(std::move(request));
}

void ScriptedWebBackend::Poll() {
  // A request whose caller let go of it is dropped unanswered.
  std::erase_if(pending_, [](const std::shared_ptr<WebRequest>& r) { return r.use_count() == 1; });
  while (!pending_.empty() && !answers_.empty()) {
    ScriptedAnswer answer = std::move(answers_.front());
    answers_.pop_front();
    // Both leave their queues before Finish is called.
    std::shared_ptr<WebRequest> request = std::move(pending_.front());
    pending_.erase(pending_.begin());
    request->Finish(answer.outcome, answer.status, std::move(answer.error), std::move(answer.headers));
  }
}
