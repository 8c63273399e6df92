// BrowserAnalyticsCollector's addresses: which can be a collector's, and how one is logged.
// (Its deliveries are the browser's fetch; the page test sees them.)
#include <gtest/gtest.h>

#include <string>

#include "engine/browser/BrowserAnalyticsCollector.h"

namespace {

TEST(BrowserAnalyticsCollector, AcceptsHttpAddressesAndPathsOfThePageSite) {
  struct Case {
    const char* url;
    const char* problem;  // empty: accepted
  };
  const Case cases[] = {
      {"https://collector.example/events", ""},
      {"http://127.0.0.1:8080/", ""},
      {"/collect", ""},
      {"https://user:secret@collector.example/e?key=1", ""},
      {"", "the address is empty"},
      {"ftp://collector.example/", "neither http:// nor https://"},
      {"collector.example/events", "neither http:// nor https://"},
      {"//collector.example/events", "no scheme"},
      {"https:///events", "no host"},
      {"https://:80/events", "no host"},
      {"https://collector.example/a b", "a space"},
      {"https://collector.example/\xC3\xA9", "not plain ASCII"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string problem = BrowserAnalyticsCollector::UrlProblem(c.url);
    if (*c.problem == 0) EXPECT_EQ(problem, "");
    else EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

TEST(BrowserAnalyticsCollector, LogsAnAddressWithoutItsSecrets) {
  EXPECT_EQ(BrowserAnalyticsCollector::LoggableUrl("https://user:secret@collector.example:8443/e/v1?key=abc#x"),
            "https://collector.example:8443/e/v1");
  EXPECT_EQ(BrowserAnalyticsCollector::LoggableUrl("/collect?token=1"), "/collect");
}

}  // namespace
