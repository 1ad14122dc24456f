/*
 * Checks each argument against the known flags until "--" ends the list. Anything unrecognised is
 * passed over silently, and a repeated flag overwrites the earlier value.
 */
#include "engine/platform/launch_options.hpp"

#include <charconv>
#include <string_view>

namespace eng {

namespace {

template <class T>
std::optional<T> positive_number(std::string_view text) {
  T v{};
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must fill the whole text and be above zero: "30x" stops short of the end, "" and an
  // overflowing value give an error code, and "0" or "-5" parse but are refused, so the caller
  // lists the flag in `problems`.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || v <= 0) return std::nullopt;
  return v;
}

}  // namespace

LaunchOptions LaunchOptions::parse(const std::vector<std::string>& args) {
  LaunchOptions o;
  for (const std::string& arg : args) {
    std::string_view a(arg);
    if (a == "--") break;
    if (a == "--headless") {
      o.headless = true;
    } else if (a.substr(0, 9) == "--frames=") {
      o.frames = positive_number<long>(a.substr(9));
      if (!o.frames) o.problems.push_back(arg);
    } else if (a.substr(0, 12) == "--fixed-fps=") {
      o.fixed_fps = positive_number<int>(a.substr(12));
      if (!o.fixed_fps) o.problems.push_back(arg);
    } else if (a.substr(0, 8) == "--scene=") {
      o.scene = std::string(a.substr(8));
    } else if (a.substr(0, 13) == "--screenshot=") {
      o.screenshot = std::string(a.substr(13));
      if (o.screenshot.empty()) o.problems.push_back(arg);
    }
  }
  return o;
}

}  // namespace eng
