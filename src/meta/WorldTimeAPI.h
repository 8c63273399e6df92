// WorldTimeAPI: the network clock. Once per run it asks a web server for a page, reads the
// answer's "date" header and from then on tells the time as that server time advanced by the
// real seconds the device has run since, so a change of the device clock cannot move it.
// Until an answer arrives it retries after sqrt(t) + 0.25 s of game time (t: game seconds since
// the run began), and nothing daily happens.
//
// NOTE: one instance per run (a DontDestroySingleton): it survives scene loads, so a restart
// of the level sends no second request.
#pragma once

#include <string_view>

#include "engine/Routine.h"
#include "framework/DontDestroySingleton.h"
#include "meta/DateTime.h"

// The years a server's date may fall in; any other is refused as an unreadable answer (a clock
// never set reads 1970; the web itself dates from 1990).
inline constexpr int kEarliestServerYear = 1990;
inline constexpr int kLatestServerYear = 2200;

class WorldTimeAPI : public Tarvel::DontDestroySingleton<WorldTimeAPI> {
 public:
  // The single instance: the existing one, else one found in the scene (inactive included),
  // else a new object named "WorldTimeAPI" carrying a new one.
  static WorldTimeAPI& instance();

  bool isTimeLoaded() const { return isTimeLoaded_; }
  // _currentDateTime plus the real (unscaled) seconds since the program started.
  DateTime GetCurrentDateTime() const;
  // The header's HTTP date (always GMT) in the device's local time; no value when unreadable or
  // outside the years kEarliestServerYear to kLatestServerYear.
  std::optional<DateTime> ParseDateTime(std::string_view datetime) const;

  void Awake() override;

 private:
  Routine GetRealDateTimeFromAPI();
  DateTime LocalNow() const;

  DateTime _currentDateTime{};
  bool isTimeLoaded_ = false;
  int failures_ = 0;
};
