// BrowserAnalyticsCollector: emscripten_fetch POSTs; each request holds the shared state, so a
// reply that comes after the collector is gone finds it marked closed and is dropped.
#include "engine/browser/BrowserAnalyticsCollector.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "engine/Log.h"

// Sends each event as its own HTTP POST and keeps a tally of how the sends ended. Send turns an
// event away when too many are under way; otherwise it counts the event and gives a heap-allocated
// Request to the fetch. The browser later calls Finished, which moves that count to delivered or
// failed and frees the Request. The tally lives in State, owned jointly by the collector and its
// requests, so it lasts until the last of them is gone. The two static URL functions split an
// address in the same way, one to check it and one to shorten it for the log.
struct BrowserAnalyticsCollector::State {
  std::string url;
  std::string loggable;
  size_t inFlight = 0;
  size_t delivered = 0;
  size_t failed = 0;
  bool reported = false;  // the first failure of the run was logged
  bool closed = false;

  void Failed(const std::string& why) {
    ++failed;
    if (reported) return;
    reported = true;
    Log::Warning("Analytics collector {}: {}; events that cannot be delivered are dropped", loggable, why);
  }
};

namespace {

struct Request {
  std::shared_ptr<BrowserAnalyticsCollector::State> state;
  std::string body;  // must live until the fetch is done: the browser reads it from wasm memory
};

void Finished(emscripten_fetch_t* fetch) {
  auto* request = static_cast<Request*>(fetch->userData);
  // Read before the close, which frees the fetch and the status with it.
  const unsigned short status = fetch->status;
  emscripten_fetch_close(fetch);
  auto& s = *request->state;
  if (!s.closed) {
    --s.inFlight;
    if (status >= 200 && status < 300) ++s.delivered;
    else if (status == 0) s.Failed("no answer (no connection, or the collector does not allow this site)");
    else s.Failed("answered " + std::to_string(status));
  }
  // Ends the life of the body and, when the collector is gone and this was its last request, of
  // State too.
  delete request;
}

size_t SchemeEnd(const std::string& url) {
  for (const char* scheme : {"http://", "https://"})
    if (url.rfind(scheme, 0) == 0) return std::strlen(scheme);
  return 0;
}

}  // namespace

BrowserAnalyticsCollector::BrowserAnalyticsCollector(std::string url) : state_(std::make_shared<State>()) {
  // Must come before the move below, which takes the text out of url.
  state_->loggable = LoggableUrl(url);
  state_->url = std::move(url);
}

BrowserAnalyticsCollector::~BrowserAnalyticsCollector() { state_->closed = true; }

size_t BrowserAnalyticsCollector::inFlight() const { return state_->inFlight; }
size_t BrowserAnalyticsCollector::delivered() const { return state_->delivered; }
size_t BrowserAnalyticsCollector::failed() const { return state_->failed; }

void BrowserAnalyticsCollector::Send(const AnalyticsEvent& event) {
  // An event turned away here counts as failed but never entered inFlight, so nothing has to be
  // taken off later.
  if (state_->inFlight >= kMaxInFlight) {
    state_->Failed("too many events under way");
    return;
  }
  auto* request = new Request{state_, event.ToJson()};
  // Names and values alternate, and the null pointer ends the list.
  static const char* const headers[] = {"Content-Type", "application/json", nullptr};
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "POST");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.requestHeaders = headers;
  attr.requestData = request->body.data();
  attr.requestDataSize = request->body.size();
  attr.userData = request;
  attr.onsuccess = &Finished;
  attr.onerror = &Finished;
  // Counted before the fetch starts, so Finished has a count to take off whenever it runs.
  ++state_->inFlight;
  emscripten_fetch(&attr, state_->url.c_str());
}

std::string BrowserAnalyticsCollector::UrlProblem(const std::string& url) {
  if (url.empty()) return "the address is empty";
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7F) return "the address has a space or a character that is not plain ASCII";
  if (url[0] == '/') return url.size() > 1 && url[1] == '/' ? "the address has no scheme (http:// or https://)" : "";
  const size_t start = SchemeEnd(url);
  if (start == 0) return "the address is neither http:// nor https://, nor a path on this site";
  const size_t hostEnd = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, hostEnd == std::string::npos ? std::string::npos : hostEnd - start);
  const size_t at = authority.rfind('@');
  if (at != std::string::npos) authority = authority.substr(at + 1);
  if (authority.empty() || authority[0] == ':') return "the address has no host";
  return "";
}

std::string BrowserAnalyticsCollector::LoggableUrl(const std::string& url) {
  const size_t start = SchemeEnd(url);
  const size_t pathStart = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, pathStart == std::string::npos ? std::string::npos : pathStart - start);
  const size_t at = authority.rfind('@');
  if (at != std::string::npos) authority = authority.substr(at + 1);
  std::string path;
  if (pathStart != std::string::npos) {
    const size_t pathEnd = url.find_first_of("?#", pathStart);
    path = url.substr(pathStart, pathEnd == std::string::npos ? std::string::npos : pathEnd - pathStart);
  }
  return url.substr(0, start) + authority + path;
}
