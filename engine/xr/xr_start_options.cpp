/*
 * Builds the options by matching each launch argument against known prefixes. A later argument
 * overwrites the field an earlier one set, and arguments with other prefixes are passed over.
 */
#include "engine/xr/xr_start_options.hpp"

#include <string_view>

namespace eng {

XrStartOptions XrStartOptions::from_args(const std::vector<std::string>& args, std::vector<std::string>* problems) {
  XrStartOptions o;
  // The key includes its "=", so "--xr=" does not match "--xr-out=x", and "--xr=sim" yields "sim".
  // An argument shorter than the key simply fails to match.
  auto value = [](std::string_view arg, std::string_view key, std::string& out) {
    if (arg.substr(0, key.size()) != key) return false;
    out = std::string(arg.substr(key.size()));
    return true;
  };
  for (const std::string& arg : args) {
    std::string v;
    if (value(arg, "--xr=", v)) {
      if (v == "openxr") {
        o.mode = Mode::OpenXr;
      } else if (v == "sim") {
        o.mode = Mode::Simulated;
      } else if (v == "preview") {
        o.mode = Mode::Preview;
      } else if (problems) {
        problems->push_back(arg);
      }
    } else if (value(arg, "--xr-timeline=", v)) {
      o.simulated.timeline_path = v;
    } else if (value(arg, "--xr-out=", v)) {
      o.simulated.out_folder = v;
    } else if (value(arg, "--xr-room=", v)) {
      o.simulated.room_path = v;
    } else if (value(arg, "--xr-passthrough=", v)) {
      // A leading '#' selects the colour; everything else, even an empty value, is stored as the
      // picture's path.
      if (!v.empty() && v[0] == '#') {
        o.simulated.passthrough_color = Color::hex(v);
      } else {
        o.simulated.passthrough_image = v;
      }
    }
  }
  return o;
}

}  // namespace eng
