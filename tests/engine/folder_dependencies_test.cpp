// The engine's folders depend on each other one way only: following the includes from folder to
// folder never leads back to where it started.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using FolderGraph = std::map<std::string, std::set<std::string>>;  // folder -> folders it includes

// The folder below engine/ that `#include "engine/<folder>/..."` names, or "" for other lines.
std::string included_folder(const std::string& line) {
  const std::string prefix = "#include \"engine/";
  if (line.rfind(prefix, 0) != 0) return {};
  const size_t end = line.find('/', prefix.size());
  return end == std::string::npos ? std::string() : line.substr(prefix.size(), end - prefix.size());
}

FolderGraph engine_folder_graph(const fs::path& engine) {
  FolderGraph graph;
  for (const auto& entry : fs::recursive_directory_iterator(engine)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".hpp" && ext != ".cpp")) continue;
    const std::string from = fs::relative(entry.path(), engine).begin()->string();
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      const std::string to = included_folder(line);
      if (!to.empty() && to != from) graph[from].insert(to);
    }
  }
  return graph;
}

// One cycle of the graph as the folders along it ("a b a"), or "" when there is none.
std::string find_cycle(const FolderGraph& graph) {
  std::map<std::string, int> state;  // 1: on the current path, 2: finished
  std::vector<std::string> path;
  std::string found;
  auto visit = [&](auto&& self, const std::string& folder) -> void {
    state[folder] = 1;
    path.push_back(folder);
    auto it = graph.find(folder);
    if (it != graph.end()) {
      for (const std::string& next : it->second) {
        if (!found.empty()) break;
        if (state[next] == 1) {
          for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p) found += *p + " ";
          found += next;
        } else if (state[next] == 0) {
          self(self, next);
        }
      }
    }
    path.pop_back();
    state[folder] = 2;
  };
  for (const auto& [folder, _] : graph) {
    if (found.empty() && state[folder] == 0) visit(visit, folder);
  }
  return found;
}

TEST(FolderDependencies, CyclesOfAnyLengthAreFound) {
  struct Case {
    FolderGraph graph;
    bool cycle;
  };
  const Case cases[] = {
      {{{"core", {"math"}}, {"render", {"core", "math"}}}, false},
      {{{"core", {"input"}}, {"input", {"core"}}}, true},
      {{{"physics", {"render"}}, {"render", {"text"}}, {"text", {"physics"}}}, true},
      {{{"ui", {"render", "text"}}, {"render", {"text"}}, {"text", {"canvas"}}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(!find_cycle(c.graph).empty(), c.cycle);
}

TEST(FolderDependencies, EngineFoldersIncludeEachOtherOneWayOnly) {
  const FolderGraph graph = engine_folder_graph(fs::path(NORALUNE_TEST_SOURCE_ROOT) / "engine");
  ASSERT_GT(graph.size(), 5u);  // the scan found the engine's folders
  EXPECT_EQ(find_cycle(graph), "") << "engine folders include each other in a cycle";
}

}  // namespace
