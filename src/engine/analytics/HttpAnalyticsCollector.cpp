// POSTing events with libcurl's multi interface, polled from the frame loop.
#include "engine/analytics/HttpAnalyticsCollector.h"

#include <chrono>
#include <mutex>
#include <vector>

#include <curl/curl.h>

#include "engine/Log.h"

namespace {

// Runs libcurl's global set-up once per process, however many collectors exist and whichever
// thread comes first. Each entry point that may be the first to use libcurl calls it, the static
// address checks included.
void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The collector's answer is not read.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// One part of a parsed address, or "" when it has none.
std::string Part(CURLU* url, CURLUPart part) {
  // libcurl allocates the text and the caller owns it, so it is copied into a string before
  // curl_free releases it.
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return "";
  std::string out(text);
  curl_free(text);
  return out;
}

struct ParsedUrl {
  std::string scheme, host, port, path;
  bool ok = false;
};

// Splits an address with libcurl's own parser, so the checks here read it as the transfer will.
// `ok` stays false when the handle cannot be created or the text does not parse; the parts are
// then empty.
ParsedUrl Parse(const std::string& text) {
  ParsedUrl out;
  CURLU* url = curl_url();
  if (!url) return out;
  if (curl_url_set(url, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
    out.scheme = Part(url, CURLUPART_SCHEME);
    out.host = Part(url, CURLUPART_HOST);
    out.port = Part(url, CURLUPART_PORT);
    out.path = Part(url, CURLUPART_PATH);
    out.ok = true;
  }
  curl_url_cleanup(url);
  return out;
}

}  // namespace

// Owns the multi handle and the requests in flight. Request has no destructor that frees its
// libcurl handles, so each one must leave through Remove, or be freed by hand if it was never
// queued.
struct HttpAnalyticsCollector::Impl {
  struct Request {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // libcurl reads it in place until the request ends
  };

  std::string url;
  std::string loggableUrl;
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Request>> requests;
  size_t delivered = 0;
  size_t failed = 0;
  bool failureLogged = false;

  // Counts every lost event but logs only the first, so an unreachable collector does not fill the
  // log.
  void Failed(const std::string& why) {
    ++failed;
    if (failureLogged) return;
    failureLogged = true;
    Log::Warning("Analytics collector {}: an event was not delivered ({}). Undelivered events are dropped; "
                 "further failures of this run are not logged.",
                 loggableUrl, why);
  }

  // Settles one ended transfer. CURLE_OK only means that an answer arrived, so the status is
  // checked as well: 204 counts as delivered, 500 as failed. The status is read first because
  // Remove destroys the handle.
  void Finish(CURL* easy, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK) Failed(curl_easy_strerror(result));
    else if (status < 200 || status > 299) Failed("the collector answered HTTP " + std::to_string(status));
    else ++delivered;
    Remove(easy);
  }

  void Remove(CURL* easy) {
    for (auto it = requests.begin(); it != requests.end(); ++it) {
      if ((*it)->easy != easy) continue;
      // The handle leaves the multi before its cleanup, and the headers and body go only after it,
      // since the transfer points into both.
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
      curl_slist_free_all((*it)->headers);
      requests.erase(it);
      return;
    }
  }

  void Perform() {
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    // Finish takes the handle and result by value: removing the handle invalidates the message,
    // which is not touched again.
    while (CURLMsg* message = curl_multi_info_read(multi, &queued))
      if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
  }
};

HttpAnalyticsCollector::HttpAnalyticsCollector(std::string url) : impl_(std::make_unique<Impl>()) {
  GlobalInitOnce();
  // Taken before the move below empties `url`.
  impl_->loggableUrl = LoggableUrl(url);
  impl_->url = std::move(url);
  impl_->multi = curl_multi_init();
}

HttpAnalyticsCollector::~HttpAnalyticsCollector() {
  if (!impl_->multi) return;
  // Closing waits at most about one second for outstanding answers. Each poll sleeps up to 50 ms
  // and wakes early on network activity. Whatever remains is counted as failed and removed, so
  // that the multi handle is empty when it is cleaned up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!impl_->requests.empty() && std::chrono::steady_clock::now() < deadline) {
    impl_->Perform();
    if (!impl_->requests.empty()) curl_multi_poll(impl_->multi, nullptr, 0, 50, nullptr);
  }
  while (!impl_->requests.empty()) {
    impl_->Failed("the program closed before the collector answered");
    impl_->Remove(impl_->requests.back()->easy);
  }
  curl_multi_cleanup(impl_->multi);
}

// Queues the event and returns without waiting; the transfer advances in later Poll calls. An
// event that cannot be queued is counted through Failed and dropped.
void HttpAnalyticsCollector::Send(const AnalyticsEvent& event) {
  if (!impl_->multi) return impl_->Failed("libcurl could not start");
  if (impl_->requests.size() >= kMaxInFlight)
    return impl_->Failed("too many events waiting for the collector's answer");
  auto request = std::make_unique<Impl::Request>();
  // The body is filled before its pointer is handed to libcurl, which does not copy it. The
  // Request lives on the heap, so the address holds when the vector grows.
  request->body = event.ToJson();
  request->easy = curl_easy_init();
  if (!request->easy) return impl_->Failed("libcurl could not start a request");
  request->headers = curl_slist_append(nullptr, "Content-Type: application/json");
  CURL* easy = request->easy;
  curl_easy_setopt(easy, CURLOPT_URL, impl_->url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A name lookup still running when the request goes is not waited for (libcurl waits by default).
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request->headers);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->body.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request->body.size()));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
  // Covers the whole request, connecting included, so a silent collector gives its place in the
  // queue back after ten seconds.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 10000L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "frostfire");
  // The request is not in the list yet, so Remove would not find it; its handles are freed here.
  if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    curl_slist_free_all(request->headers);
    return impl_->Failed("libcurl could not queue the request");
  }
  impl_->requests.push_back(std::move(request));
}

void HttpAnalyticsCollector::Poll() {
  if (impl_->multi && !impl_->requests.empty()) impl_->Perform();
}

size_t HttpAnalyticsCollector::inFlight() const { return impl_->requests.size(); }
size_t HttpAnalyticsCollector::delivered() const { return impl_->delivered; }
size_t HttpAnalyticsCollector::failed() const { return impl_->failed; }

// Returns an empty string for a usable address, otherwise the text of the problem. The messages do
// not repeat the address itself.
std::string HttpAnalyticsCollector::UrlProblem(const std::string& url) {
  // NOTE: libcurl reads the address up to a NUL byte; what follows one would pass unchecked.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7F) return "expected an http:// or https:// address, found one holding a control character";
  GlobalInitOnce();
  ParsedUrl parsed = Parse(url);
  if (!parsed.ok || (parsed.scheme != "http" && parsed.scheme != "https") || parsed.host.empty())
    return "expected an http:// or https:// address with a host, such as http://127.0.0.1:8080/events";
  return "";
}

// Rebuilds the address from scheme, host, port and path alone, so a user name, password or query
// string in it never reaches the log.
std::string HttpAnalyticsCollector::LoggableUrl(const std::string& url) {
  GlobalInitOnce();
  ParsedUrl parsed = Parse(url);
  if (!parsed.ok) return "(an unreadable address)";
  std::string out = parsed.scheme + "://" + parsed.host;
  if (!parsed.port.empty()) out += ":" + parsed.port;
  return out + parsed.path;
}
