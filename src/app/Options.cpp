/*
 * Turns the command line and two environment variables into one AppOptions, or into an exit code
 * when the program should stop at once. ParseOptions declares the options to CLI11, which checks
 * single values through the validators here and stores them in the result or in local strings.
 * What needs more than one value or a check from another folder follows the parse: the window
 * size, the addresses, the access code and the options that need or exclude each other. The first
 * problem found ends the work with a message on standard error and exit code 2, while a request
 * for help gives 0 without options.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/Paths.h"
#include "devtools/CheatAccess.h"
#include "engine/analytics/HttpAnalyticsCollector.h"

namespace {

// The text of a value for a message: what was typed, or "nothing".
std::string Shown(const std::string& text) { return text.empty() ? "nothing" : "\"" + text + "\""; }

// A whole number in decimal digits within [min, max]. CLI11's own conversion takes hex and octal
// and saturates values beyond the type's range, which would turn a typo into an endless run.
CLI::Validator WholeNumber(int64_t min, int64_t max, const std::string& what) {
  // CLI11 takes an empty string from a validator as accepted and anything else as the error text.
  // The lambda captures by copy because it is run during the parse, long after this call and its
  // arguments are gone.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        int64_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it cannot use, so the whole text must have been
        // consumed: "12x" stops at the x, and "0x10" reads as 0 and stops there too. A number too
        // large for int64_t sets `ec` instead of being clamped.
        if (ec == std::errc() && end == text.data() + text.size() && value >= min && value <= max) return "";
        return "expected " + what + ", a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
               ", found " + Shown(text);
      },
      "", "WholeNumber");
}

// A finite number within [min, max]; NaN and the infinities are refused (a range check alone
// lets NaN through, as every comparison with it is false).
CLI::Validator FiniteNumber(double min, double max, const std::string& what) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double value = 0.0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars also reads "inf" and "nan" as numbers without an error, which is why isfinite
        // is asked as well. An exponent such as "1e-3" is accepted.
        if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) && value >= min &&
            value <= max)
          return "";
        return "expected " + what + " from " + fmt::format("{}", min) + " to " + fmt::format("{}", max) + ", found " +
               Shown(text);
      },
      "", "FiniteNumber");
}

// Every option that takes a value needs one: an empty value would silently mean the default.
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "expected a value, found nothing" : ""; }, "",
    "NotEmpty");

}  // namespace

// The order matters: all options are declared, then the common check is attached, then the
// arguments are parsed, and only then are values compared with each other. CLI11 keeps references
// to `o` and to the local strings, so these must stay alive until parse() has returned.
ParsedOptions ParseOptions(int argc, char** argv) {
  AppOptions o;
  CLI::App app{"Frostfire: survive the winter, keep the fires burning."};
  app.add_flag("--headless", o.headless, "Run without a window, as fast as possible, on a fixed frame time");
  // The lower limit of 0 keeps the default of -1, which means running until quit, from being
  // typed: leaving the option out is the way to ask for it.
  app.add_option("--frames", o.frames, "Stop after this many frames")
      ->check(WholeNumber(0, std::numeric_limits<int64_t>::max(), "a number of frames"));
  app.add_option("--dt", o.dt, "Fixed frame time of a headless run, in seconds (0.0001 to 1)")
      ->check(FiniteNumber(1e-4, 1.0, "a frame time in seconds"));
  // The upper limit is that of the uint32_t field, so an accepted seed fits it without being cut:
  // 4294967295 passes and 4294967296 is refused.
  app.add_option("--seed", o.seed, "Seed of the game's random source")
      ->check(WholeNumber(0, std::numeric_limits<uint32_t>::max(), "a seed"));
  // Paths are read into strings first and become paths after the checks. An empty string later on
  // means that the option was not given, since an empty value is refused below.
  std::string dataDir, contentDir;
  app.add_option("--data-dir", dataDir, "Folder of the save store and logs (default: the user's data folder)");
  app.add_option("--content", contentDir, "Folder of the game's content (default: the installed content)");
  app.add_flag("--dump-save", o.dumpSave, "Print the stored player record and every other stored key, then exit");
  app.add_option("--prepare-level", o.prepareLevel,
                 "Authoring: fill the lists of content/levels/NAME.json (nodes, scenery) and rewrite it "
                 "(deterministic for a --seed)");
  std::string screenshot, record, size;
  app.add_option("--screenshot", screenshot, "Write the last frame drawn to this PNG file (with --frames N: frame N)");
  std::string uiDump;
  app.add_option("--ui-dump", uiDump,
                 "At the end of the run (also headless, with --size), write every drawn UI element as JSON: "
                 "path, group, layer, draw order, rectangle in pixels from the top left, text");
  app.add_flag("--stats", o.stats, "At exit, print the frame count, median and 95th-percentile frame times and fps");
  app.add_option("--record", record,
                 "Write the session's input events to this file, one a line; the run then uses the fixed "
                 "--dt frame time, so that --replay gives the same game");
  std::string replay;
  app.add_option("--replay", replay,
                 "Feed the input events of this file (the --record format) to the run, as if they came "
                 "from the mouse and keys; without --frames it runs to the last event");
  app.add_flag("--autoplay", o.autoplay,
               "Let the bot play: it follows the tutorial through the same pointer input a person uses "
               "(headless it stops when the tutorial ends or after --autoplay-minutes)");
  app.add_option("--autoplay-minutes", o.autoplayMinutes,
                 "Simulated minutes after which a headless bot run gives up (0.1 to 1000, default 150)")
      ->check(FiniteNumber(0.1, 1000.0, "a number of minutes"));
  std::string report, reportPlot;
  app.add_option("--report", report,
                 "With --autoplay: write JSON with the simulated time at which each tutorial step ended and "
                 "the resource, money and campfire-level curves sampled every simulated second");
  app.add_option("--report-plot", reportPlot, "With --autoplay: draw the report's curves and step ends as an SVG file");
  app.add_option("--size", size, "Window size in points, WxH, and the screen of a headless run (default 540x960)");
  app.add_option("--analytics-url", o.analyticsUrl,
                 "Also POST each analytics event as JSON to this http:// or https:// address (default: none; "
                 "events always go to analytics.jsonl in the data folder)");
  app.add_option("--time-url", o.timeUrl,
                 "Web server whose \"date\" header sets the network clock of the daily reward and quests, an "
                 "http:// or https:// address (default: the data folder's settings.json, else https://example.com/; "
                 "certificates are always verified)");
  app.add_option("--cheat-code", o.cheatCode,
                 "Access code of the developer panel, 4 digits (default: the data folder's settings.json, else "
                 "the built-in code)");
  app.footer(
      "Environment: FROSTFIRE_ANALYTICS_KEY, the API key of the further analytics service (default: none); "
      "FROSTFIRE_TIME_URL, the network clock's web server when --time-url is not given.\n"
      "Settings file: settings.json in the data folder, a JSON object such as {\"time-url\": \"https://example.com/\", \"cheat-code\": \"1234\"}.");
  // Must come after the last add_option, as an option declared later would miss the check. Flags
  // have a type size of 0 and take no value, so they are passed over.
  for (CLI::Option* option : app.get_options())
    if (option->get_type_size() != 0) option->check(kNotEmpty);
  // NOTE: CLI11 takes "--name=" with nothing after the "=" as "--name" alone, and then the next
  // argument as its value.
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // After a bare "--" CLI11 reads no more option names, so a trailing "=" there has no such
    // effect.
    if (argument == "--") break;
    if (argument.size() > 3 && argument.rfind("--", 0) == 0 && argument.find('=') == argument.size() - 1) {
      std::cerr << "frostfire: " << argument.substr(0, argument.size() - 1) << ": expected a value after \"=\", found "
                << Shown("") << " (see --help)\n";
      return {std::nullopt, 2};
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    std::cerr << "frostfire: " << e.what() << " (see --help)\n";
    return {std::nullopt, 2};
  }
  if (!size.empty()) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth conversion is there to fail: "540x960" fills three items, "540x960p" fills four
    // and "540x" only two, so just the exact form gives 3. The sides are compared only after that
    // count has shown both were read.
    if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 64 ||
        h < 64 || w > 16384 || h > 16384) {
      std::cerr << "frostfire: --size: expected WxH with each side from 64 to 16384, such as 540x960 (see --help)\n";
      return {std::nullopt, 2};
    }
    o.windowWidth = w;
    o.windowHeight = h;
  }
  if (!o.analyticsUrl.empty()) {
    // The address is not repeated: it may carry a token.
    if (std::string problem = HttpAnalyticsCollector::UrlProblem(o.analyticsUrl); !problem.empty()) {
      std::cerr << "frostfire: --analytics-url: " << problem << " (see --help)\n";
      return {std::nullopt, 2};
    }
  }
  // The option wins over the environment, and a variable that is set but empty counts as not set.
  // If neither gives an address, timeUrl stays empty, which leaves the choice to the settings file
  // or the default.
  if (o.timeUrl.empty()) {
    if (const char* url = std::getenv("FROSTFIRE_TIME_URL"); url && *url) {
      o.timeUrl = url;
      if (std::string problem = HttpAnalyticsCollector::UrlProblem(o.timeUrl); !problem.empty()) {
        std::cerr << "frostfire: FROSTFIRE_TIME_URL: " << problem << " (see --help)\n";
        return {std::nullopt, 2};
      }
    }
  } else if (std::string problem = HttpAnalyticsCollector::UrlProblem(o.timeUrl); !problem.empty()) {
    std::cerr << "frostfire: --time-url: " << problem << " (see --help)\n";
    return {std::nullopt, 2};
  }
  if (!o.cheatCode.empty()) {
    // The code is not repeated: it guards the developer panel.
    if (std::string problem = CheatAccess::CodeProblem(o.cheatCode); !problem.empty()) {
      std::cerr << "frostfire: --cheat-code: " << problem << " (see --help)\n";
      return {std::nullopt, 2};
    }
  }
  // getenv gives null for an unset variable, and a std::string must not be assigned null, hence
  // the test.
  if (const char* key = std::getenv("FROSTFIRE_ANALYTICS_KEY")) o.analyticsKey = key;
  o.screenshot = screenshot;
  o.uiDump = uiDump;
  o.record = record;
  o.replay = replay;
  o.report = report;
  o.reportPlot = reportPlot;
  // Found out now rather than when the run ends and its file cannot be written.
  for (const auto& [name, file] : {std::pair{"--screenshot", &screenshot}, std::pair{"--record", &record},
                                   std::pair{"--ui-dump", &uiDump},
                                   std::pair{"--report", &report}, std::pair{"--report-plot", &reportPlot}}) {
    std::error_code ec;
    // With an error code, is_directory answers false for a path that does not exist instead of
    // throwing, so a file yet to be created passes.
    if (!file->empty() && std::filesystem::is_directory(*file, ec)) {
      std::cerr << "frostfire: " << name << ": " << *file << " is a folder; give the file to write (see --help)\n";
      return {std::nullopt, 2};
    }
  }
  // Either report option is enough to need the bot, as both are drawn from its run.
  if ((!report.empty() || !reportPlot.empty()) && !o.autoplay) {
    std::cerr << "frostfire: --report and --report-plot need --autoplay (see --help)\n";
    return {std::nullopt, 2};
  }
  // These are the window's; a headless run has none, and silently doing without would leave
  // the caller waiting for a file that never comes.
  for (const auto& [name, given] : {std::pair{"--screenshot", !screenshot.empty()}, std::pair{"--record", !record.empty()},
                                    std::pair{"--stats", o.stats}})
    if (given && o.headless) {
      std::cerr << "frostfire: " << name << " needs the window, which --headless does not open; drop --headless "
                << "(under xvfb-run a window opens without a screen) (see --help)\n";
      return {std::nullopt, 2};
    }
  if (o.autoplay && !replay.empty()) {
    std::cerr << "frostfire: --autoplay and --replay both drive the input; give one (see --help)\n";
    return {std::nullopt, 2};
  }
  // The default folders are looked up only when the option was not given. A folder that was given
  // is taken as typed; whether it can be used is not tested here.
  o.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  o.contentDir = contentDir.empty() ? DefaultContentDir() : std::filesystem::path(contentDir);
  return {o, 0};
}
