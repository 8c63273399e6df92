// Log: lines written to the log file; a warning or an error is in the file as soon as it is
// logged, before the program ends (a kill would otherwise lose what led up to it).
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "support/TempFolder.h"

namespace {

TEST(Log, WarningsAndErrorsReachTheFileAtOnce) {
  TempFolder folder;
  const std::string file = (folder / "frostfire.log").string();
  Log::Configure(LogLevel::Error, file);
  Log::Warning("the first warning");
  EXPECT_NE(folder.Read("frostfire.log").find("[warning] the first warning"), std::string::npos);
  Log::Error("an error");
  EXPECT_NE(folder.Read("frostfire.log").find("[error] an error"), std::string::npos);
  Log::Configure(LogLevel::Info);  // the console alone again, as the tests run
}

}  // namespace
