// TransformMap: the world's lookup from a contacted node's transform to the component that owns
// it. Values are Ref<T>, so an entry whose component has been destroyed reads as absent and can
// never pass for a live one, even when a new transform takes the old one's address. Enumerates
// in insertion order (see OrderedMap), so choices such as "the first loose item" repeat in
// every seeded run.
#pragma once

#include <cstddef>

#include "data/OrderedMap.h"
#include "engine/Object.h"

class Transform;

template <class T>
class TransformMap {
 public:
  using Entries = OrderedMap<const Transform*, Ref<T>>;

  // Adds the entry; a stale entry under the same key is replaced. False (and nothing changes)
  // when a live entry holds the key: a duplicate is a content error the caller reports.
  bool Add(const Transform& key, T& value) {
    auto [it, added] = entries_.emplace(&key, Ref<T>(value));
    if (added) return true;
    if (it->second) return false;
    it->second = Ref<T>(value);
    return true;
  }

  // The live component listed under key, or null.
  T* Find(const Transform* key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.get();
  }

  // Removes key's entry, only if it lists `value` when one is given (an item that left the map
  // must not take out the entry of the item that followed it). True if an entry went.
  bool Remove(const Transform* key, const T* value = nullptr) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    if (value && it->second.get() != value && it->second) return false;
    entries_.erase(it->first);
    return true;
  }

  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Every entry in insertion order, stale ones included: read a value with
  // `if (T* c = entry.second.get())`.
  typename Entries::const_iterator begin() const { return entries_.begin(); }
  typename Entries::const_iterator end() const { return entries_.end(); }

 private:
  Entries entries_;
};
