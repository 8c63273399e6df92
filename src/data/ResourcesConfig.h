// ResourcesConfig: the tuning of the resource nodes, one group of four values per node kind
// (health, units held, respawn time, respawn time inside a warm area). The wheat group is the
// one whose names begin with corn.
#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "engine/Reflection.h"

class ResourcesConfig : public Object {
 public:
  float woodHealth = 4;
  int32_t woodResesCount = 6;
  float woodRespawnTime = 30;
  float woodRespawnTimeInHot = 180;
  float stoneHealth = 6;
  int32_t stoneResesCount = 6;
  float stoneRespawnTime = 40;
  float stoneRespawnTimeInHot = 240;
  float cornHealth = 2;
  int32_t cornResesCount = 1;
  float cornRespawnTime = 40;
  float cornRespawnTimeInHot = 40;

  void Fields(FieldVisitor& f) override {
    Object::Fields(f);
    f("woodHealth", woodHealth);
    f("woodResesCount", woodResesCount);
    f("woodRespawnTime", woodRespawnTime);
    f("woodRespawnTimeInHot", woodRespawnTimeInHot);
    f("stoneHealth", stoneHealth);
    f("stoneResesCount", stoneResesCount);
    f("stoneRespawnTime", stoneRespawnTime);
    f("stoneRespawnTimeInHot", stoneRespawnTimeInHot);
    f("cornHealth", cornHealth);
    f("cornResesCount", cornResesCount);
    f("cornRespawnTime", cornRespawnTime);
    f("cornRespawnTimeInHot", cornRespawnTimeInHot);
  }
};
