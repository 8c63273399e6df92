// Building a record's JSON through nlohmann's event interface, with list and memory bounds.
#include "framework/RecordJsonBuilder.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/JsonValue.h"

namespace Tarvel {

namespace {

using json = nlohmann::json;

// What a JSON value costs in memory, roughly, on a 64-bit system: the value itself, and the
// allocation of a text, a list or an object with the allocator's own share.
constexpr size_t kValueCost = 16;
constexpr size_t kAllocationCost = 48;
constexpr size_t kObjectEntryCost = 64;

class Builder {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  explicit Builder(size_t budget) : budget_(budget) {}

  bool null() { return Value(nullptr, 0); }
  bool boolean(bool v) { return Value(v, 0); }
  bool number_integer(number_integer_t v) { return Value(v, 0); }
  bool number_unsigned(number_unsigned_t v) { return Value(v, 0); }
  bool number_float(number_float_t v, const string_t&) { return Value(v, 0); }
  bool string(string_t& v) {
    const size_t cost = v.size() > 15 ? kAllocationCost + v.size() : kAllocationCost;
    return Value(std::move(v), cost);
  }
  bool binary(binary_t&) {  // refused by the CBOR check already: JSON has no bytes
    error_ = "it holds bytes, which a record does not";
    return false;
  }
  bool key(string_t& k) {
    if (skipDepth_ > 0) return true;
    key_ = std::move(k);
    return Spend(kObjectEntryCost + key_.size());
  }
  bool start_object(size_t) { return Open(json::object(), 0); }
  bool start_array(size_t length) { return Open(json::array(), length); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(size_t, const std::string&, const json::exception& e) {
    if (error_.empty()) error_ = e.what();
    return false;
  }

  json& root() { return root_; }
  const std::string& error() const { return error_; }
  std::vector<std::string>& notes() { return notes_; }

 private:
  struct OpenContainer {
    json* value;
    std::string pointer;
    size_t seen = 0;  // entries of a list, those left out included
  };

  bool Spend(size_t cost) {
    spent_ += cost;
    if (spent_ <= budget_) return true;
    error_ = fmt::format("reading it would take more than {} MB of memory, far more than a record of its size holds",
                         budget_ >> 20);
    return false;
  }

  // Where the next value goes; false when it is an entry past a list's bound, to be left out.
  bool Place(json value, json** placed, std::string* pointer) {
    if (open_.empty()) {
      root_ = std::move(value);
      *placed = &root_;
      pointer->clear();
      return true;
    }
    OpenContainer& parent = open_.back();
    if (parent.value->is_array()) {
      const size_t index = parent.seen++;
      if (index >= kMaxRecordListEntries) return false;
      parent.value->push_back(std::move(value));
      *placed = &parent.value->back();
      *pointer = JsonPointerIndex(parent.pointer, index);
      return true;
    }
    json& slot = (*parent.value)[key_];
    slot = std::move(value);
    *placed = &slot;
    *pointer = JsonPointerKey(parent.pointer, key_);
    return true;
  }

  template <class V>
  bool Value(V&& value, size_t cost) {
    if (skipDepth_ > 0) return true;
    json* placed = nullptr;
    std::string pointer;
    if (!Place(json(std::forward<V>(value)), &placed, &pointer)) return true;
    return Spend(kValueCost + cost);
  }

  bool Open(json container, size_t length) {
    if (skipDepth_ > 0) {
      ++skipDepth_;
      return true;
    }
    json* placed = nullptr;
    std::string pointer;
    if (!Place(std::move(container), &placed, &pointer)) {
      skipDepth_ = 1;
      return true;
    }
    // The length was checked against the bytes that follow: no claim reserves more than they hold.
    if (placed->is_array()) placed->get_ref<json::array_t&>().reserve(std::min(length, kMaxRecordListEntries));
    open_.push_back({placed, std::move(pointer)});
    return Spend(kValueCost + kAllocationCost + (placed->is_array() ? std::min(length, kMaxRecordListEntries) * kValueCost : 0));
  }

  bool Close() {
    if (skipDepth_ > 0) {
      --skipDepth_;
      return true;
    }
    const OpenContainer& closing = open_.back();
    if (closing.seen > kMaxRecordListEntries)
      notes_.push_back(fmt::format("{} holds {} entries, more than the game keeps; it reads the first {}",
                                   closing.pointer.empty() ? "/" : closing.pointer, closing.seen,
                                   kMaxRecordListEntries));
    open_.pop_back();
    return true;
  }

  size_t budget_;
  size_t spent_ = 0;
  json root_;
  std::vector<OpenContainer> open_;
  std::string key_;
  size_t skipDepth_ = 0;  // containers deep inside an entry that is left out
  std::string error_;
  std::vector<std::string> notes_;
};

}  // namespace

RecordJsonBuild BuildRecordJson(std::span<const uint8_t> cbor, size_t memoryBudget) {
  RecordJsonBuild out;
  Builder builder(memoryBudget);
  const bool built = json::sax_parse(cbor.begin(), cbor.end(), &builder, nlohmann::json::input_format_t::cbor,
                                     /*strict=*/true);
  if (!built) {
    out.error = builder.error().empty() ? "its bytes are not a CBOR record" : builder.error();
    return out;
  }
  out.json = std::move(builder.root());
  out.notes = std::move(builder.notes());
  return out;
}

}  // namespace Tarvel
