// FreezingSystem: drives the player's freezing screen each frame.
#pragma once

#include "framework/GameSystem.h"

class FreezingScreen;

class FreezingSystem : public Tarvel::GameSystem {
 public:
  Ref<FreezingScreen> screen;  // found at OnInit, inactive ones included

  void OnInit() override;
  void OnUpdate() override;

  void Fields(FieldVisitor& f) override;
};
