// OrderedMap: a hash-indexed map that enumerates in insertion order. The world's lookup maps
// are keyed by transform pointers, whose address order changes from run to run; enumerating in
// insertion order keeps choices such as "the first loose item" the same in every seeded run.
// The interface is the subset of std::map the game uses.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  // Adds the entry unless the key is present; the bool tells which happened (a duplicate key is
  // a content error the caller reports).
  std::pair<iterator, bool> emplace(const K& key, V value) {
    if (auto it = index_.find(key); it != index_.end())
      return {entries_.begin() + static_cast<std::ptrdiff_t>(it->second), false};
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return {entries_.end() - 1, true};
  }
  std::pair<iterator, bool> insert(value_type entry) {
    return emplace(entry.first, std::move(entry.second));
  }
  // The value for key, added default-constructed if missing.
  V& operator[](const K& key) { return emplace(key, V{}).first->second; }

  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end()
                              : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end()
                              : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  bool contains(const K& key) const { return index_.contains(key); }
  size_t count(const K& key) const { return index_.count(key); }
  V& at(const K& key) {
    auto it = find(key);
    if (it == entries_.end()) throw std::out_of_range("OrderedMap::at: key not present");
    return it->second;
  }
  const V& at(const K& key) const {
    auto it = find(key);
    if (it == entries_.end()) throw std::out_of_range("OrderedMap::at: key not present");
    return it->second;
  }

  // Removes the entry; later entries keep their order. Returns how many were removed (0 or 1).
  // NOTE: like any erase, it invalidates iterators: do not erase from a loop over this map.
  size_t erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return 0;
    const size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return 1;
  }
  void clear() {
    entries_.clear();
    index_.clear();
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<K, size_t> index_;
};
