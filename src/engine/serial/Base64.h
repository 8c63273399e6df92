// Standard Base64 (RFC 4648 alphabet, '=' padding), as the save text is stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::string EncodeBase64(const std::vector<uint8_t>& bytes);
// Empty when the text is not canonical padded Base64 (wrong length, alphabet or padding).
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);
