// GET requests through libcurl's multi interface, on the network thread.
#include "engine/web/CurlWebBackend.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <curl/curl.h>

namespace {

constexpr size_t kMaxBodyBytes = 8u << 20;    // the body is not used; past this the request fails
constexpr size_t kMaxHeaderBytes = 64u << 10;
constexpr int kIdlePollMs = 1000;  // the thread's longest sleep; a new request or the close wakes it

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

// How one request ended, as the network thread hands it to the frame's thread.
struct Outcome {
  uint64_t id = 0;
  WebOutcome outcome = WebOutcome::ConnectionError;
  long status = 0;
  std::string error;
  std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace

struct CurlWebBackend::Impl {
  // One request on the network thread; only that thread touches it.
  struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    std::vector<std::pair<std::string, std::string>> headers;
    size_t headerBytes = 0;
    size_t bodyBytes = 0;
    std::string tooLarge;  // why the transfer was cut short, if it was
  };

  // The frame's thread: the requests under way, by id.
  std::map<uint64_t, std::shared_ptr<WebRequest>> pending;
  uint64_t nextId = 1;

  // Shared between the two threads, under `mutex`.
  std::mutex mutex;
  std::vector<std::pair<uint64_t, std::string>> toStart;  // id, address
  std::vector<uint64_t> toCancel;
  std::vector<Outcome> done;
  CURLM* multi = nullptr;  // set by the network thread once made; for waking it
  bool closing = false;
  bool started = false;  // from the second Poll on
  std::condition_variable wake;  // until started, and when libcurl could not make its multi handle

  // The frame's thread: Poll calls so far.
  int polls = 0;

  // The network thread's own.
  std::vector<std::unique_ptr<Transfer>> transfers;
  std::thread thread;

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

  // Wakes the network thread from its wait (callers hold `mutex`).
  void Wake() {
    if (multi) curl_multi_wakeup(multi);
  }

  void Report(Outcome outcome) {
    std::lock_guard lock(mutex);
    done.push_back(std::move(outcome));
  }

  void Remove(size_t index) {
    Transfer& t = *transfers[index];
    // The easy handle must leave the multi handle before it is cleaned up. Erasing the entry then
    // gives up the backend's share of the request.
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    transfers.erase(transfers.begin() + static_cast<long>(index));
  }

  void Begin(uint64_t id, const std::string& url) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) return Report({id, WebOutcome::ConnectionError, 0, "libcurl could not start a request", {}});
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A lookup still running when the request goes is not waited for (libcurl waits by default).
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 30000L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "frostfire");
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      return Report({id, WebOutcome::ConnectionError, 0, "libcurl could not queue the request", {}});
    }
    transfers.push_back(std::move(transfer));
  }

  void Finish(CURL* easy, CURLcode result) {
    auto it = std::find_if(transfers.begin(), transfers.end(), [&](const auto& t) { return t->easy == easy; });
    if (it == transfers.end()) return;
    Transfer& t = **it;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK)
      Report({t.id, WebOutcome::ConnectionError, status, t.tooLarge.empty() ? curl_easy_strerror(result) : t.tooLarge, {}});
    else
      Report({t.id, WebOutcome::Success, status, "", std::move(t.headers)});
    Remove(static_cast<size_t>(it - transfers.begin()));
  }

  // The network thread: takes what the frame's thread handed over, advances every transfer,
  // and sleeps until a socket, a timer or a new request needs it.
  void Run() {
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [&] { return started || closing; });
      if (closing) return;
    }
    GlobalInitOnce();
    CURLM* made = curl_multi_init();
    std::vector<std::pair<uint64_t, std::string>> starting;
    std::vector<uint64_t> cancelling;
    {
      std::lock_guard lock(mutex);
      multi = made;
    }
    while (true) {
      {
        std::lock_guard lock(mutex);
        if (closing) break;
        starting.swap(toStart);
        cancelling.swap(toCancel);
      }
      for (const auto& [id, url] : starting) {
        if (made) Begin(id, url);
        else Report({id, WebOutcome::ConnectionError, 0, "libcurl could not start", {}});
      }
      starting.clear();
      for (uint64_t id : cancelling)
        for (size_t i = transfers.size(); i-- > 0;)
          if (transfers[i]->id == id) Remove(i);
      cancelling.clear();
      if (!made) {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return closing || !toStart.empty(); });
        continue;
      }
      if (!transfers.empty()) {
        int running = 0;
        curl_multi_perform(made, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(made, &queued))
          if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
      }
      curl_multi_poll(made, nullptr, 0, kIdlePollMs, nullptr);
    }
    while (!transfers.empty()) Remove(transfers.size() - 1);
    if (made) curl_multi_cleanup(made);
  }
};

CurlWebBackend::CurlWebBackend() : impl_(std::make_unique<Impl>()) {
  impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
}

CurlWebBackend::~CurlWebBackend() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->closing = true;
    impl_->Wake();
  }
  impl_->wake.notify_all();
  impl_->thread.join();
}

void CurlWebBackend::Start(std::shared_ptr<WebRequest> request) {
  if (!request) return;
  const uint64_t id = impl_->nextId++;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->toStart.emplace_back(id, request->url());
    impl_->Wake();
  }
  impl_->wake.notify_all();
  impl_->pending.emplace(id, std::move(request));
}

void CurlWebBackend::Poll() {
  std::vector<Outcome> finished;
  std::vector<uint64_t> dropped;
  // A request whose caller let go of it is cancelled.
  for (auto it = impl_->pending.begin(); it != impl_->pending.end();) {
    if (it->second.use_count() == 1) {
      dropped.push_back(it->first);
      it = impl_->pending.erase(it);
    } else {
      ++it;
    }
  }
  // The network starts with the second frame: a window's first one is shown before libcurl and
  // its libraries load, which would otherwise wait on the loading of the window's own.
  if (++impl_->polls == 2) {
    {
      std::lock_guard lock(impl_->mutex);
      impl_->started = true;
    }
    impl_->wake.notify_all();
  }
  {
    std::lock_guard lock(impl_->mutex);
    finished.swap(impl_->done);
    if (!dropped.empty()) {
      impl_->toCancel.insert(impl_->toCancel.end(), dropped.begin(), dropped.end());
      impl_->Wake();
    }
  }
  for (Outcome& o : finished) {
    auto it = impl_->pending.find(o.id);
    if (it == impl_->pending.end()) continue;  // cancelled meanwhile
    it->second->Finish(o.outcome, o.status, std::move(o.error), std::move(o.headers));
    impl_->pending.erase(it);
  }
}

size_t CurlWebBackend::inFlight() const { return impl_->pending.size(); }
