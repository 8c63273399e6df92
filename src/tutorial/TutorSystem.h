// TutorSystem: the scripted tutorial. Each frame it checks whether the saved step is done; if so
// it moves to the next entry of `steps`, saves and reports; otherwise it writes the step's
// instruction and points the world or screen arrow at where the player must go next.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Transform.h"
#include "framework/GameSystem.h"
#include "tutorial/TutorClass.h"

class FinalizeLoading;
class ResourceComponent;
class TraderComponent;
class UpgradesComponent;
class TraderScreen;
class UpgradesScreen;
class TutorialScreen;
class OvenComponent;

class TutorSystem : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // reads the arrows and campfires in GameData

  std::vector<TutorClass> steps;  // in order of play, ending with `end`
  std::vector<Ref<ResourceComponent>> trees;  // in order of preference
  Ref<TraderComponent> traderBody;
  Ref<UpgradesComponent> upgrader;
  Ref<ResourceComponent> firstWheat;
  Ref<ResourceComponent> firstStone;
  Ref<TraderScreen> traderScreen;
  Ref<UpgradesScreen> upgradesScreen;
  TutorClass currentStep;
  Ref<TutorialScreen> screen;
  Ref<OvenComponent> oven;

  void OnInit() override;
  void OnUpdate() override;
  void NextStep();

  bool UpgradeFirstCampfire();
  bool SellForHot();
  bool SellForBag();
  bool OpenSecondCampfire();
  bool OpenHouse();
  bool CleanRoom();
  bool BuyBed();
  bool FeedWorker();
  bool UpgradeHouse();
  bool OpenThirdCampFire();
  bool CollectStone();
  bool UpgradeHouse3();
  bool FindFourthCampfire();
  bool UpgradeFourthCampfire();

  void Fields(FieldVisitor& f) override;

 private:
  bool At(TutorStep step) const;
  void Text(std::string_view text);
  void Point(Transform* target, float height = 2);
  void PointButton(Transform* button);
  // The first tree still standing: "Cut tree", arrow over it at height 5. None: nothing shown.
  void SendToTree(std::string_view text);
  // Earn money at the trader, then spend `price` on the button's upgrade.
  void SellingRule(float price, std::string_view text, Transform* button);
  // References the level leaves unset are chosen from its layout.
  void ChooseLevelReferences();
  Transform* WorkerTransform() const;
};
