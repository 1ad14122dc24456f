#pragma once
// The packaged layout documents of the classic stages (1-1 to 3-3 and 4-1), written from their
// code-built levels: a "classic_v1" document whose classic extension stores the whole level
// dictionary, so the stage plays from its document exactly as it plays from code, and an
// override of the document can change it. The stage's set pieces of the packaged defaults profile
// (data/layout_profiles/classic_visual_defaults.json) become records of its document, since a
// stage played from a document reads its extra records there and never the profile.
// tools/layout/export_classic writes them into content/data/stages; a test keeps the committed
// files equal to what this writes now.
#include <optional>
#include <string>

#include "engine/core/variant.hpp"

namespace noralune {

class ClassicLayoutExport {
 public:
  ClassicLayoutExport() = delete;

  static constexpr const char* COMMAND = "build/export_classic content";

  // The document of a classic stage with the given set-piece records, or nothing for a pair that
  // is not a classic stage.
  static std::optional<eng::Dictionary> document(int chapter, int stage, const eng::Array& set_pieces = {});
  // The document as its file holds it: indented JSON ending in a newline.
  static std::optional<std::string> text(int chapter, int stage, const eng::Array& set_pieces = {});
  // The stage's set pieces in the defaults profile's text (see VisualDefaultsProfile).
  static eng::Array set_pieces(const std::optional<std::string>& profile, int chapter, int stage);
  // "data/stages/<world>-<stage>_layout.json", numbers counted from 1.
  static std::string packaged_path(int chapter, int stage);
};

}  // namespace noralune
