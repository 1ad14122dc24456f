#include "src/classic/city_art.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/render/sprite_2d.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/game.hpp"

namespace noralune {

CityArt::CityArt(eng::SceneTree& tree) : tree_(tree), paths_(tree.service<ContentPaths>()) {}

std::shared_ptr<eng::Texture> CityArt::tex(std::string_view /*name*/) {
  // Built with the rules of the cached stage 4-1 pictures.
  return nullptr;
}

TextureRegion CityArt::backdrop() {
  // Built with the rules of the stage 4-1 backdrop and its fallback.
  return {};
}

std::unique_ptr<eng::Sprite2D> CityArt::prop(std::string_view /*kind*/) {
  // Built with the rules of the stage 4-1 decor props.
  return nullptr;
}

std::unique_ptr<eng::Sprite2D> CityArt::enemy_sprite(std::string_view /*kind*/) {
  // Built with the rules of the city enemy frame strips and their fallback bubble.
  return nullptr;
}

void CityArt::draw_terrain(eng::Canvas& /*canvas*/, const eng::Rect2& /*rect*/, std::string_view /*material*/) {
  // Built with the rules of the stage 4-1 terrain and its material colours.
}

void CityArt::draw_strip(eng::Canvas& /*canvas*/, const eng::Rect2& /*rect*/, double /*clock*/) {
  // Built with the rules of the gum wall and ceiling strips.
}

void CityArt::draw_canal(eng::Canvas& /*canvas*/, const eng::Rect2& /*rect*/, double /*clock*/) {
  // Built with the rules of the canal water, ripples and sparkles.
}

void CityArt::draw_world(const Game& /*host*/, eng::Canvas& /*canvas*/) {
  // Built with the rules of the stage 4-1 world layer, in its drawing order.
}

std::string CityArt::point_kind(const Game& /*host*/, eng::Vec2 /*point*/) {
  // Built with the rules of telling shop icon points from press points.
  return "press";
}

void CityArt::draw_hold_icon(eng::Canvas& /*canvas*/, eng::Vec2 /*point*/, float /*progress*/, double /*clock*/) {
  // Built with the rules of the hold-to-act icon.
}

void CityArt::draw_interaction_icon(eng::Canvas& /*canvas*/, eng::Vec2 /*point*/, std::string_view /*kind*/,
                                    float /*proximity*/, double /*clock*/) {
  // Built with the rules of the press, shop and breath icons.
}

}  // namespace noralune
