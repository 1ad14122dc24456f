#pragma once
// The button glyphs of stage 1-1 on the headset: the letters "X" and "B" of the prompts on
// screen as flat 3D glyphs floating on the board in front of the prompts' button circles (the
// prompt painters, PromptArt13, leave the circles empty). At most sixteen at once.
//
// The host makes one right after the stage presentation, as the presentation's child, so it goes
// with the presentation; its glyph nodes are children of the presentation's visual volume and
// are freed when the object leaves the tree. PromptIcons15 serves stage 1-2.
//
// Every frame, paused or not (the order of `process`):
//   1. without a living stage or a stage presentation nothing happens;
//   2. outside the "game" screen or with the how-to-play panel open every glyph hides;
//   3. `collect` lists the prompts on show, in order (an entry at the centre of an earlier one
//      takes its letter and keeps its place);
//   4. `place` puts the first sixteen on the glyph nodes; the rest get none.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/core/weak.hpp"
#include "engine/math/transform2d.hpp"
#include "engine/math/vec2.hpp"

namespace eng {
class Material3D;
class Mesh;
class MeshInstance3D;
}  // namespace eng

namespace noralune {

class ForestPresentation;
class Game;
class LiveMain;

class PromptIcons13 : public eng::Node {
 public:
  static constexpr int MAX_GLYPHS = 16;
  static constexpr float P = 0.7f / 480.0f;     // one source pixel on the board, in metres
  static constexpr float GLYPH_Z = 0.0337f;     // in front of the prompts, in the visual volume
  static constexpr float EDGE = 16.0f;          // a glyph this near the view's sides hides
  static constexpr float VIEW_WIDTH = 480.0f, VIEW_HEIGHT = 270.0f;
  static constexpr float NEAR = 100.0f;         // 1-1: prompts closer than this to her get glyphs
  static constexpr eng::Vec2 YELLOW_PROMPT{8430, 142};  // the yellow seal's prompt: pressed with B

  // One glyph wanted: where its button circle is (before the bob) and its letter.
  struct Entry {
    eng::Vec2 centre;
    char letter = 'X';
  };

  explicit PromptIcons13(std::string name = "PromptIcons13");
  ~PromptIcons13() override;

  // Makes the two letter meshes and, in the presentation's visual volume, the sixteen nodes;
  // runs from now on also while the tree is paused.
  void setup(LiveMain& host);
  // Steps 3: the prompts of the stage on show now, into `entries`.
  virtual void collect(const Game& g);
  // Step 4 from `entries`: `canvas` takes a stage point into the source view.
  void place(const eng::Transform2D& canvas, double clock);
  void hide_all();

  // The glyphs' letters, y up, in metres (made once by setup).
  static std::shared_ptr<eng::Mesh> make_letter(char letter, const std::shared_ptr<eng::Material3D>& material);

  std::vector<Entry> entries;  // what `collect` listed last
  std::shared_ptr<eng::Mesh> x_mesh, b_mesh;
  std::array<eng::Weak<eng::MeshInstance3D>, MAX_GLYPHS> glyphs;

 protected:
  void process(double dt) override;
  void exit_tree() override;
  // Adds a glyph, or gives an earlier one at the same centre this letter.
  void add(eng::Vec2 centre, char letter);

  LiveMain* host_ = nullptr;
  eng::Weak<ForestPresentation> presentation_;
};

}  // namespace noralune
