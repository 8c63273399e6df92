// Keeps every frostfire program a test starts off the real network: unless the test run says
// otherwise, FROSTFIRE_TIME_URL points the network clock at a closed loopback port, so a
// program run without --time-url retries quietly instead of asking a public web server.
#include <cstdlib>

namespace {

const bool kOffline = [] {
  // Port 9 (discard) on the loopback address: nothing answers HTTP there.
  setenv("FROSTFIRE_TIME_URL", "http://127.0.0.1:9/", /*overwrite=*/0);
  return true;
}();

}  // namespace
