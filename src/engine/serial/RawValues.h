// RawValues: plain values written to and read from a binary stream as their bytes (this
// machine's order), for the files a build or a run writes and reads back itself (the UI atlas
// cache, the painted icon set). Get fails, like the stream, when the bytes run out.
#pragma once

#include <istream>
#include <ostream>
#include <type_traits>

template <typename T>
void PutRaw(std::ostream& out, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
bool GetRaw(std::istream& in, T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}
