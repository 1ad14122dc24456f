/*
 * Converts a replay between its JSON text and a list of frames, and names the file a stage's
 * replay is kept in. `parse` stops at the first bad frame, so a caller gets the whole list or an
 * error, never a part. A frame with a menu name is treated as a menu press in both directions, and
 * its command is neither read nor written.
 */
#include "src/xr/replay_file.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/array.hpp"
#include "engine/core/dictionary.hpp"
#include "engine/io/json.hpp"

namespace noralune {

// The arguments count from 0: chapter 0, stage 1 is "1-2".
std::string ReplayFile::stage_name(int chapter, int stage) { return std::to_string(chapter + 1) + "-" + std::to_string(stage + 1); }

std::string ReplayFile::path(int chapter, int stage) { return "res://v2/replays/" + stage_name(chapter, stage) + ".json"; }

namespace {

eng::Result<ReplayFrame> frame_of(const eng::Variant& v) {
  if (!v.is_dictionary()) return eng::Error{"not an object"};
  const eng::Dictionary d = v.as_dictionary();
  ReplayFrame f;
  // The mere presence of "menu" decides the kind of frame, so a bad name is an error even when the
  // frame also holds a valid command.
  if (d.has("menu")) {
    const eng::Variant menu = d.get("menu");
    if (!menu.is_string() || menu.as_string().empty() || menu.as_string().size() > ReplayFile::MAX_MENU_NAME) {
      return eng::Error{"\"menu\" is not a button name"};
    }
    f.menu = menu.as_string();
    return f;
  }
  // A missing axis is 0. One out of range is clamped, 1.5 to 1, but one that is not finite is
  // refused, as clamping would let NaN through.
  const eng::Variant axis = d.get("axis", 0.0);
  if (!axis.is_number() || !std::isfinite(axis.to_real())) return eng::Error{"\"axis\" is not a number"};
  f.command.axis = std::clamp(static_cast<float>(axis.to_real()), -1.0f, 1.0f);
  // Pairs each key with the field it fills, so both buttons share one check. A missing key is
  // false; a number such as 1 is an error.
  for (auto [key, flag] : {std::pair{"jump", &f.command.jump}, std::pair{"bubble", &f.command.bubble}}) {
    const eng::Variant b = d.get(key, false);
    if (!b.is_bool()) return eng::Error{std::string("\"") + key + "\" is not true or false"};
    *flag = b.to_bool();
  }
  return f;
}

}  // namespace

eng::Result<std::vector<ReplayFrame>> ReplayFile::parse(std::string_view text) {
  // The size is tested before parsing, so an oversized text costs no parsing work.
  if (text.size() > MAX_BYTES) return eng::Error{"larger than " + std::to_string(MAX_BYTES) + " bytes"};
  auto doc = eng::parse_json(text, {.max_depth = 4});
  if (!doc) return eng::Error{doc.error()};
  if (!doc->is_array()) return eng::Error{"not a JSON array of frames"};
  const eng::Array list = doc->as_array();
  std::vector<ReplayFrame> frames;
  frames.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    auto f = frame_of(list[i]);
    // The number in the message counts from 0: a fault in the third frame reads "frame 2: ...".
    if (!f) return eng::Error{"frame " + std::to_string(i) + ": " + f.error()};
    frames.push_back(std::move(f).value());
  }
  return frames;
}

std::string ReplayFile::to_text(const std::vector<ReplayFrame>& frames) {
  std::string out = "[\n";
  for (size_t i = 0; i < frames.size(); ++i) {
    eng::Dictionary d;
    const ReplayFrame& f = frames[i];
    if (!f.menu.empty()) {
      d.set("menu", f.menu);
    } else {
      d.set("axis", static_cast<double>(f.command.axis));
      d.set("jump", f.command.jump);
      d.set("bubble", f.command.bubble);
    }
    // JSON allows no comma after the last element. An empty list still gives a valid array.
    out += eng::to_json(d) + (i + 1 < frames.size() ? ",\n" : "\n");
  }
  return out + "]\n";
}

}  // namespace noralune
