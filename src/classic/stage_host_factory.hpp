#pragma once
// How the application controller gets its stage hosts: the classic stage host of a stage whose
// runtime stage id is empty, else the layout stage runtime hosting that stage id. The game
// installs the real makers; tests install small fakes. A maker returns nullptr for a stage it
// cannot make.
#include <functional>
#include <memory>
#include <string>

namespace noralune {

class StageHost;

struct StageHostFactory {
  std::function<std::unique_ptr<StageHost>(int chapter, int stage)> classic;
  std::function<std::unique_ptr<StageHost>(const std::string& stage_id)> runtime;
};

}  // namespace noralune
