#pragma once
// Bytes compressed with deflate in the zlib format, and back.
#include <string>
#include <string_view>

#include "engine/core/result.hpp"

namespace eng {

std::string deflate_zlib(std::string_view bytes);
// The original bytes; an error for data that is not a whole zlib stream.
Result<std::string> inflate_zlib(std::string_view data);

}  // namespace eng
