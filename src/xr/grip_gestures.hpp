#pragma once
// The grip gestures on the diorama board while a stage presentation shows it: one grip near the
// board's middle carries it rigidly with the hand; one grip at an edge handle scales it about the
// handle's mirror point, which stays where it is; two grips scale it by the hands' spread and turn
// it with the hands (a full turn, so it may tilt). A change between one and two hands starts the
// gesture of the hands now holding; letting go of the last grip ends it (the board is then saved).
// Scales stay within 0.3 to 6.0.
#include <array>
#include <optional>
#include <string>

#include "engine/math/transform3d.hpp"

namespace noralune {

class GripGestures {
 public:
  static constexpr float MIN_SCALE = 0.3f, MAX_SCALE = 6.0f;
  static constexpr float MIN_SPAN = 0.03f;        // start distances used as divisors, at least
  static constexpr float HANDLE_REACH = 0.12f;    // a handle nearer than this to the hand is taken
  // The eight edge handles, board-local (the board's own unscaled coordinates).
  static constexpr std::array<eng::Vec3, 8> HANDLES{{{-0.35f, 0.05f, 0.08f},
                                                     {0, 0.05f, 0.08f},
                                                     {0.35f, 0.05f, 0.08f},
                                                     {-0.35f, 0.05f, -0.16f},
                                                     {0, 0.05f, -0.16f},
                                                     {0.35f, 0.05f, -0.16f},
                                                     {-0.35f, 0.25f, 0},
                                                     {0.35f, 0.25f, 0}}};

  struct Outcome {
    std::optional<eng::Transform3D> board;  // the board's new global transform
    bool started = false;                   // a gesture began: the user decides the place now
    bool ended = false;                     // the last grip was let go: save the board
  };

  std::string mode;  // "", "move", "scale" or "dual"
  int hand_index = -1;
  eng::Transform3D start_pose, start_hand;
  eng::Vec3 local_corner, fixed_corner;
  float start_radius = 1.0f;
  eng::Transform3D dual_pose;
  eng::Vec3 dual_start_vector, dual_start_mid;

  // One frame: the hands' global transforms (left, right), which grips are held, the board now.
  Outcome apply(const std::array<eng::Transform3D, 2>& hands, const std::array<bool, 2>& down, const eng::Transform3D& board);

  // The rotation that turns direction `from` into direction `to` by the shortest arc; a zero
  // vector gives none, opposite directions a half turn about an axis square to `from`.
  static eng::Basis shortest_arc(eng::Vec3 from, eng::Vec3 to);
  static float scale_of(const eng::Transform3D& t) { return t.basis.x.length(); }

 private:
  void start_one_hand(int i, const eng::Transform3D& hand, const eng::Transform3D& board);
  eng::Transform3D two_hands(eng::Vec3 l, eng::Vec3 r) const;
  eng::Transform3D one_hand(const eng::Transform3D& hand) const;
};

}  // namespace noralune
