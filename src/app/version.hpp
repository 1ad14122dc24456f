#pragma once
// The version label of the start screen.
#include <string>

namespace eng {
class Os;
}

namespace noralune {

class Version {
 public:
  Version() = delete;
  static constexpr const char* MARKETING = "0.1.21";
  static constexpr int BUILD = 22;

  // "v0.1.21 · build 22", with " · " and the deck revision appended on the handheld build.
  static std::string label(const eng::Os& os);
};

}  // namespace noralune
