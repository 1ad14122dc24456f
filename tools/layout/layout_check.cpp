// Checks layout documents as the layout stage runtime reads them: the format (reading,
// migration, validation) and then the layout validator with the needs of the document's stage
// module, opening every prop picture from the content tree. Prints each problem; exits 1 when a
// document cannot be played (or, with --strict, when any warning was printed).
//   layout_check [--direct] [--strict] FILE...
//     --direct  check as for a run by itself (the developer HUD's titles are needed)
//     --strict  warnings fail too
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/os/os.hpp"
#include "engine/canvas/texture.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/layout_format.hpp"
#include "src/runtime/layout_validator.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stage_modules.hpp"

namespace {

constexpr std::string_view SUFFIX = "_layout.json";

struct Verdict {
  bool playable = false;
  size_t warnings = 0;
};

Verdict check_file(noralune::ContentPaths& paths, const std::string& file, bool direct) {
  const std::string absolute = std::filesystem::absolute(file).string();
  const eng::Dictionary doc = noralune::LayoutFormat::read_document(paths, absolute);
  if (doc.empty()) {
    std::printf("%s: not a layout document the game can read\n", file.c_str());
    return {};
  }
  const std::string name = std::filesystem::path(file).filename().string();
  if (name.size() > SUFFIX.size() && name.compare(name.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) == 0 &&
      doc.get("stage_id").to_string() != name.substr(0, name.size() - SUFFIX.size())) {
    std::printf("%s: its stage_id \"%s\" is not its file name's\n", file.c_str(), doc.get("stage_id").to_string().c_str());
    return {};
  }
  if (doc.get("runtime_profile") == eng::Variant("classic_v1")) {
    std::printf("%s: a classic document; the classic stage host reads it\n", file.c_str());
    return {true, 0};
  }
  noralune::LayoutValidator::Options options;
  options.direct = direct;
  options.module = noralune::StageModules::pick(doc.get("modules").as_array())->requirements();
  options.image_size = [&paths](const std::string& path) -> std::optional<eng::Vec2> {
    std::shared_ptr<eng::Texture> t = paths.load_texture(path);
    if (!t) return std::nullopt;
    return t->size();
  };
  const noralune::LayoutCheck check = noralune::LayoutValidator::check(doc, options);
  for (const std::string& line : check.warnings) std::printf("%s: %s\n", file.c_str(), line.c_str());
  if (check.runnable && check.warnings.empty()) std::printf("%s: OK\n", file.c_str());
  return {check.runnable, check.warnings.size()};
}

}  // namespace

int main(int argc, char** argv) {
  bool direct = false;
  bool strict = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--direct") {
      direct = true;
    } else if (arg == "--strict") {
      strict = true;
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: layout_check [--direct] [--strict] FILE...\n");
    return 2;
  }
  eng::Os os;  // the content tree as the game finds it (NORALUNE_CONTENT or content/ beside us)
  noralune::ContentPaths paths(os);
  int code = 0;
  for (const std::string& file : files) {
    const Verdict v = check_file(paths, file, direct);
    if (!v.playable || (strict && v.warnings > 0)) code = 1;
  }
  return code;
}
