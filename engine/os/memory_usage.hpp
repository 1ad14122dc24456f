#pragma once
// The bytes the process holds on its heap (allocated and not yet freed), for QA traces that
// watch memory grow from frame to frame; 0 where the C library cannot tell.
#include <cstdint>

namespace eng {

int64_t heap_bytes_in_use();

}  // namespace eng
