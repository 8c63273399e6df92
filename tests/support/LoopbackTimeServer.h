// LoopbackTimeServer: an HTTP server on a free 127.0.0.1 port, started by the test, that
// answers every GET with the next status of its script (the last one repeats) and, on a 2xx
// answer, the "Date" header it is given. It counts the requests. Stands in for the web server
// of the network clock. Needs cpp-httplib (check __has_include(<httplib.h>) before including).
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackTimeServer {
 public:
  explicit LoopbackTimeServer(std::string date, std::vector<int> statuses = {200})
      : date_(std::move(date)), statuses_(std::move(statuses)) {
    server_.Get("/", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      const size_t n = requests_++;
      response.status = statuses_.empty() ? 200 : statuses_[std::min(n, statuses_.size() - 1)];
      if (response.status >= 200 && response.status < 300 && !date_.empty()) response.set_header("Date", date_);
      response.set_content("frostfire test page", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackTimeServer() { Stop(); }
  LoopbackTimeServer(const LoopbackTimeServer&) = delete;
  LoopbackTimeServer& operator=(const LoopbackTimeServer&) = delete;

  // Stops listening: the port then refuses connections.
  void Stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }

  int port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  size_t requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::string date_;
  std::vector<int> statuses_;
  size_t requests_ = 0;
  int port_ = 0;
};
