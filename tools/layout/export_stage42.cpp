// Writes the packaged layout document of stage 4-2 from its code-built prototype:
//   export_stage42 CONTENT_FOLDER [OUT_FILE]
// The prototype is built headlessly over CONTENT_FOLDER (its pictures give the props their sizes)
// and OUT_FILE is written (CONTENT_FOLDER/data/stages/4-2_layout.json when none is given).
// content-src/stages/make_city.py completes the export into the packaged document.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "src/review/stage42_layout_export.hpp"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: export_stage42 CONTENT_FOLDER [OUT_FILE]\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path root = fs::absolute(argv[1]);
  const std::string text = noralune::Stage42LayoutExport::text(root.string());
  const fs::path file = argc == 3 ? fs::absolute(argv[2]) : root / noralune::Stage42LayoutExport::PACKAGED_PATH;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: could not be written\n", file.string().c_str());
    return 1;
  }
  std::printf("%s\n", file.string().c_str());
  return 0;
}
