#pragma once
// Base64 text (the standard alphabet, padded with "=") of bytes, and back.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

std::string base64_encode(std::string_view bytes);
// Nothing for text with characters outside the alphabet or a length that is not a multiple of 4.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace eng
