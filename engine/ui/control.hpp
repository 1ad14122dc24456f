#pragma once
// The base of every UI element: a rectangle placed in its parent by anchors and offsets, with a
// minimum size, a mouse filter, a focus mode and focus neighbours. The GUI (Gui, a tree service)
// routes pointer events to the topmost control under the pointer and key and pad events to the
// control with the focus; override gui_input to react, and call accept_event() to consume.
//
//   gui_input(ev)    an event for this control: pointer positions are local to its rectangle.
//   has_point(p)     whether a local point hits the control (its rectangle by default).
//   get_minimum_size()  the size the content needs; containers and anchors respect it.
//   resized_internal()  after the size changed (lay out children here).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/canvas_item.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/weak.hpp"
#include "engine/math/rect2.hpp"
#include "engine/math/side.hpp"

namespace eng {

struct InputEvent;
class Gui;
class Font;
class Theme;
struct StyleBoxFlat;

enum class MouseFilter : uint8_t {
  Stop,    // takes pointer events and stops them there
  Pass,    // takes them and lets them go on to its parents
  Ignore,  // is never hit; pointer events go to what lies below
};

enum class FocusMode : uint8_t { None, Click, All };

enum class LayoutPreset : uint8_t { TopLeft, FullRect, Center, TopWide, BottomWide, CenterTop, CenterBottom };

class Control : public CanvasItem {
 public:
  explicit Control(std::string name = "Control");
  ~Control() override;

  // --- Geometry (in the parent's space) -----------------------------------------------------
  Vec2 position() const { return position_; }
  Vec2 size() const { return size_; }
  Rect2 get_rect() const { return {position_, size_}; }
  void set_position(Vec2 position);
  void set_size(Vec2 size);
  void set_rect(const Rect2& rect);
  Vec2 scale = {1, 1};
  float rotation = 0.0f;
  Vec2 pivot_offset;

  float anchor(Side side) const { return anchors_[side]; }
  float offset(Side side) const { return offsets_[side]; }
  void set_anchor(Side side, float value);
  void set_offset(Side side, float value);
  // Anchors (and, with the offsets variant, offsets) of a common placement: FullRect covers the
  // parent, Center keeps the current size centred.
  void set_anchors_preset(LayoutPreset preset);
  void set_anchors_and_offsets_preset(LayoutPreset preset);

  Vec2 custom_minimum_size;
  // How containers size this control along each axis.
  enum SizeFlags : uint8_t { SIZE_SHRINK_BEGIN = 0, SIZE_FILL = 1, SIZE_EXPAND = 2, SIZE_EXPAND_FILL = 3, SIZE_SHRINK_CENTER = 4, SIZE_SHRINK_END = 8 };
  uint8_t size_flags_horizontal = SIZE_FILL;
  uint8_t size_flags_vertical = SIZE_FILL;
  float size_flags_stretch_ratio = 1.0f;
  virtual Vec2 get_minimum_size() const { return {}; }
  Vec2 get_combined_minimum_size() const;
  // The size anchors are taken from: the parent control's, else the view's.
  Vec2 get_parent_area_size() const;
  // Re-derives position and size from anchors and offsets.
  void update_layout();

  Transform2D get_transform() const override;
  // In view coordinates, after every parent transform and the canvas layer's.
  Transform2D get_screen_transform() const;
  Rect2 get_global_rect() const;
  virtual bool has_point(Vec2 local) const { return Rect2({}, size_).has_point(local); }
  // With clip_children on, what lies outside the rectangle is neither drawn nor hit.
  Rect2 get_clip_rect() const override { return {{}, size_}; }

  // --- Theme --------------------------------------------------------------------------------
  // This control's theme, shared with every control below it that has none of its own.
  std::shared_ptr<Theme> theme;
  // The type under which the theme holds this control's look.
  virtual std::string_view theme_type() const { return "Control"; }
  // Lookups: this control's overrides, then the themes of it and its ancestors, then the GUI's.
  Color get_theme_color(std::string_view name) const;
  std::optional<Color> find_theme_color(std::string_view name) const;
  const StyleBoxFlat* get_theme_stylebox(std::string_view name) const;
  std::shared_ptr<Font> get_theme_font(std::string_view name = "font") const;
  float get_theme_font_size(std::string_view name = "font_size") const;
  float get_theme_constant(std::string_view name, float fallback = 0.0f) const;
  void add_theme_color_override(std::string_view name, Color color);
  void add_theme_stylebox_override(std::string_view name, const StyleBoxFlat& box);
  void add_theme_font_override(std::string_view name, std::shared_ptr<Font> font);
  void add_theme_font_size_override(std::string_view name, float size);
  void add_theme_constant_override(std::string_view name, float value);
  // This control's own overrides alone (none when it has no override of that name), and their
  // removal, after which the themes' values show again.
  std::optional<Color> theme_color_override(std::string_view name) const;
  const StyleBoxFlat* theme_stylebox_override(std::string_view name) const;
  std::shared_ptr<Font> theme_font_override(std::string_view name) const;
  void remove_theme_color_override(std::string_view name);
  void remove_theme_stylebox_override(std::string_view name);
  void remove_theme_font_override(std::string_view name);

  // --- Pointer ------------------------------------------------------------------------------
  MouseFilter mouse_filter = MouseFilter::Stop;
  // Consumes the event being delivered.
  void accept_event();
  bool is_hovered() const;

  // --- Focus --------------------------------------------------------------------------------
  FocusMode focus_mode = FocusMode::None;
  void grab_focus();
  void release_focus();
  bool has_focus() const;
  // Whether focus navigation may land here now (visible, focusable, not disabled).
  virtual bool can_take_focus() const;
  void set_focus_neighbor(Side side, Control* neighbor) { neighbors_[side] = neighbor; }
  Control* focus_neighbor(Side side) const { return neighbors_[side].get(); }
  void set_focus_next(Control* c) { focus_next_ = c; }
  void set_focus_previous(Control* c) { focus_previous_ = c; }
  Control* focus_next() const { return focus_next_.get(); }
  Control* focus_previous() const { return focus_previous_.get(); }

  // The nearest ancestor that is a control, or nullptr.
  Control* parent_control() const;
  Gui* gui() const;

  Signal<> resized;
  Signal<> focus_entered;
  Signal<> focus_exited;
  Signal<> mouse_entered;
  Signal<> mouse_exited;
  Signal<> minimum_size_changed;

 protected:
  friend class Gui;
  virtual void gui_input(InputEvent& /*ev*/) {}
  virtual void resized_internal() {}
  virtual void focus_changed_internal(bool /*focused*/) {}
  virtual void hover_changed_internal(bool /*hovered*/) {}
  // A control below this one took the focus (scroll containers bring it into view).
  virtual void descendant_focused_internal(Control* /*control*/) {}
  // Tells containers above that this control's minimum size may have changed.
  void update_minimum_size();
  void enter_tree_internal() override;
  void exit_tree_internal() override;

 private:
  void apply_rect(Vec2 position, Vec2 size);

  Vec2 position_;
  Vec2 size_;
  float anchors_[4] = {0, 0, 0, 0};
  float offsets_[4] = {0, 0, 0, 0};
  Weak<Control> neighbors_[4];
  Weak<Control> focus_next_;
  Weak<Control> focus_previous_;
  std::unique_ptr<Theme> overrides_;
};

}  // namespace eng
