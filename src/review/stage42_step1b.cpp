/*
 * Adds regional scenery, a stop sign and the regional background layer on top of step 3d. setup
 * runs the inherited set-up first, because the pieces need its world and props, and process passes
 * the background's scroll to the new layer each frame. Pictures with the 1B_ prefix come from a
 * store of their own, the rest from the inherited one, and missing_art joins both lists.
 */
#include "src/review/stage42_step1b.hpp"

#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/ui/label.hpp"
#include "src/app/prefs.hpp"
#include "src/review/k1_bg_step1c.hpp"
#include "src/review/stage42_region_background.hpp"

namespace noralune {

namespace {

constexpr float ART_SCALE = 0.25f;
constexpr int BEHIND_Z = -1;
constexpr eng::Color SCENERY_TINT{0.82f, 0.79f, 0.86f, 1.0f};

struct Scenery {
  const char* art;
  float x;
};

constexpr Scenery K2_SCENERY[] = {{"k2_platform_canopy", 4048}, {"k2_cable_posts", 4704}, {"k2_rail_pier", 5490},
                                  {"k2_fan_tower", 6080},       {"k2_ticket_annex", 7110}};
// One threshold piece at the start of each of K3, K4 and K5.
constexpr Scenery THRESHOLDS[] = {{"threshold_arcade", 7710}, {"threshold_roofdoor", 11535}, {"threshold_canal_path", 15475}};

}  // namespace

Stage42Step1B::Stage42Step1B() : Stage42Step3D("Stage42Step1B") {}
Stage42Step1B::~Stage42Step1B() = default;

std::vector<std::string> Stage42Step1B::missing_art() const {
  std::vector<std::string> out = Stage42Step3D::missing_art();
  out.insert(out.end(), b1_.missing().begin(), b1_.missing().end());
  return out;
}

const std::shared_ptr<eng::Texture>& Stage42Step1B::asset(std::string_view key) {
  // The step's own prefix is tested first; obj also loads through this override, so scenery pieces
  // can be made with the ordinary prop call.
  if (b1_.owns(key)) return b1_.get(get_tree()->os().files(), key);
  return Stage42Step3D::asset(key);
}

PropEntry& Stage42Step1B::scenery(const std::string& art, float x) {
  const std::string key = "1B_" + art;
  const Vec2 size = asset(key)->size() * ART_SCALE;
  // The fitted x replaces the requested one for both the prop and the dressing row, so the two
  // agree.
  x = floor_fit(x, size.x);
  // The id takes the current row count, so the row must be added only after this call: the first
  // piece is 1B_0, the next 1B_1. Taking the height from GROUND_Y rests the piece's foot on the
  // ground.
  PropEntry& piece = obj("1B_" + std::to_string(region_dressing.size()), key, {x, GROUND_Y - size.y});
  piece.sprite->z_index = BEHIND_Z;
  piece.sprite->modulate = SCENERY_TINT;
  region_dressing.push_back({key, x});
  return piece;
}

void Stage42Step1B::build_stop_sign() {
  // The top of -1 makes no standing surface; the decor tint that obj applies is replaced on the
  // next line.
  PropEntry& sign = obj("1B_stop_sign", "3d_k2_timetable", {4092, 112}, -1.0f, true);
  sign.sprite->modulate = SCENERY_TINT;
  // In the picture's own pixels, scaled back up against its quarter scale so it reads at 6 px.
  auto* text = sign.sprite->create_child<eng::Label>("StopSignText", "TRAMVAY →");
  if (Prefs* prefs = Prefs::instance(); prefs && prefs->font) text->add_theme_font_override("font", prefs->font);
  text->add_theme_font_size_override("font_size", 6);
  text->add_theme_color_override("font_color", eng::Color::hex("#3c294a"));
  text->mouse_filter = eng::MouseFilter::Ignore;
  text->set_position({2, 35});
  // The sign's 0.25 times 4 gives the text a scale of 1, but its position is still in picture
  // pixels: (2, 35) lands 0.5 and 8.75 units from the sign's corner.
  text->scale = {1 / ART_SCALE, 1 / ART_SCALE};
  // Comes after the font and its size, since the minimum size depends on them.
  text->set_size(text->get_minimum_size());
}

void Stage42Step1B::setup() {
  Stage42Step3D::setup();
  regional_background = add_child(std::make_unique<Stage42RegionBackground>());
  for (const Scenery& s : K2_SCENERY) scenery(s.art, s.x);
  build_stop_sign();
  for (const Scenery& s : THRESHOLDS) scenery(s.art, s.x);
  refresh_regional_background();
  eng::print_line("STEP1B_READY 3 layers x 4 regions; 600px transitions; original gameplay unchanged");
}

void Stage42Step1B::process(double dt) {
  Stage42Step3D::process(dt);
  refresh_regional_background();
}

void Stage42Step1B::refresh_regional_background() {
  // Does nothing until both layers exist.
  if (regional_background && background) regional_background->update_scroll(background->scroll_x);
}

}  // namespace noralune
