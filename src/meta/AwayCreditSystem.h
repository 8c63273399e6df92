// AwayCreditSystem: the workers' credit for the time the game was closed. Once per start, as
// soon as the network clock has a time (never the device's own clock), it measures the absence
// since the record's mark (see AwayCredit.h), keeps the credit in the record and moves the mark
// to now in the same save, so that one absence is credited once; the panel then shows it until
// the player collects it into the storage pile. While the game runs the mark follows the network
// time; without one, the seconds played are counted instead.
#pragma once

#include "framework/GameSystem.h"

class AwayCreditScreen;
class FinalizeLoading;
class StorageSystem;
class WorkersSystem;

class AwayCreditSystem : public Tarvel::GameSystem {
 public:
  // The pile is rebuilt from the record and the workers restored before a credit is added.
  using ComesAfter = Tarvel::After<FinalizeLoading, StorageSystem, WorkersSystem>;

  Ref<AwayCreditScreen> screen;

  void OnInit() override;
  void OnUpdate() override;
  // The collect button: the credit into the storage pile, as far as it has room.
  void Collect();

  void Fields(FieldVisitor& f) override;

 private:
  void Settle(int64_t now);
  void ShowPending();
  bool settled_ = false;  // this start's absence has been measured
};
