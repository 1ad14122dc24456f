// Writes the packaged layout documents of the classic stages from their code-built levels and the
// set pieces of the defaults profile:
//   export_classic CONTENT_FOLDER
// Each classic stage (1-1 to 3-3 and 4-1) gets CONTENT_FOLDER/data/stages/<id>_layout.json.
// Run it again whenever a classic stage's builder changes; a test fails until the files match.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "src/classic/classic_layout_export.hpp"
#include "src/classic/levels.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: export_classic CONTENT_FOLDER\n");
    return 2;
  }
  namespace fs = std::filesystem;
  using noralune::ClassicLayoutExport;
  using noralune::Levels;
  const fs::path root = argv[1];
  std::optional<std::string> profile;
  if (std::ifstream in(root / "data/layout_profiles/classic_visual_defaults.json", std::ios::binary); in) {
    profile = std::string(std::istreambuf_iterator<char>(in), {});
  }
  int written = 0;
  for (int chapter = 0; Levels::world_exists(chapter); ++chapter) {
    for (int stage = 0; Levels::available(chapter, stage); ++stage) {
      const auto text = ClassicLayoutExport::text(chapter, stage, ClassicLayoutExport::set_pieces(profile, chapter, stage));
      if (!text) continue;
      const fs::path file = root / ClassicLayoutExport::packaged_path(chapter, stage);
      std::error_code ec;
      fs::create_directories(file.parent_path(), ec);
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << *text;
      out.close();
      if (!out) {
        std::fprintf(stderr, "%s: could not be written\n", file.string().c_str());
        return 1;
      }
      std::printf("%s\n", file.string().c_str());
      ++written;
    }
  }
  std::printf("%d classic stage documents written\n", written);
  return 0;
}
