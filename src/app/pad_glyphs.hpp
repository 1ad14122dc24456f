#pragma once
// Which button names to show for a gamepad: PlayStation pads show shapes, Nintendo pads their
// letters in their places, every other pad the usual letters.
#include <string>
#include <string_view>

namespace eng {
class Input;
enum class JoypadType : uint8_t;
}  // namespace eng

namespace noralune {

enum class PadFamily : uint8_t { PlayStation, Nintendo, Other };

struct PadGlyphs {
  std::string jump;    // the bottom face button
  std::string bubble;  // the left face button

  // By the pad's name ("DualSense", "Switch Pro") and, where the name says nothing, by the
  // family the platform reports.
  static PadFamily family(std::string_view name, eng::JoypadType type);
  static PadFamily family(const eng::Input& input, int device);
  // The glyphs of the pad `device`, or of the first connected pad when that one is gone.
  static PadGlyphs of_pad(const eng::Input& input, int device);
  static PadGlyphs of(PadFamily family);
};

}  // namespace noralune
