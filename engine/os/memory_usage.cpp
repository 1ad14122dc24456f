/*
 * Adds glibc's separately mapped blocks to its arena bytes, as neither count includes the other;
 * without mallinfo2 it returns 0.
 */
#include "engine/os/memory_usage.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

int64_t heap_bytes_in_use() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
#else
  return 0;
#endif
}

}  // namespace eng
