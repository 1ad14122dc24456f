/*
 * Computes where a control sits and looks up its theme values. Each edge is an anchor, a fraction
 * of the parent's area, plus an offset; the setters turn positions and sizes into offsets,
 * update_layout() turns them back into a rectangle, and apply_rect() enforces the minimum size and
 * passes a size change down to child controls. Focus, hovering and event acceptance go through the
 * Gui service and have no effect outside a tree. Theme lookups try the control's own overrides,
 * then the themes of it and its parent controls, then the GUI's default theme.
 */
#include "engine/ui/control.hpp"

#include <algorithm>

#include "engine/canvas/style_box_flat.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/content_scale.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/theme.hpp"

namespace eng {

Control::Control(std::string name) : CanvasItem(std::move(name)) {}

Control::~Control() = default;

Control* Control::parent_control() const { return dynamic_cast<Control*>(get_parent()); }

Gui* Control::gui() const { return get_tree() ? &get_tree()->service<Gui>() : nullptr; }

Vec2 Control::get_parent_area_size() const {
  // The nearest source wins: the parent control, then the GUI's view, then the design size for a
  // control outside a tree.
  if (Control* p = parent_control()) return p->size();
  if (Gui* g = gui()) return g->view_size();
  return DESIGN_STAGE_SIZE;
}

Vec2 Control::get_combined_minimum_size() const {
  // Takes the larger value on each axis, so custom_minimum_size can raise the computed minimum but
  // not lower it.
  Vec2 m = get_minimum_size();
  return {std::max(m.x, custom_minimum_size.x), std::max(m.y, custom_minimum_size.y)};
}

void Control::apply_rect(Vec2 position, Vec2 size) {
  Vec2 min = get_combined_minimum_size();
  // The position is kept, so a control below its minimum grows to the right and downwards.
  size = {std::max(size.x, min.x), std::max(size.y, min.y)};
  position_ = position;
  // Children are laid out from the parent's size alone, so a plain move needs no work on them.
  if (size == size_) return;
  // Stored before the hooks and signals run, because a container's sort_children() reads size() to
  // place its children.
  size_ = size;
  resized_internal();
  resized.emit();
  for (const auto& child : children()) {
    if (auto* c = dynamic_cast<Control*>(child.get())) c->update_layout();
  }
  queue_redraw();
}

void Control::update_layout() {
  Vec2 area = get_parent_area_size();
  // In an area 200 wide, left and right anchors of 0.5 with offsets -20 and 20 give edges at 80
  // and 120, so a width of 40 that stays centred when the area changes.
  float left = anchors_[0] * area.x + offsets_[0];
  float top = anchors_[1] * area.y + offsets_[1];
  float right = anchors_[2] * area.x + offsets_[2];
  float bottom = anchors_[3] * area.y + offsets_[3];
  apply_rect({left, top}, {right - left, bottom - top});
}

void Control::set_position(Vec2 position) {
  Vec2 area = get_parent_area_size();
  // Solves the edge formula for the offsets and leaves the anchors alone. With area 200, both
  // horizontal anchors at 1 and a width of 40, moving to x = 150 gives offsets -50 and -10.
  offsets_[0] = position.x - anchors_[0] * area.x;
  offsets_[1] = position.y - anchors_[1] * area.y;
  offsets_[2] = position.x + size_.x - anchors_[2] * area.x;
  offsets_[3] = position.y + size_.y - anchors_[3] * area.y;
  update_layout();
}

void Control::set_size(Vec2 size) {
  Vec2 area = get_parent_area_size();
  // Changes just the right and bottom offsets, so the top left corner stays where it is.
  offsets_[2] = position_.x + size.x - anchors_[2] * area.x;
  offsets_[3] = position_.y + size.y - anchors_[3] * area.y;
  update_layout();
}

void Control::set_rect(const Rect2& rect) {
  Vec2 area = get_parent_area_size();
  // Containers place children through here. The offsets are rewritten for the child's present
  // anchors, so offsets set earlier on a contained child are lost at the next sort.
  offsets_[0] = rect.position.x - anchors_[0] * area.x;
  offsets_[1] = rect.position.y - anchors_[1] * area.y;
  offsets_[2] = rect.position.x + rect.size.x - anchors_[2] * area.x;
  offsets_[3] = rect.position.y + rect.size.y - anchors_[3] * area.y;
  update_layout();
}

void Control::set_anchor(Side side, float value) {
  // The offset is kept, so changing an anchor moves or resizes the control, unlike
  // set_anchors_preset().
  anchors_[side] = value;
  update_layout();
}

void Control::set_offset(Side side, float value) {
  offsets_[side] = value;
  update_layout();
}

void Control::set_anchors_preset(LayoutPreset preset) {
  // Keeps the rectangle where it is: offsets follow the new anchors.
  Rect2 rect = get_rect();
  switch (preset) {
    case LayoutPreset::TopLeft: std::fill(anchors_, anchors_ + 4, 0.0f); break;
    case LayoutPreset::FullRect: anchors_[0] = anchors_[1] = 0; anchors_[2] = anchors_[3] = 1; break;
    case LayoutPreset::Center: std::fill(anchors_, anchors_ + 4, 0.5f); break;
    case LayoutPreset::TopWide: anchors_[0] = anchors_[1] = anchors_[3] = 0; anchors_[2] = 1; break;
    case LayoutPreset::BottomWide: anchors_[0] = 0; anchors_[1] = anchors_[2] = anchors_[3] = 1; break;
    case LayoutPreset::CenterTop: anchors_[0] = anchors_[2] = 0.5f; anchors_[1] = anchors_[3] = 0; break;
    case LayoutPreset::CenterBottom: anchors_[0] = anchors_[2] = 0.5f; anchors_[1] = anchors_[3] = 1; break;
  }
  set_rect(rect);
}

void Control::set_anchors_and_offsets_preset(LayoutPreset preset) {
  set_anchors_preset(preset);
  // The first step kept the rectangle, so this is still the control's present size. The presets
  // that do not stretch an axis reuse it there: BottomWide with height 30 sets the top offset to
  // -30 and the bottom one to 0.
  Vec2 s = size_;
  switch (preset) {
    case LayoutPreset::FullRect: std::fill(offsets_, offsets_ + 4, 0.0f); break;
    case LayoutPreset::Center:
      offsets_[0] = -s.x / 2; offsets_[2] = s.x / 2;
      offsets_[1] = -s.y / 2; offsets_[3] = s.y / 2;
      break;
    case LayoutPreset::TopWide: offsets_[0] = offsets_[1] = offsets_[2] = 0; offsets_[3] = s.y; break;
    case LayoutPreset::BottomWide: offsets_[0] = offsets_[2] = offsets_[3] = 0; offsets_[1] = -s.y; break;
    case LayoutPreset::CenterTop: offsets_[0] = -s.x / 2; offsets_[2] = s.x / 2; offsets_[1] = 0; offsets_[3] = s.y; break;
    case LayoutPreset::CenterBottom: offsets_[0] = -s.x / 2; offsets_[2] = s.x / 2; offsets_[1] = -s.y; offsets_[3] = 0; break;
    case LayoutPreset::TopLeft: break;
  }
  update_layout();
}

Transform2D Control::get_transform() const {
  // Scale and rotation turn about the pivot; then the control sits at its position.
  Transform2D about = Transform2D::from_parts({}, rotation, scale);
  // Chosen so that the pivot maps to position_ + pivot_offset. At position 0 with pivot (10, 10)
  // and scale 2, the origin is (-10, -10), and the pivot lands on 2 * 10 - 10 = 10 on each axis.
  Vec2 origin = position_ + pivot_offset - about.basis_xform(pivot_offset);
  return {about.x, about.y, origin};
}

Transform2D Control::get_screen_transform() const {
  Gui* g = gui();
  return g ? g->item_to_view(*this) : get_global_transform();
}

Rect2 Control::get_global_rect() const { return get_screen_transform().xform_rect({{}, size_}); }

void Control::accept_event() {
  if (Gui* g = gui()) g->accept_current_event();
}

bool Control::is_hovered() const {
  Gui* g = gui();
  return g && g->hovered() == this;
}

void Control::grab_focus() {
  // Looser than can_take_focus(): here just FocusMode::None refuses, and being in view is not
  // checked.
  if (focus_mode == FocusMode::None) return;
  if (Gui* g = gui()) g->set_focus(this);
}

void Control::release_focus() {
  Gui* g = gui();
  // Checks the owner first, so that a control cannot take the focus away from another one.
  if (g && g->focus_owner() == this) g->set_focus(nullptr);
}

bool Control::has_focus() const {
  Gui* g = gui();
  return g && g->focus_owner() == this;
}

bool Control::can_take_focus() const { return focus_mode == FocusMode::All && is_inside_tree() && is_visible_in_tree(); }

void Control::update_minimum_size() {
  // Emitted before the size check, so a parent container may already have made room by the time
  // the sizes are compared. The layout runs again only if the control is now too small; a reduced
  // minimum does not shrink it here.
  minimum_size_changed.emit();
  Vec2 min = get_combined_minimum_size();
  if (size_.x < min.x || size_.y < min.y) update_layout();
}

void Control::enter_tree_internal() {
  CanvasItem::enter_tree_internal();
  // The parent's area may differ from the one used outside the tree, so the rectangle is worked
  // out again on entry.
  update_layout();
}

void Control::exit_tree_internal() {
  // The Gui is told before the base class does its own exit work.
  if (Gui* g = get_tree()->find_service<Gui>()) g->control_exiting(this);
  CanvasItem::exit_tree_internal();
}

}  // namespace eng

namespace eng {

namespace {

// Walks the themes that apply to a control, nearest first, ending with the GUI's.
template <class Fn>
auto search_themes(const Control& c, Fn&& fn) -> decltype(fn(std::declval<const Theme&>())) {
  // fn must return something that can be tested and be empty, such as a pointer or an optional. A
  // theme lacking the entry is passed over and the walk goes on outwards; it ends at the first
  // parent that is not a Control.
  for (const Control* at = &c; at; at = at->parent_control()) {
    if (at->theme) {
      if (auto found = fn(*at->theme)) return found;
    }
  }
  if (Gui* g = c.gui()) return fn(g->default_theme());
  return {};
}

}  // namespace

std::optional<Color> Control::find_theme_color(std::string_view name) const {
  // Overrides live in a small theme of the control's own, made on first use. They are asked before
  // any shared theme and do not reach child controls, since search_themes() does not look at them.
  if (overrides_) {
    if (const Color* c = overrides_->color("", name)) return *c;
  }
  const Color* found = search_themes(*this, [&](const Theme& t) { return t.color(theme_type(), name); });
  return found ? std::optional<Color>(*found) : std::nullopt;
}

Color Control::get_theme_color(std::string_view name) const { return find_theme_color(name).value_or(Color(1, 1, 1, 1)); }

const StyleBoxFlat* Control::get_theme_stylebox(std::string_view name) const {
  if (overrides_) {
    if (const StyleBoxFlat* b = overrides_->stylebox("", name)) return b;
  }
  return search_themes(*this, [&](const Theme& t) { return t.stylebox(theme_type(), name); });
}

std::shared_ptr<Font> Control::get_theme_font(std::string_view name) const {
  if (overrides_) {
    if (auto f = overrides_->font("", name)) return f;
  }
  if (auto f = search_themes(*this, [&](const Theme& t) { return t.font(theme_type(), name); })) return f;
  // A second walk, made after the first has failed everywhere: a font named in a distant theme
  // therefore beats the default font of a nearer one.
  return search_themes(*this, [](const Theme& t) { return t.default_font; });
}

float Control::get_theme_font_size(std::string_view name) const {
  if (overrides_) {
    if (auto s = overrides_->font_size("", name)) return *s;
  }
  if (auto s = search_themes(*this, [&](const Theme& t) { return t.font_size(theme_type(), name); })) return *s;
  // As with fonts, default sizes are considered after the named size was found nowhere; 16 is left
  // for when this walk yields nothing either.
  auto d = search_themes(*this, [](const Theme& t) { return std::optional<float>(t.default_font_size); });
  return d.value_or(16.0f);
}

float Control::get_theme_constant(std::string_view name, float fallback) const {
  if (overrides_) {
    if (auto v = overrides_->constant("", name)) return *v;
  }
  // The caller's fallback applies when neither the overrides nor the themes hold the constant.
  return search_themes(*this, [&](const Theme& t) { return t.constant(theme_type(), name); }).value_or(fallback);
}

void Control::add_theme_color_override(std::string_view name, Color color) {
  if (!overrides_) overrides_ = std::make_unique<Theme>();
  overrides_->set_color("", name, color);
  // A colour cannot change the minimum size, so a redraw is enough; the box, font, size and
  // constant overrides below also announce a new minimum.
  queue_redraw();
}

void Control::add_theme_stylebox_override(std::string_view name, const StyleBoxFlat& box) {
  if (!overrides_) overrides_ = std::make_unique<Theme>();
  overrides_->set_stylebox("", name, box);
  update_minimum_size();
  queue_redraw();
}

void Control::add_theme_font_override(std::string_view name, std::shared_ptr<Font> font) {
  if (!overrides_) overrides_ = std::make_unique<Theme>();
  overrides_->set_font("", name, std::move(font));
  update_minimum_size();
  queue_redraw();
}

void Control::add_theme_font_size_override(std::string_view name, float size) {
  if (!overrides_) overrides_ = std::make_unique<Theme>();
  overrides_->set_font_size("", name, size);
  update_minimum_size();
  queue_redraw();
}

void Control::add_theme_constant_override(std::string_view name, float value) {
  if (!overrides_) overrides_ = std::make_unique<Theme>();
  overrides_->set_constant("", name, value);
  update_minimum_size();
  queue_redraw();
}

std::optional<Color> Control::theme_color_override(std::string_view name) const {
  // Reports just what was set on this control. An empty result means there is no override, though
  // find_theme_color() may still find a colour in a theme.
  const Color* c = overrides_ ? overrides_->color("", name) : nullptr;
  return c ? std::optional<Color>(*c) : std::nullopt;
}

const StyleBoxFlat* Control::theme_stylebox_override(std::string_view name) const {
  return overrides_ ? overrides_->stylebox("", name) : nullptr;
}

std::shared_ptr<Font> Control::theme_font_override(std::string_view name) const {
  return overrides_ ? overrides_->font("", name) : nullptr;
}

void Control::remove_theme_color_override(std::string_view name) {
  // Without overrides there is nothing to erase, so no redraw is asked for.
  if (!overrides_) return;
  overrides_->erase_color("", name);
  queue_redraw();
}

void Control::remove_theme_stylebox_override(std::string_view name) {
  if (!overrides_) return;
  overrides_->erase_stylebox("", name);
  // With the override gone, lookups fall through to the themes, whose box may have other margins,
  // so the minimum has to be announced again.
  update_minimum_size();
  queue_redraw();
}

void Control::remove_theme_font_override(std::string_view name) {
  if (!overrides_) return;
  overrides_->erase_font("", name);
  update_minimum_size();
  queue_redraw();
}

}  // namespace eng
