// GET requests through emscripten's fetch; the browser's callbacks only mark a transfer as
// ended, and Poll hands the outcome to its request.
#include "engine/browser/FetchWebBackend.h"

#include <emscripten/fetch.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr uint64_t kMaxBodyBytes = 8u << 20;  // the body is not used; past this the request fails
constexpr unsigned long kTimeoutMs = 30000;

std::string Trim(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return "";
  size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(begin, end - begin + 1));
}

bool SpokenScheme(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

struct FetchWebBackend::Transfer {
  std::shared_ptr<WebRequest> request;
  emscripten_fetch_t* fetch = nullptr;
  bool ended = false;
  bool tooLarge = false;

  static void OnEnd(emscripten_fetch_t* fetch) { static_cast<Transfer*>(fetch->userData)->ended = true; }
  static void OnProgress(emscripten_fetch_t* fetch) {
    if (fetch->totalBytes > kMaxBodyBytes || fetch->dataOffset + fetch->numBytes > kMaxBodyBytes)
      static_cast<Transfer*>(fetch->userData)->tooLarge = true;
  }

  // The response's headers, one "name: value" a line as the browser gives them.
  std::vector<std::pair<std::string, std::string>> Headers() const {
    std::vector<std::pair<std::string, std::string>> out;
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return out;
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    text.resize(length);
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string_view line(text.data() + at, end - at);
      size_t colon = line.find(':');
      if (colon != std::string_view::npos && colon > 0) out.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
      at = end + 1;
    }
    return out;
  }
};

FetchWebBackend::FetchWebBackend() = default;

FetchWebBackend::~FetchWebBackend() {
  for (auto& t : transfers_) emscripten_fetch_close(t->fetch);  // cancels what is still under way
}

void FetchWebBackend::Start(std::shared_ptr<WebRequest> request) {
  if (!request) return;
  if (!SpokenScheme(request->url()))
    return request->Finish(WebOutcome::ConnectionError, 0, "only http and https addresses are asked for: \"" +
                                                               request->url().substr(0, 64) + "\"");
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
  // NOTE: REPLACE goes straight to the network; without it, fetch looks in its IndexedDB cache first.
  attr.attributes = EMSCRIPTEN_FETCH_REPLACE;
  attr.timeoutMSecs = kTimeoutMs;
  attr.userData = transfer.get();
  attr.onsuccess = &Transfer::OnEnd;
  attr.onerror = &Transfer::OnEnd;
  attr.onprogress = &Transfer::OnProgress;
  transfer->fetch = emscripten_fetch(&attr, request->url().c_str());
  if (!transfer->fetch) return request->Finish(WebOutcome::ConnectionError, 0, "the browser could not start the request");
  transfers_.push_back(std::move(transfer));
}

void FetchWebBackend::Poll() {
  for (size_t i = transfers_.size(); i-- > 0;) {
    Transfer& t = *transfers_[i];
    // A request whose caller let go of it is cancelled; one that ended or grew too large is finished.
    const bool dropped = t.request.use_count() == 1;
    if (!dropped && !t.ended && !t.tooLarge) continue;
    if (!dropped) {
      const long status = t.fetch->status;
      if (t.tooLarge)
        t.request->Finish(WebOutcome::ConnectionError, status, "the answer's body is larger than 8 MiB");
      else if (status == 0)
        // The browser tells no more than this: no answer, or one the page may not read.
        t.request->Finish(WebOutcome::ConnectionError, 0,
                          "no answer that the page may read (no connection, a timeout, or another origin that does "
                          "not allow this page)");
      else
        t.request->Finish(WebOutcome::Success, status, "", t.Headers());
    }
    emscripten_fetch_close(t.fetch);
    transfers_.erase(transfers_.begin() + static_cast<long>(i));
  }
}
