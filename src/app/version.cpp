/*
 * Formats the version and build number into one line, and appends an environment variable only
 * with the steam_desktop feature and a non-empty value.
 */
#include "src/app/version.hpp"

#include <cstdio>

#include "engine/os/os.hpp"

namespace noralune {

std::string Version::label(const eng::Os& os) {
  char buf[64];
  // The space after \xB7 must stay: the b of "build" would otherwise be read as another hex digit.
  std::snprintf(buf, sizeof buf, "v%s \xC2\xB7 build %d", MARKETING, BUILD);
  std::string out = buf;
  if (os.has_feature("steam_desktop")) {
    std::string revision = os.get_environment("NORALUNE_DECK_REVISION");
    if (!revision.empty()) out += " \xC2\xB7 " + revision;
  }
  return out;
}

}  // namespace noralune
