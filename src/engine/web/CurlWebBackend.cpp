// GET requests through libcurl's multi interface, advanced once a frame.
#include "engine/web/CurlWebBackend.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <curl/curl.h>

namespace {

constexpr size_t kMaxBodyBytes = 8u << 20;    // the body is not used; past this the request fails
constexpr size_t kMaxHeaderBytes = 64u << 10;

// libcurl's global set-up has to come before its other calls, and the flag keeps it to one run
// however many backends are built.
void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Header lines arrive with their line ending, which is cut here too. Text made of blanks alone
// gives an empty string.
std::string Trim(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return "";
  size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

struct CurlWebBackend::Impl {
  // One request under way. libcurl holds a raw pointer to it as callback data, so it lives behind
  // a unique_ptr and keeps its address when the vector grows.
  struct Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    std::vector<std::pair<std::string, std::string>> headers;
    size_t headerBytes = 0;
    size_t bodyBytes = 0;
    std::string tooLarge;  // why the transfer was cut short, if it was
  };

  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;

  // libcurl passes one header line per call, without a terminating null. Returning a count other
  // than the one received makes it abort the transfer.
  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // This total runs over all responses of the transfer; a new status line clears the headers but
    // not the count.
    t->headerBytes += bytes;
    if (t->headerBytes > kMaxHeaderBytes) {
      t->tooLarge = "the answer's headers are larger than 64 KiB";
      return 0;
    }
    std::string_view line(data, bytes);
    // A status line starts the headers of a (further) response: keep only the last one's.
    if (line.rfind("HTTP/", 0) == 0) {
      t->headers.clear();
      return bytes;
    }
    size_t colon = line.find(':');
    // Splitting at the first colon keeps the colons of a time inside the value. The blank line
    // that ends the headers has no colon and is skipped.
    if (colon != std::string_view::npos && colon > 0)
      t->headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    return bytes;
  }

  // Only counts the bytes. Exactly 8 MiB still passes; one byte more returns 0, which libcurl
  // treats as a write error.
  static size_t OnBody(char*, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->bodyBytes += size * count;
    if (t->bodyBytes > kMaxBodyBytes) {
      t->tooLarge = "the answer's body is larger than 8 MiB";
      return 0;
    }
    return size * count;
  }

  void Remove(size_t index) {
    Transfer& t = *transfers[index];
    // The easy handle must leave the multi handle before it is cleaned up. Erasing the entry then
    // gives up the backend's share of the request.
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    transfers.erase(transfers.begin() + static_cast<long>(index));
  }

  void Finish(CURL* easy, CURLcode result) {
    auto it = std::find_if(transfers.begin(), transfers.end(), [&](const auto& t) { return t->easy == easy; });
    if (it == transfers.end()) return;
    Transfer& t = **it;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK) {
      // After a callback stops a transfer libcurl reports only a general write error, so the
      // recorded reason takes its place.
      std::string error = t.tooLarge.empty() ? curl_easy_strerror(result) : t.tooLarge;
      t.request->Finish(WebOutcome::ConnectionError, status, std::move(error));
    } else {
      // An answer such as 404 also arrives here, since libcurl counts it as a completed transfer;
      // WebRequest::Finish turns it into a protocol error.
      t.request->Finish(WebOutcome::Success, status, "", std::move(t.headers));
    }
    // This must come last: it destroys the transfer that t refers to.
    Remove(static_cast<size_t>(it - transfers.begin()));
  }
};

CurlWebBackend::CurlWebBackend() : impl_(std::make_unique<Impl>()) {
  GlobalInitOnce();
  impl_->multi = curl_multi_init();
}

// Requests still under way are removed without Finish, so they stay Pending for a caller that
// holds them. The easy handles go before the multi handle they belong to.
CurlWebBackend::~CurlWebBackend() {
  while (!impl_->transfers.empty()) impl_->Remove(impl_->transfers.size() - 1);
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void CurlWebBackend::Start(std::shared_ptr<WebRequest> request) {
  if (!request) return;
  if (!impl_->multi) return request->Finish(WebOutcome::ConnectionError, 0, "libcurl could not start");
  auto transfer = std::make_unique<Impl::Transfer>();
  // Copied, not moved, because the URL and the failure paths below still need request. After
  // return the transfer's copy is the backend's only one, which the use count test in Poll relies
  // on.
  transfer->request = request;
  transfer->easy = curl_easy_init();
  if (!transfer->easy) return request->Finish(WebOutcome::ConnectionError, 0, "libcurl could not start a request");
  CURL* easy = transfer->easy;
  curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Keeps libcurl from using signals for its timeouts, as they would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // A redirect therefore ends as a success with its 3xx status and its own headers.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
  // This limit covers the whole transfer, including the up to 10 seconds allowed for connecting.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 30000L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "frostfire");
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    return request->Finish(WebOutcome::ConnectionError, 0, "libcurl could not queue the request");
  }
  impl_->transfers.push_back(std::move(transfer));
}

// Dropped requests are removed before libcurl runs, and from the back, so a removal does not shift
// the indices still to be visited.
void CurlWebBackend::Poll() {
  if (!impl_->multi) return;
  // A request whose caller let go of it is cancelled.
  for (size_t i = impl_->transfers.size(); i-- > 0;)
    if (impl_->transfers[i]->request.use_count() == 1) impl_->Remove(i);
  if (impl_->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int queued = 0;
  // A message is no longer valid once its handle is removed, so its handle and result are passed
  // by value before Finish removes the transfer.
  while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued))
    if (message->msg == CURLMSG_DONE) impl_->Finish(message->easy_handle, message->data.result);
}

size_t CurlWebBackend::inFlight() const { return impl_->transfers.size(); }
