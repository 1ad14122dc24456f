#pragma once
// The layout validator: what a layout stage needs of its document beyond what the layout format
// checks when it reads one (LayoutFormat::read_document). The layout stage runtime runs it on
// every document it plays, right after reading it; the content tools run it on the documents
// we write (tools/layout). It never changes the document it is given.
//
// Three outcomes:
//   - the stage cannot run (a start entry without `camera_x`, too few quay pieces, a module's
//     record or table missing, ...):
//     `runnable` is false and `errors` say why; the runtime then ends the program with its
//     "Missing or unsupported stage: " line;
//   - a bad entry (a record, interaction, gadget, rule group, anchor, asset or table row) is
//     left out of `document` and named in a "[CONTENT]" warning: the stage plays without it, as
//     if the document had never held it;
//   - a missing text or setting that has a plain fallback is named in a "[CONTENT]" warning and
//     left for the runtime's default; a background set that names no set or cannot be drawn
//     (its layers, panels or images) becomes a plain one that draws nothing.
//
// Image paths of a document (which an override may supply) must stay inside the content tree:
// no absolute path, no "..", no drive or scheme other than "res://". With an image probe, the
// pictures that give props their size must also load.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.hpp"
#include "engine/math/vec2.hpp"
#include "src/runtime/stage_module.hpp"

namespace noralune {

// What the runtime's world loop makes of a layout record.
enum class RecordRole {
  Skipped,  // the finish gate, a part of a composite, an enemy: not built by the world loop
  Ground,   // a ground rectangle (and a solid unless its role is "gap")
  Trim,
  Note,
  Pickup,   // a candy
  Prop,     // props, lamps, chests, carry items and module objects
};

struct LayoutCheck {
  bool runnable = false;
  eng::Dictionary document;           // the document without the entries that were left out
  std::vector<std::string> errors;    // why the stage cannot run; empty when runnable
  std::vector<std::string> warnings;  // "[CONTENT] ..." lines, one per problem
  size_t records_left_out = 0;
};

class LayoutValidator {
 public:
  LayoutValidator() = delete;

  // The size in pixels of the image at a path, or nothing when it does not load.
  using ImageSize = std::function<std::optional<eng::Vec2>(const std::string& path)>;

  struct Options {
    bool direct = false;           // direct mode: the developer HUD's titles are needed
    ModuleRequirements module;     // what the document's stage module needs
    ImageSize image_size;          // without one, images are not opened
  };

  // At most this many shapes in one collision body spec, and points in one polygon.
  static constexpr size_t MAX_SHAPES = 16;
  static constexpr size_t MAX_POLYGON_POINTS = 32;
  // A record's scale lies in (0, MAX_SCALE] on both axes.
  static constexpr double MAX_SCALE = 64.0;
  static constexpr double MAX_TIME_LIMIT = 86400.0;

  // A document that LayoutFormat::read_document accepted (and that is no classic document).
  static LayoutCheck check(const eng::Dictionary& document, const Options& options);

  static RecordRole role_of(const eng::Dictionary& record);
  // Whether an image path names a file inside the content tree.
  static bool confined_path(std::string_view path);
  // Whether an art key is a plain name (letters, digits, '_' and '-', at most MAX_ART_KEY long):
  // stage modules build image paths from keys, so a key never holds a folder step or a root.
  static bool art_key(std::string_view key);
  static constexpr size_t MAX_ART_KEY = 64;
};

}  // namespace noralune
