/*
 * Finds the labels for a pad in two steps: name and reported type give a family, and the family
 * gives the glyphs. of_pad runs both; with no pad connected the family is Other, so the labels are
 * A and X.
 */
#include "src/app/pad_glyphs.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/input/input.hpp"

namespace noralune {

namespace {

// The words must be written in lower case, since family lowers the name before searching it.
bool contains_any(const std::string& lower, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return lower.find(w) != std::string::npos; });
}

}  // namespace

PadFamily PadGlyphs::family(std::string_view name, eng::JoypadType type) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (contains_any(lower, {"playstation", "dualshock", "dualsense", "sony"})) return PadFamily::PlayStation;
  if (contains_any(lower, {"nintendo", "switch"})) return PadFamily::Nintendo;
  // The type is reached only when no word matched, so a name with "Switch" in it gives Nintendo
  // whatever type is reported.
  if (type == eng::JoypadType::PlayStation) return PadFamily::PlayStation;
  if (type == eng::JoypadType::Nintendo) return PadFamily::Nintendo;
  return PadFamily::Other;
}

PadFamily PadGlyphs::family(const eng::Input& input, int device) {
  const eng::JoypadInfo* pad = input.joypad(device);
  return pad ? family(pad->name, pad->type) : PadFamily::Other;
}

PadGlyphs PadGlyphs::of_pad(const eng::Input& input, int device) {
  if (!input.joypad(device)) {
    const std::vector<int> pads = input.get_connected_joypads();
    if (!pads.empty()) device = pads.front();
  }
  return of(family(input, device));
}

PadGlyphs PadGlyphs::of(PadFamily f) {
  switch (f) {
    case PadFamily::PlayStation: return {"×", "□"};
    case PadFamily::Nintendo: return {"B", "Y"};
    default: return {"A", "X"};
  }
}

}  // namespace noralune
