#pragma once
// The layout document of stage 4-2, written from the code-built prototype so the live stage and
// the prototype cannot drift apart: its islands, props (with their standing tops, barriers and
// slabs), carried items, lamps, notes, candies, trim, exit arch, interaction targets, balloon
// gadgets, rule groups, anchors and decoration rows. The prototype is built headlessly in a tree
// of its own over the content folder; nothing of it runs.
// tools/layout/export_stage42 writes it into content/data/stages.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/variant.hpp"

namespace noralune {

class Stage42Step3;

class Stage42LayoutExport {
 public:
  Stage42LayoutExport() = delete;

  static constexpr const char* COMMAND = "build/export_stage42 content";
  static constexpr const char* PACKAGED_PATH = "data/stages/4-2_layout.json";

  // The prototype step whose stage is exported (the newest step that holds the whole stage).
  static std::unique_ptr<Stage42Step3> make_step();
  // The document of a built prototype.
  static eng::Dictionary document_of(Stage42Step3& step);
  // The exported step built over the content folder, and its document.
  static eng::Dictionary document(const std::string& content_root);
  // The document as its file holds it: indented JSON ending in a newline.
  static std::string text(const std::string& content_root);
};

}  // namespace noralune
