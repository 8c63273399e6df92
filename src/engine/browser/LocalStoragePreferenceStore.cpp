// LocalStoragePreferenceStore: window.localStorage through small JavaScript functions. Strings
// cross as bytes: each byte is one UTF-16 code unit of the item (0-255), so a value with NUL or
// bytes that are not UTF-8 is kept exactly; an item with wider characters (written by another
// script) is reported as found instead of being guessed at.
#include "engine/browser/LocalStoragePreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <emscripten/emscripten.h>
#include <fmt/format.h>

namespace {

// Status codes of the JavaScript side.
constexpr int kAbsent = 0;
// A listing of keys also answers with this, even when it found none; the bytes are then empty.
constexpr int kBytes = 1;   // every code unit fits a byte: `out` holds those bytes
constexpr int kWide = 2;    // the item has wider characters: `out` holds its UTF-8
constexpr int kFailed = -1; // the storage threw: `out` holds the message (UTF-8)

// clang-format off
EM_JS(int, ff_storage_probe, (char** out, int* outLength), {
  function give(text) {
    const bytes = new TextEncoder().encode(text);
    // The extra byte keeps the allocation above zero for an empty text. It is not set to NUL, so
    // readers must go by the length. The C++ caller owns the block, and Take frees it.
    const p = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, p);
    HEAP32[out >> 2] = p;
    HEAP32[outLength >> 2] = bytes.length;
  }
  try {
    // Inside the try because browsers may throw on the mere access when storage is blocked for the
    // page.
    const s = window.localStorage;
    if (!s) { give("the browser offers no local storage"); return -1; }
    // The value is ignored; the call only shows whether reading throws. Nothing is written, so a
    // storage that refuses writes passes here and is reported by the first write instead.
    s.getItem("frostfire.probe");
    return 0;
  } catch (e) {
    give(String(e && e.message ? e.message : e));
    return -1;
  }
});

// Reads an item (mode 0), or lists the keys under a prefix (mode 1), each as its length, ":", itself.
EM_JS(int, ff_storage_read, (int mode, const char* key, int keyLength, char** out, int* outLength), {
  function bytesOf(text) {
    const a = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) {
      const c = text.charCodeAt(i);
      // One wide character gives up the whole text: "é" is 233 and fits, "€" is 8364 and makes the
      // result null.
      if (c > 255) return null;
      a[i] = c;
    }
    return a;
  }
  function give(bytes) {
    const p = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, p);
    HEAP32[out >> 2] = p;
    HEAP32[outLength >> 2] = bytes.length;
  }
  const name = String.fromCharCode.apply(null, HEAPU8.subarray(key, key + keyLength));
  try {
    const s = window.localStorage;
    if (mode == 1) {
      const keys = [];
      for (let i = 0; i < s.length; ++i) {
        const k = s.key(i);
        // localStorage is shared by the whole origin, so keys without the prefix are passed over.
        // Keys with characters above 255 are left out too, as they could not cross as bytes.
        if (k !== null && k.startsWith(name) && bytesOf(k)) keys.push(k);
      }
      // The length in front lets a key contain any byte, ':' and digits included, without ending
      // the entry early. Every key here passed bytesOf, so its length in characters is also its
      // length in bytes.
      give(bytesOf(keys.map(k => k.length + ":" + k).join("")));
      return 1;
    }
    const value = s.getItem(name);
    // Only null means absent. An empty item goes on, and its empty array still counts as true
    // below, so it returns 1 with no bytes.
    if (value === null) return 0;
    const bytes = bytesOf(value);
    if (bytes) { give(bytes); return 1; }
    give(new TextEncoder().encode(value));
    return 2;
  } catch (e) {
    give(new TextEncoder().encode(String(e && e.message ? e.message : e)));
    return -1;
  }
});

// Writes (mode 0) or removes (mode 1) an item; 0, or -1 with the message in `out`.
EM_JS(int, ff_storage_write, (int mode, const char* key, int keyLength, const char* value, int valueLength,
                              char** out, int* outLength), {
  function text(p, n) {
    let t = "";
    // Goes in pieces because apply passes every byte as an argument, and engines limit how many a
    // call may have. A text of 20000 bytes takes pieces of 8192, 8192 and 3616.
    for (let i = 0; i < n; i += 8192) t += String.fromCharCode.apply(null, HEAPU8.subarray(p + i, p + Math.min(n, i + 8192)));
    return t;
  }
  try {
    // Removing a key that does not exist does not throw, so it counts as success.
    if (mode == 1) window.localStorage.removeItem(text(key, keyLength));
    else window.localStorage.setItem(text(key, keyLength), text(value, valueLength));
    return 0;
  } catch (e) {
    // The name comes first because it tells the kind of failure, such as QuotaExceededError when
    // the storage is full.
    const bytes = new TextEncoder().encode((e && e.name ? e.name + ": " : "") + (e && e.message ? e.message : e));
    const p = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, p);
    HEAP32[out >> 2] = p;
    HEAP32[outLength >> 2] = bytes.length;
    return -1;
  }
});
// clang-format on

struct Reply {
  int status = kAbsent;
  std::string bytes;
};

// Takes over the block that JavaScript allocated: copies it by length, so NUL bytes survive, and
// frees it. out is null when there was nothing to hand over, as for an absent item or a successful
// write.
Reply Take(int status, char* out, int length) {
  Reply r{status, {}};
  if (out) {
    r.bytes.assign(out, static_cast<size_t>(length));
    std::free(out);
  }
  return r;
}

Reply Read(int mode, const std::string& key) {
  char* out = nullptr;
  int length = 0;
  int status = ff_storage_read(mode, key.data(), static_cast<int>(key.size()), &out, &length);
  return Take(status, out, length);
}

// Returns an empty string on success and the error text otherwise. Callers test only for
// emptiness, so a failure without a message gets a fixed one.
std::string Write(int mode, const std::string& key, const std::string& value) {
  char* out = nullptr;
  int length = 0;
  int status = ff_storage_write(mode, key.data(), static_cast<int>(key.size()), value.data(),
                                static_cast<int>(value.size()), &out, &length);
  Reply r = Take(status, out, length);
  return status == 0 ? std::string() : (r.bytes.empty() ? std::string("the storage refused the write") : r.bytes);
}

// The keys of a listing ("7:prefs:a3:b..."), with `prefix` taken off each.
std::vector<std::string> Keys(const std::string& listing, size_t prefixLength) {
  std::vector<std::string> keys;
  size_t at = 0;
  while (at < listing.size()) {
    size_t colon = listing.find(':', at);
    if (colon == std::string::npos) break;
    // With "7:prefs:a3:b..." and a prefix of 6, the first colon is at 1 and length is 7. The key
    // is the 1 byte from position 8, "a", and the next entry starts at 9.
    size_t length = std::strtoul(listing.substr(at, colon - at).c_str(), nullptr, 10);
    // Stops at an entry that claims more bytes than are left or is shorter than the prefix.
    // Without the second test, length - prefixLength would wrap round.
    if (length > listing.size() - colon - 1 || length < prefixLength) break;
    keys.push_back(listing.substr(colon + 1 + prefixLength, length - prefixLength));
    at = colon + 1 + length;
  }
  return keys;
}

// Describes a payload by its size alone, so the stored text does not end up in the description.
ForeignPreference Text(const std::string& type, const std::string& payload) {
  return {type, fmt::format("a text of {} bytes", payload.size())};
}

// Makes a key printable for messages: a newline becomes \x0A, and each byte from 0x7F up is
// written the same way.
std::string Escaped(const std::string& key) {
  std::string out;
  for (unsigned char c : key) out += (c < 0x20 || c >= 0x7F) ? fmt::format("\\x{:02X}", c) : std::string(1, char(c));
  return out;
}

}  // namespace

LocalStoragePreferenceStore::LocalStoragePreferenceStore(std::string prefix) : prefix_(std::move(prefix)) {
  char* out = nullptr;
  int length = 0;
  int status = ff_storage_probe(&out, &length);
  Reply r = Take(status, out, length);
  // Throws so that no store object exists when the storage cannot even be read.
  if (status != 0) throw PreferenceStoreError("local storage: cannot open the preference store: " + r.bytes);
}

PreferenceValue LocalStoragePreferenceStore::Parse(const std::string& item) {
  // Splits at the first colon only, so "string:a:b" is the text "a:b".
  const size_t colon = item.find(':');
  if (colon == std::string::npos) return ForeignPreference{"", fmt::format("a text of {} bytes without a type", item.size())};
  const std::string type = item.substr(0, colon);
  const std::string payload = item.substr(colon + 1);
  const char* first = payload.data();
  const char* last = first + payload.size();
  if (type == "string") return payload;
  if (type == "int") {
    int64_t v = 0;
    // Read as 64 bits so that a number too big for int32_t can still be named: "int:3000000000"
    // becomes a ForeignPreference with "the integer 3000000000". end == last refuses trailing
    // characters.
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec == std::errc() && end == last && !payload.empty()) {
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(v);
      return ForeignPreference{type, fmt::format("the integer {}", v)};
    }
    double d = 0;
    // Reached by values such as "int:1.5" or an integer beyond 64 bits, which are reported as
    // numbers rather than as plain text.
    auto [dend, dec] = std::from_chars(first, last, d);
    if (dec == std::errc() && dend == last) return ForeignPreference{type, fmt::format("the number {}", d)};
    return Text(type, payload);
  }
  if (type == "float") {
    double d = 0;
    auto [end, ec] = std::from_chars(first, last, d);
    if (ec != std::errc() || end != last || payload.empty()) return Text(type, payload);
    // The range is checked on the double, before the cast. "float:1e39" is a valid double but too
    // large for a float, so it is reported as foreign, as are inf and nan.
    if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
    return ForeignPreference{type, fmt::format("the number {}", d)};
  }
  return Text(type, payload);
}

// Writes the "type:payload" form that Parse reads. A ForeignPreference would make std::get throw,
// so Set turns those away first.
std::string LocalStoragePreferenceStore::Format(const PreferenceValue& value) {
  if (auto* i = std::get_if<int32_t>(&value)) return fmt::format("int:{}", *i);
  if (auto* f = std::get_if<float>(&value)) return fmt::format("float:{:.9g}", *f);  // 9 digits read back exactly
  return "string:" + std::get<std::string>(value);
}

std::optional<PreferenceValue> LocalStoragePreferenceStore::Get(const std::string& key) const {
  Reply r = Read(0, prefix_ + key);
  switch (r.status) {
    case kAbsent: return std::nullopt;
    case kBytes: return Parse(r.bytes);
    case kWide: {
      // Searching the UTF-8 bytes for ':' works because that byte never occurs inside a longer
      // character.
      const size_t colon = r.bytes.find(':');
      return ForeignPreference{colon == std::string::npos ? "" : r.bytes.substr(0, colon),
                               "a text with characters that are not single bytes"};
    }
    default:
      // Thrown rather than returned as nullopt, so that a failed read is not taken for a missing
      // preference.
      throw PreferenceStoreError(fmt::format("local storage: cannot read preference '{}': {}", Escaped(key), r.bytes));
  }
}

StoreResult LocalStoragePreferenceStore::Set(const std::string& key, const PreferenceValue& value) {
  if (std::holds_alternative<ForeignPreference>(value)) return {"a value the game does not write cannot be stored"};
  if (auto* f = std::get_if<float>(&value); f && !std::isfinite(*f))
    return {fmt::format("{} is not a number the store can hold", *f)};  // as the SQLite store
  std::string error = Write(0, prefix_ + key, Format(value));
  if (!error.empty()) return {fmt::format("local storage: cannot store '{}': {}", Escaped(key), error)};
  return {};
}

StoreResult LocalStoragePreferenceStore::Delete(const std::string& key) {
  std::string error = Write(1, prefix_ + key, {});
  if (!error.empty()) return {fmt::format("local storage: cannot delete '{}': {}", Escaped(key), error)};
  return {};
}

StoreResult LocalStoragePreferenceStore::DeleteAll() {
  Reply keys = Read(1, prefix_);
  if (keys.status == kFailed) return {"local storage: cannot list the preferences: " + keys.bytes};
  // A prefix length of 0 keeps the keys whole, as Write needs them here. They are all listed
  // before the first removal, since removing items while walking by index would shift the rest. A
  // failure stops the loop, with the earlier keys already gone.
  for (const std::string& key : Keys(keys.bytes, 0)) {
    std::string error = Write(1, key, {});
    if (!error.empty()) return {"local storage: cannot clear the preferences: " + error};
  }
  return {};
}

StoreResult LocalStoragePreferenceStore::Rename(const std::string& from, const std::string& to) {
  Reply source = Read(0, prefix_ + from);
  if (source.status == kFailed) return {"local storage: cannot read '" + Escaped(from) + "': " + source.bytes};
  if (source.status == kAbsent) return {"there is no key '" + from + "'"};
  if (source.status == kWide) return {"local storage: '" + Escaped(from) + "' holds a text the game cannot copy"};
  Reply target = Read(0, prefix_ + to);
  if (target.status == kFailed) return {"local storage: cannot read '" + Escaped(to) + "': " + target.bytes};
  // Any item blocks the move, foreign or wide ones too. Renaming an existing key to itself also
  // ends here.
  if (target.status != kAbsent) return {"the key '" + to + "' is taken"};
  // The item is copied as it is, foreign or not, before the old key goes.
  std::string error = Write(0, prefix_ + to, source.bytes);
  // The old key goes only after the new one is written, so a failure never loses the value. If the
  // removal fails, the item exists under both keys.
  if (error.empty()) error = Write(1, prefix_ + from, {});
  if (!error.empty()) return {fmt::format("local storage: cannot move '{}' to '{}': {}", Escaped(from), Escaped(to), error)};
  return {};
}

std::vector<std::pair<std::string, PreferenceValue>> LocalStoragePreferenceStore::All() const {
  Reply keys = Read(1, prefix_);
  if (keys.status == kFailed) throw PreferenceStoreError("local storage: cannot list the preferences: " + keys.bytes);
  std::vector<std::pair<std::string, PreferenceValue>> out;
  // The prefix is taken off here because Get puts it on again. A key that has vanished since the
  // listing is skipped, while a failed read throws out of the whole call.
  for (std::string& key : Keys(keys.bytes, prefix_.size()))
    if (std::optional<PreferenceValue> value = Get(key)) out.emplace_back(std::move(key), std::move(*value));
  // The browser decides the order in which storage lists its keys, so sorting gives callers a
  // stable one.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}
