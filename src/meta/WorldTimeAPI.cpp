// The network clock: one GET per run, the "date" header, retries while there is no answer.
#include "meta/WorldTimeAPI.h"

#include <cmath>
#include <memory>

#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/web/HttpDate.h"
#include "engine/web/WebRequests.h"
#include "meta/DailySignals.h"
#include "meta/WorldTimeSettings.h"

using namespace std::chrono;

namespace {

DateTime ToLocal(const DeviceClock& clock, DeviceClock::TimePoint utc) {
  const auto instant = floor<milliseconds>(utc) + clock.UtcOffset(utc);
  return DateTime{instant.time_since_epoch()};
}

milliseconds RealSecondsSinceStart(const Engine& engine) {
  return duration_cast<milliseconds>(duration<double>(engine.time().unscaledTime()));
}

}  // namespace

WorldTimeAPI& WorldTimeAPI::instance() {
  if (WorldTimeAPI* existing = Instance()) return *existing;
  Engine& engine = Engine::Current();
  if (WorldTimeAPI* found = engine.scene().FindObjectOfType<WorldTimeAPI>(true)) return *found;
  GameObject& object = engine.scene().CreateObject("WorldTimeAPI");
  return object.AddComponent<WorldTimeAPI>();
}

void WorldTimeAPI::Awake() {
  DontDestroySingleton::Awake();
  if (!alive()) return;
  _currentDateTime = LocalNow();
  StartCoroutine(GetRealDateTimeFromAPI());
}

DateTime WorldTimeAPI::LocalNow() const {
  const DeviceClock& clock = engine().System<DeviceClock>();
  return ToLocal(clock, clock.Now());
}

DateTime WorldTimeAPI::GetCurrentDateTime() const { return _currentDateTime + RealSecondsSinceStart(engine()); }

std::optional<DateTime> WorldTimeAPI::ParseDateTime(std::string_view datetime) const {
  std::optional<sys_seconds> utc = ParseHttpDate(datetime);
  // NOTE: the device clock's time point spans only 1677 to 2262; a date beyond would wrap round
  // and be stored as the day. Nothing outside this range is a server's honest answer.
  if (!utc || *utc < sys_days{year{kEarliestServerYear} / January / 1} ||
      *utc >= sys_days{year{kLatestServerYear + 1} / January / 1})
    return std::nullopt;
  return ToLocal(engine().System<DeviceClock>(), *utc);
}

Routine WorldTimeAPI::GetRealDateTimeFromAPI() {
  while (!isTimeLoaded_) {
    std::shared_ptr<WebRequest> request = engine().System<WebRequests>().Get(engine().System<WorldTimeSettings>().url);
    // NOTE: polled a frame at a time rather than with a WaitUntil condition holding the
    // request: g++ 12 destroys such a captured temporary of a co_await twice when the routine
    // is stopped while waiting.
    while (!request->isDone()) co_await NextFrame();

    std::string error;
    if (request->outcome() != WebOutcome::Success) {
      error = request->error();
    } else if (const std::string* header = request->GetResponseHeader("date"); !header) {
      error = "the answer has no \"date\" header";
    } else if (std::optional<DateTime> serverTime = ParseDateTime(*header); !serverTime) {
      error = "the answer's \"date\" header is not an HTTP date from " + std::to_string(kEarliestServerYear) +
              " to " + std::to_string(kLatestServerYear) + ": \"" + header->substr(0, 64) + "\"";
    } else {
      _currentDateTime = *serverTime - RealSecondsSinceStart(engine());
      if (!isTimeLoaded_) Log::Info("getting real datetime... Success: {}", DateTimeText(GetCurrentDateTime()));
      isTimeLoaded_ = true;
      Signals::Get<SignalWorldTimeGot>().Dispatch();
    }
    request.reset();
    if (isTimeLoaded_) break;

    // The first failure of a run reaches the console; the retries go to the log file.
    const double wait = std::sqrt(std::max(0.0, engine().time().time())) + 0.25;
    if (failures_++ == 0)
      Log::Warning("getting real datetime... Error: {} (asking again in {:.2f} s; the daily reward and quests wait "
                   "for the network time)",
                   error, wait);
    else
      Log::Info("getting real datetime... Error: {} (asking again in {:.2f} s)", error, wait);
    co_await WaitSeconds(wait);
  }
}
