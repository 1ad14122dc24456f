/*
 * Turns JSON-lines text into a list of steps in frame order. load reads the file and logs the
 * problems; parse walks the text line by line and hands each parsed object to read_step, which
 * checks it and fills one XrTimelineStep. A line that fails is dropped whole, so a half-filled
 * step never reaches the list.
 */
#include "engine/xr/xr_input_timeline.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/input/keys.hpp"
#include "engine/io/files.hpp"

namespace eng {

namespace {

constexpr size_t MAX_TIMELINE_BYTES = 4u << 20;
constexpr int MAX_FRAME = 1000000;

struct NamedKey {
  const char* name;
  int code;
};
// Names match exactly, case included: "w" is not found.
constexpr NamedKey KEYS[] = {
    {"W", Key::W},       {"A", Key::A},         {"S", Key::S},       {"D", Key::D},       {"Q", Key::Q},     {"E", Key::E},
    {"Up", Key::UP},     {"Down", Key::DOWN},   {"Left", Key::LEFT}, {"Right", Key::RIGHT}, {"C", Key::C},   {"Space", Key::SPACE},
    {"B", Key::B},       {"X", Key::X},         {"Y", Key::Y},       {"Tab", Key::TAB},   {"G", Key::G},     {"H", Key::H},
    {"F1", Key::F1},     {"F2", Key::F2},       {"F3", Key::F3},
};

// Any keyboard key by the name physical_key_name gives it ("Enter", "Escape", "J" ...).
int game_key_code(std::string_view name) {
  // Tries codes 1 to 511 in order, so the lowest code with that name wins. 0 is left free to mean
  // "no such key".
  for (int code = 1; code < 512; ++code) {
    if (physical_key_name(code) == name) return code;
  }
  return 0;
}

int button_code(std::string_view name) {
  if (name == "left") return MouseButton::LEFT;
  if (name == "middle") return MouseButton::MIDDLE;
  if (name == "right") return MouseButton::RIGHT;
  return 0;
}

// Fills the step from one line's object; an empty result means it was fine.
std::string read_step(const nlohmann::json& j, XrTimelineStep& step) {
  if (!j.is_object()) return "not an object";
  if (!j.contains("frame") || !j["frame"].is_number_integer()) return "no whole-number \"frame\"";
  step.frame = j["frame"].get<int>();
  if (step.frame < 0 || step.frame > MAX_FRAME) return "frame out of range";
  // Shared reader for the three name-to-boolean maps; code_of must give 0 for a name it does not
  // know. An absent map is fine and leaves the list empty. The JSON library's default object sorts
  // its names, so {"W": true, "S": false} yields S first, then W.
  auto pairs = [&](const char* key, auto code_of, std::vector<std::pair<int, bool>>& out) -> std::string {
    if (!j.contains(key)) return {};
    if (!j[key].is_object()) return std::string("\"") + key + "\" is not an object";
    for (const auto& [name, v] : j[key].items()) {
      const int code = code_of(name);
      if (!code || !v.is_boolean()) return std::string("unknown ") + key + " entry \"" + name + "\"";
      out.emplace_back(code, v.template get<bool>());
    }
    return {};
  };
  if (std::string e = pairs("keys", xr_sim_key_code, step.keys); !e.empty()) return e;
  if (std::string e = pairs("buttons", button_code, step.buttons); !e.empty()) return e;
  if (std::string e = pairs("game_keys", game_key_code, step.game_keys); !e.empty()) return e;
  if (j.contains("mouse")) {
    const auto& m = j["mouse"];
    if (!m.is_array() || m.size() != 2 || !m[0].is_number() || !m[1].is_number()) return "\"mouse\" is not [x, y]";
    const float x = m[0].get<float>(), y = m[1].get<float>();
    // Checked after the conversion, because a valid JSON number such as 1e300 does not fit a
    // float.
    if (!std::isfinite(x) || !std::isfinite(y)) return "\"mouse\" is not finite";
    step.mouse = Vec2{x, y};
  }
  if (j.contains("stick")) {
    const auto& m = j["stick"];
    if (!m.is_array() || m.size() != 2 || !m[0].is_number() || !m[1].is_number()) return "\"stick\" is not [x, y]";
    const float x = m[0].get<float>(), y = m[1].get<float>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1.0f || std::abs(y) > 1.0f) return "\"stick\" is not within -1 to 1";
    step.stick = Vec2{x, y};
  }
  if (j.contains("toggle")) {
    if (!j["toggle"].is_array()) return "\"toggle\" is not a list";
    for (const auto& t : j["toggle"]) {
      if (!t.is_string()) return "a toggle is not a text";
      const std::string name = t.get<std::string>();
      // One unknown name rejects the whole line, including the toggles already pushed.
      if (name != "tracking" && name != "focus" && name != "recenter") return "unknown toggle \"" + name + "\"";
      step.toggles.push_back(name);
    }
  }
  if (j.contains("capture")) {
    const auto& c = j["capture"];
    if (c.is_boolean()) {
      // A plain true names the picture after its frame, so frame 30 gives "30"; false is the same
      // as leaving the field out.
      if (c.get<bool>()) step.capture = std::to_string(step.frame);
    } else if (c.is_string()) {
      std::string name = c.get<std::string>();
      // Names become file names: keep them plain.
      const bool plain = !name.empty() && name.size() <= 64 &&
                         std::all_of(name.begin(), name.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_'; });
      if (!plain) return "a capture name may hold only letters, digits, - and _";
      step.capture = std::move(name);
    } else {
      return "\"capture\" is neither true nor a name";
    }
  }
  // Unlike the other fields, a "quit" that is not a boolean counts as false and does not reject
  // the line.
  if (j.contains("quit")) step.quit = j["quit"].is_boolean() && j["quit"].get<bool>();
  return {};
}

}  // namespace

int xr_sim_key_code(std::string_view name) {
  for (const NamedKey& k : KEYS) {
    if (name == k.name) return k.code;
  }
  // read_step takes this 0 as an unknown name, so no entry of KEYS may have code 0.
  return 0;
}

XrInputTimeline XrInputTimeline::parse(std::string_view text, std::vector<std::string>* problems) {
  XrInputTimeline t;
  size_t at = 0;
  int line_no = 0;
  while (at <= text.size()) {
    // Without a further newline, find gives npos and min clamps it to the text's size, which marks
    // the last line. For "a\nb" the ends are 1 and then 3, and 3 equals the size, so the loop
    // breaks.
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // Counted before blank lines and notes are skipped, so a reported number matches the line in
    // the file, starting at 1.
    ++line_no;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') {
      if (end == text.size()) break;
      continue;
    }
    XrTimelineStep step;
    // The false turns exceptions off: bad text comes back as a discarded value.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    std::string error = j.is_discarded() ? "not JSON" : read_step(j, step);
    // Several lines may share a frame. The comparison is with the last accepted step, so a
    // rejected line does not move the limit. last_frame relies on this order.
    if (error.empty() && !t.steps_.empty() && step.frame < t.steps_.back().frame) error = "frames go backwards";
    if (!error.empty()) {
      if (problems) problems->push_back("line " + std::to_string(line_no) + ": " + error);
    } else {
      t.steps_.push_back(std::move(step));
    }
    if (end == text.size()) break;
  }
  return t;
}

Result<XrInputTimeline> XrInputTimeline::load(const Files& files, const std::string& path) {
  Result<std::string> text = files.read_file(path, MAX_TIMELINE_BYTES);
  if (!text) return make_error("input timeline " + path + ": " + text.error());
  std::vector<std::string> problems;
  XrInputTimeline t = parse(*text, &problems);
  // Bad lines do not make the load fail; only a file that cannot be read does.
  for (const std::string& p : problems) log_warning("input timeline " + path + ", " + p + "; the line is skipped");
  return t;
}

}  // namespace eng
