// The meta folder's classes, by their content names.
#include "meta/MetaRegistration.h"

#include "engine/TypeRegistry.h"
#include "framework/GameSystemRegistration.h"
#include "meta/AchievementScreen.h"
#include "meta/AwayCreditScreen.h"
#include "meta/AwayCreditSystem.h"
#include "meta/AchievementUIComponent.h"
#include "meta/Achievemnts.h"
#include "meta/ContentScrollerComponent.h"
#include "meta/DailyQuests.h"
#include "meta/DailyRewardConfig.h"
#include "meta/DailyRewards.h"
#include "meta/MetaRewards.h"
#include "meta/SettlementGoalScreen.h"
#include "meta/SettlementGoalSystem.h"
#include "meta/WorldTimeAPI.h"

// The strings are the names content refers to, separate from the C++ class names: renaming a class
// leaves content working, while changing a string breaks whatever content uses it.
void RegisterMetaTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<Achievemnts>("Achievemnts");
  r.AddComponentType<DailyQuests>("DailyQuests");
  r.AddComponentType<DailyRewards>("DailyRewards");
  r.AddComponentType<WorldTimeAPI>("WorldTimeAPI");
  r.AddComponentType<MetaRewards>("MetaRewards");
  r.AddComponentType<AchievementScreen>("AchievementScreen");
  r.AddComponentType<AchievementUIComponent>("AchievementUIComponent");
  r.AddComponentType<ContentScrollerComponent>("ContentScrollerComponent");
  // Registered as an asset because it derives from Object, not Component; MetaRewards refers to
  // one through its config field.
  r.AddAssetType<DailyRewardConfig>("DailyRewardConfig");
  // Game systems go through the framework's helper, which is given the same registry, while the
  // screen that shows this system's goal is an ordinary component.
  Tarvel::RegisterGameSystem<SettlementGoalSystem>(r, "SettlementGoalSystem");
  r.AddComponentType<SettlementGoalScreen>("SettlementGoalScreen");
  Tarvel::RegisterGameSystem<AwayCreditSystem>(r, "AwayCreditSystem");
  r.AddComponentType<AwayCreditScreen>("AwayCreditScreen");
}
