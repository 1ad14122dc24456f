/*
 * Packs bytes into a zlib stream in one call and unpacks them in 16 KB pieces, since the unpacked
 * size is not known beforehand.
 */
#include "engine/io/deflate.hpp"

#include <zlib.h>

namespace eng {

std::string deflate_zlib(std::string_view bytes) {
  // Worst-case size to begin with; compress2 replaces it with the real length for the resize.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
            Z_DEFAULT_COMPRESSION);
  out.resize(size);
  return out;
}

Result<std::string> inflate_zlib(std::string_view data) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return Error("the inflater did not start");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buf[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buf, sizeof buf - z.avail_out);
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
  }
  inflateEnd(&z);
  // A stream cut short runs out of input before its end marker, so the partial output is dropped.
  if (rc != Z_STREAM_END) return Error("not a whole zlib stream");
  return out;
}

}  // namespace eng
