// PrintableText: untrusted text (a key of a save, a word of a replay, the reader's view of a
// content file) made fit for a one-line message: valid UTF-8 stays as it is, while control
// characters and bytes that are not UTF-8 become escapes, so a log line and a terminal show
// exactly one line and nothing the terminal would act on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// "\n", "\t" and "\r" for those three; "\xNN" for other control characters (C0, DEL, C1) and for
// every byte that does not belong to a well-formed UTF-8 sequence.
std::string PrintableText(std::string_view text);

// The first `limit` bytes of `text` (never cutting a character in two), printable, with "..."
// when some were left off.
std::string PrintableExcerpt(std::string_view text, size_t limit = 40);
