#pragma once
// The records the layout stage runtime builds from its layout document and keeps for the run:
// props, carry items, rule groups, interaction targets, balloon gadgets, trim and spinning parts.
// Plain data; the runtime fills them at start-up and its play loop and the stage module read and
// change them by these names. Node pointers point into the runtime's world node, which owns the
// nodes for the runtime's whole life.
#include <string>
#include <vector>

#include "engine/core/variant.hpp"
#include "engine/math/vec2.hpp"

namespace eng {
class Control;
class Sprite2D;
class StaticBody2D;
}  // namespace eng

namespace noralune {

using eng::Vec2;

// One placed layout object (a prop, a lamp, a chest, a carry item, a module object).
struct PropEntry {
  std::string id;
  std::string art;                        // the record's `art_key`, else its `art`
  eng::Sprite2D* sprite = nullptr;
  Vec2 home;                              // the sprite's position + `home_offset` x ratio
  float top = 0.0f;                       // depth of the walkable top below the home
  Vec2 size;                              // the drawn size: image size x sprite scale
  eng::StaticBody2D* body = nullptr;      // the walkable top, or none
  eng::StaticBody2D* barrier = nullptr;   // only when the record has a barrier
  eng::Sprite2D* visual = nullptr;        // only with `clip_size`: the picture inside the window
  eng::Control* clip = nullptr;           // only with `clip_size`: the clipping window
};

// A prop the heroine can carry, and where it returns to.
struct CarryItem {
  Vec2 home;
  bool used = false;
};

// A rule group of the document's `mechanic_links`: it feeds one objective counter.
struct RuleGroup {
  std::string id;
  std::vector<std::string> required;  // record ids that must exist for the group to be enabled
  std::string category;               // "puzzle" or "balloon"
  std::string counter;                // the objective counter it feeds
  std::vector<std::string> targets;
  std::vector<std::string> gadgets;
  std::vector<std::string> barriers;
};

// A place where a short action press does something: a chest, a pickup, a module's station.
struct InteractionTarget {
  std::string id;
  std::string owner;     // the record it stands on
  Vec2 offset;           // from the owner, at the owner's reference scale
  std::string kind;      // "chest", "pickup" or a module's kind
  int64_t arg = 0;
  Vec2 p;                // its world point
  eng::Dictionary entry; // the document's interaction as copied (module keys such as `puzzle`)
};

// A balloon the heroine fills by holding the bubble next to it.
struct BalloonGadget {
  std::string id;
  std::string owner;
  Vec2 offset;
  std::string kind;      // "awning" (the runtime's springboard) or a module's kind
  Vec2 p;
  double charge = 0.0;   // 0 to 1
  bool active = false;
  eng::Dictionary entry; // the document's gadget as copied
};

// Grass, flowers and plants hanging from the lower edge of the view.
struct TrimEntry {
  std::string name;      // the record's `art_key`
  float x = 0.0f;
  float offset = 0.0f;
  double island = 0.0;
  std::string id;
};

// A spinning part of a prop.
struct CompositeSprite {
  eng::Sprite2D* sprite = nullptr;
  double speed = 0.0;    // radians per second
};

// A chest candy (homing in on the heroine) or a lamp sparkle in flight.
struct RewardParticle {
  eng::Sprite2D* sprite = nullptr;  // in the world; freed with the particle
  Vec2 velocity;
  double age = 0.0;                 // seconds
  bool candy = false;
};

// Salt laid by a salt-throwing enemy of a layout stage.
struct LayoutSaltPatch {
  Vec2 p;
  double expires = 0.0;  // world clock seconds
};

}  // namespace noralune
