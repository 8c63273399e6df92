// CollectionExtensions: list helpers of the framework toolkit: a bounded push that drops the
// oldest item, and picking a random item with the engine's seeded random source.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"

namespace Tarvel {

struct CollectionExtensions {
  // Appends while the list holds fewer than maxCount items; otherwise items 1 .. maxCount-1
  // move down one place and item takes index maxCount-1 (the oldest falls out).
  template <class T>
  static void Push(std::vector<T>& list, T item, int32_t maxCount) {
    assert(maxCount > 0 && "Push keeps at least one item");
    size_t max = static_cast<size_t>(maxCount);
    if (list.size() < max) {
      list.push_back(std::move(item));
      return;
    }
    for (size_t i = 1; i < max; ++i) list[i - 1] = std::move(list[i]);
    list[max - 1] = std::move(item);
  }

  template <class T>
  static T& GetRandom(std::vector<T>& list) {
    return GetRandom(list, 0, 0);
  }
  // An item at a random index in [min, max); max 0 means the list's count.
  template <class T>
  static T& GetRandom(std::vector<T>& list, int32_t min, int32_t max) {
    int32_t index = 0;
    return GetRandom(list, index, min, max);
  }
  // The same, and the chosen index is written to rng.
  template <class T>
  static T& GetRandom(std::vector<T>& list, int32_t& rng, int32_t min, int32_t max) {
    if (max == 0) max = static_cast<int32_t>(list.size());
    assert(min >= 0 && min < max && static_cast<size_t>(max) <= list.size() &&
           "GetRandom needs a non-empty index range inside the list");
    rng = Engine::Current().random().Range(min, max);
    return list[static_cast<size_t>(rng)];
  }
};

}  // namespace Tarvel
