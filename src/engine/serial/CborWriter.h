// CborWriter: appends CBOR items (RFC 8949) to a byte buffer, each in its shortest form, the way
// nlohmann::json::to_cbor writes them, so that saves written either way read back alike.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class CborWriter {
 public:
  explicit CborWriter(std::vector<uint8_t>& out) : out_(out) {}

  void Null() { out_.push_back(0xF6); }
  void Bool(bool value) { out_.push_back(value ? 0xF5 : 0xF4); }
  void Int(int64_t value);
  // A double as a 4-byte float when that loses nothing, else as 8 bytes (as to_cbor does).
  void Number(double value);
  void Text(std::string_view text);
  // Headers of definite-length containers; the items (key, value pairs for maps) follow.
  void Array(uint64_t count) { Head(4, count); }
  void Map(uint64_t count) { Head(5, count); }
  // One whole item encoded elsewhere.
  void Raw(const std::vector<uint8_t>& item) { out_.insert(out_.end(), item.begin(), item.end()); }

 private:
  void Head(uint8_t major, uint64_t argument);

  std::vector<uint8_t>& out_;
};
