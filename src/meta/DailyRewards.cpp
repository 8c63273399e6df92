// The daily reward: readiness at the 05:00 boundary, the countdown and the collection.
#include "meta/DailyRewards.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/AchievementScreen.h"
#include "meta/DailySignals.h"
#include "meta/MetaStorage.h"
#include "meta/WorldTimeAPI.h"

// Restores the last collection date, puts up a first display and starts the polling. The button
// only dispatches a request signal, so a collection started elsewhere through the same signal
// takes the same path into GetDailyReward.
void DailyRewards::Awake() {
  Singleton::Awake();
  screen = engine().scene().FindObjectOfType<AchievementScreen>(true);
  if (collectButton)
    collectButton->onClick.AddListener(*this, [] { Signals::Get<SignalDailyRewardGet>().Dispatch(); });
  // The stored date is read once, so a repeated wake keeps the date held in memory. With no usable
  // text the date stays at MinDateTime, whose next boundary is 05:00 on the first day of year 1,
  // so the first check with a network time finds the reward ready.
  if (!_inited) {
    const std::string stored = ReadString(engine().System<PlayerPrefs>(), kRewardTimeKey);
    if (!stored.empty()) {
      if (std::optional<DateTime> last = ParseDateTimeText(stored)) {
        _lastRerewadDate = *last;
        lastRerewadDateString = stored;
      } else {
        Log::Warning("Daily reward: the stored \"{}\" is \"{}\", not a date-time (YYYY-MM-DDTHH:MM:SS); it is "
                     "treated as never collected.",
                     kRewardTimeKey, stored.substr(0, 64));
      }
    }
    _inited = true;
  }
  ShowCountdown(noInternetText);
  StartCoroutine(EveryTwoSeconds());
}

void DailyRewards::Listen() {
  Signal<>& get = Signals::Get<SignalDailyRewardGet>();
  // Dropping the earlier registration first keeps repeated calls from leaving two listeners.
  if (listener_) get.RemoveListener(listener_);
  listener_ = get.AddListener(*this, [this] { GetDailyReward(); });
}

Routine DailyRewards::EveryTwoSeconds() {
  while (true) {
    co_await WaitSeconds(2.0);
    Check();
  }
}

void DailyRewards::Check() {
  // GetTimeToNextReward runs before ShowCountdown reads rewardReady, so the button appears in the
  // same pass that finds the reward ready. Once it is ready the check does nothing, because each
  // further call would dispatch SignalDailyRewardReady again.
  if (!rewardReady) ShowCountdown(GetTimeToNextReward());
}

void DailyRewards::ShowCountdown(const std::string& text) {
  if (countdownText) countdownText->text = text;
  if (collectButton) collectButton->gameObject().SetActive(rewardReady);
}

std::string DailyRewards::GetTimeToNextReward() {
  WorldTimeAPI& clock = WorldTimeAPI::instance();
  if (!clock.isTimeLoaded()) return noInternetText;
  if (!rewardReady) {
    // The replacement lives in memory only; the stored text changes at the next collection.
    // Counting from now, the wait is at most one day.
    if (_lastRerewadDate > clock.GetCurrentDateTime() + kStoredDateSlack) {
      // A collection this far after now has not happened (a change of time zone explains
      // hours, not days): the reward would wait for it for days or years.
      const DateTime now = clock.GetCurrentDateTime();
      Log::Warning("Daily reward: the stored \"{}\" is {}, days after the network time; {} is used instead.", kRewardTimeKey,
                   DateTimeText(_lastRerewadDate), DateTimeText(now));
      _lastRerewadDate = now;
      lastRerewadDateString = DateTimeText(now);
    }
    _nextRerewadDate = NextDailyBoundary(_lastRerewadDate);
    nextRerewadDateString = DateTimeText(_nextRerewadDate);
    const auto remaining = _nextRerewadDate - clock.GetCurrentDateTime();
    // Zero still counts as waiting: exactly at 05:00:00.000 the label reads "0:0:0", and the
    // reward is ready from the next millisecond. Collected on 12 January at 06:00, the boundary is
    // 13 January 05:00, so at 22:00 the label reads "7:0:0".
    if (remaining.count() >= 0) {
      if (screen) screen->SetDaily(0);
      return SpanText(remaining);
    }
  }
  rewardReady = true;
  Signals::Get<SignalDailyRewardReady>().Dispatch();
  if (screen) screen->SetDaily(1);
  return rewardReadyText;
}

void DailyRewards::GetDailyReward() {
  WorldTimeAPI& clock = WorldTimeAPI::instance();
  // A second request after a collection stops here, so one readiness pays once.
  if (!clock.isTimeLoaded() || !rewardReady) return;
  _lastRerewadDate = clock.GetCurrentDateTime();
  lastRerewadDateString = DateTimeText(_lastRerewadDate);
  WriteString(engine().System<PlayerPrefs>(), kRewardTimeKey, lastRerewadDateString);
  // Cleared before the dispatch, so a listener that asks to collect again is refused.
  rewardReady = false;
  Signals::Get<SignalDailyRewardGot>().Dispatch();
  // The collect button goes at once; the countdown and badge follow at the next check.
  if (collectButton) collectButton->gameObject().SetActive(false);
}

void DailyRewards::EnableReward() {
  if (rewardReady) return;
  // Two days are enough for a collection that is not ahead of the clock: 12 January 06:00 becomes
  // 10 January 06:00, whose boundary, 11 January 05:00, has passed.
  _lastRerewadDate -= std::chrono::days{2};
}

void DailyRewards::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("rewardReadyText", rewardReadyText);
  f("noInternetText", noInternetText);
  f("countdownText", countdownText);
  f("collectButton", collectButton);
}
