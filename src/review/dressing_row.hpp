#pragma once
// One decoration piece or replaced picture of the stage 4-2 prototype, as the live stage reads it
// back from its layout document: the prop it made, the screen composition it belongs to, its art
// key, its left edge and foot line in world px, the 1-based screen of its left edge, its standing
// top (-1 for none) and its role ("playable", "decor" or "replacement").
#include <string>

namespace noralune {

struct DressingRow {
  std::string id;
  std::string group;
  std::string art;
  float x = 0.0f;
  float foot = 224.0f;
  int screen = 1;
  float top = -1.0f;
  std::string role;
};

}  // namespace noralune
