// PlumeauHelper: the one way game code reports milestones to analytics. It normalises event
// names, keys and values into lower-case words joined by underscores, writes each event to the
// engine's log ("=== PlumeauSDK: name" and a "key = value" line per pair) and hands it to the
// engine's analytics service (engine/analytics/Analytics.h), which stands for the publisher's
// SDK and the second SDK that Instance initialises.
//
// NOTE: the static instance is one of the game's named singletons. It is a plain scene
// component: it goes with its scene, and the next use after a scene load finds or makes one.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/analytics/Analytics.h"
#include "framework/DataPair.h"

class PlumeauHelper : public Component {
 public:
  bool logs = true;  // write each event to the engine's log

  // The single helper: on first use (or once the stored one is gone) initialises the analytics
  // service, then takes the scene's PlumeauHelper (inactive ones included) or makes a scene
  // object "PlumeauHelper" carrying a new one. Needs a running engine.
  static PlumeauHelper& Instance();

  // A custom event; sent with its data only when data1 is present (the log shows every pair).
  void CustomEvent(std::string_view eventName, const DataPair& data1 = NoPair, const DataPair& data2 = NoPair,
                   const DataPair& data3 = NoPair);
  // Level-progression events. LevelComplete and LevelFailed report on the level of the last
  // LevelStart; without one they log an error and send nothing.
  void LevelStart(int32_t level, const DataPair& data1 = NoPair, const DataPair& data2 = NoPair,
                  const DataPair& data3 = NoPair);
  void LevelComplete(const DataPair& data1 = NoPair, const DataPair& data2 = NoPair, const DataPair& data3 = NoPair);
  void LevelFailed(const DataPair& data1 = NoPair, const DataPair& data2 = NoPair, const DataPair& data3 = NoPair);

  // The event data of the present pairs (keys and values normalised), in order; writes the
  // log text when `logs` is set.
  AnalyticsData DataCreator(std::string_view eventName, const DataPair& data1, const DataPair& data2,
                            const DataPair& data3) const;

  // The name normaliser: every upper-case letter becomes "_" and its lower case, spaces become
  // "_", "__" becomes "_" (one pass from the left), leading "_" go. StepName -> step_name,
  // Upgrade House -> upgrade_house. Only ASCII letters change case; other bytes are copied.
  static std::string StringConverter(std::string_view input);
  template <class T>
    requires(!std::convertible_to<const T&, std::string_view>)
  static std::string StringConverter(const T& input) {
    return StringConverter(std::string_view(TextForm(input)));
  }

  void Fields(FieldVisitor& f) override;

 private:
  Analytics& sdk() const;

  static inline Ref<PlumeauHelper> _instance;
  std::optional<LevelProgression> levelEvent;  // from LevelStart
};
