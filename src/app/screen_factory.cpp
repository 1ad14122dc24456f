/*
 * Builds one screen at a time as a tree of engine controls: a base that fills the window with a
 * colour and a background picture, and a stage of fixed size that receives the widgets. build()
 * lays this skeleton, runs the builder found for the screen's name and queues the focus for later.
 * Builders call back into the widget methods, which share `app`, `base` and `stage`, so skeleton()
 * must have run before them. Art is looked up by key; where it is missing, faces are drawn in code
 * instead. Texts, font and platform come from Prefs, and the helpers check that it exists.
 */
#include "src/app/screen_factory.hpp"

#include <algorithm>

#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/os/os.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/nine_patch_rect.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/info_text.hpp"
#include "src/app/lock_icon.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_layout.hpp"
#include "src/app/screens.hpp"
#include "src/app/selection_marks.hpp"
#include "src/classic/levels.hpp"

namespace noralune {

using eng::Color;
using eng::Control;
using eng::Rect2;
using eng::Vec2;

// Each row holds the art key, the patch margin in texture pixels, the fill and border of the drawn
// substitute, and whether it is a button, which gives the substitute a corner radius of 9 instead
// of 7.
const ScreenFactory::Face ScreenFactory::NINE[6] = {
    {"panel_cream", 32, Color::hex("#fff4df"), Color::hex("#d9578f"), false},
    {"panel_mint", 32, Color::hex("#afe8bd"), Color::hex("#4c8f6a"), false},
    {"button_mint", 32, Color::hex("#a7e7bc"), Color::hex("#301628"), true},
    {"button_pink", 32, Color::hex("#ff9bc9"), Color::hex("#301628"), true},
    {"button_cream", 32, Color::hex("#fff2dc"), Color::hex("#301628"), true},
    {"button_plum", 32, Color::hex("#42213c"), Color::hex("#fff2dc"), true},
};

namespace {

const Color SHADOW(0.19f, 0.09f, 0.16f, 0.35f);
const Color FILL = Color::hex("#cdb8ef");
const Color RING = Color::hex("#ffe066");
// Multiplied onto the face while its button is held, so it darkens textured and drawn faces alike.
const Color HELD_TINT(0.86f, 0.82f, 0.86f);

// For buttons whose face is a separate control underneath: nothing is painted, but the side
// margins of 9 and 7 still keep the caption off the edges.
eng::StyleBoxFlat empty_look() {
  eng::StyleBoxFlat b;
  b.draw_center = false;
  b.shadow_size = 0;
  b.content_margin = {9, 0, 7, 0};
  return b;
}

Prefs* prefs() { return Prefs::instance(); }

}  // namespace

// The pointer leads into the static table, so it stays valid. An unknown kind gives nullptr, and
// frame() then uses a margin of 32, a white fill and a plum border.
const ScreenFactory::Face* ScreenFactory::face_kind(std::string_view kind) {
  for (const Face& f : NINE) {
    if (f.kind == kind) return &f;
  }
  return nullptr;
}

// Plum is the one dark face and takes cream ink; any other kind, even an unknown one, takes plum
// ink.
Color ScreenFactory::ink_of(std::string_view kind) { return kind == "button_plum" ? CREAM : PLUM; }

// Lets several screens share one picture: "guide" becomes "howto", which skeleton() loads as
// "bg_howto". A name not listed is its own picture name.
std::string ScreenFactory::background_of(const std::string& which) {
  if (which == "world9_ending") return "complete";
  if (which == "how" || which == "guide") return "howto";
  if (which == "city_shop") return "pause";
  return which;
}

// Without a Prefs the key itself is shown.
std::string ScreenFactory::tr(std::string_view key) { return prefs() ? prefs()->text(key) : std::string(key); }

// With no font both this and line_height() return 0, so fit() accepts the requested size without
// shrinking it.
float ScreenFactory::text_width(std::string_view text, int size) const {
  Prefs* p = prefs();
  return p && p->font ? p->font->string_width(text, static_cast<float>(size)) : 0.0f;
}

float ScreenFactory::line_height(int size) const {
  Prefs* p = prefs();
  return p && p->font ? p->font->line_height(static_cast<float>(size)) : 0.0f;
}

// Must lay the text out as text() sets up its label, including the line spacing of -1; if the two
// differ, the size chosen there no longer matches the height that is drawn.
float ScreenFactory::wrapped_height(const std::string& text, float width, int size) const {
  Prefs* p = prefs();
  if (!p || !p->font) return 0.0f;
  eng::TextLayout layout;
  layout.set_font(p->font);
  layout.set_font_size(static_cast<float>(size));
  layout.set_width(width);
  layout.set_line_spacing(-1);
  layout.set_text(text);
  return layout.size().y;
}

// --- Building ------------------------------------------------------------------------------

void ScreenFactory::build(AppController& controller, const std::string& which, const std::string& preferred) {
  app = &controller;
  skeleton(which);
  // This screen is built by a direct call and returns early, so no focus request is queued for it
  // here.
  if (which == "world9_ending") {
    build_world9_ending(*this);
    return;
  }
  // A name without a builder is not an error: the bare skeleton stays.
  if (auto builder = screen_builder(which)) builder(*this, preferred);
  // The focus waits until the deferred call, when the widgets exist. The screen may have been
  // replaced by then, so it is held weakly and the call does nothing if it is gone.
  eng::Weak<Control> root(base);
  AppController* owner = app;
  app->call_deferred([owner, root, preferred] {
    if (Control* r = root.get()) owner->focus_screen(r, preferred);
  });
}

void ScreenFactory::skeleton(const std::string& which) {
  base = app->ui->create_child<Control>("Screen");
  base->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
  base->set_meta("design_screen", true);
  base->mouse_filter = eng::MouseFilter::Ignore;
  // Children draw in the order they are added: fill, background, stage. The fill therefore shows
  // only where the picture is missing or transparent. All three ignore the mouse so that they
  // don't take clicks meant for widgets.
  auto* fill = base->create_child<eng::ColorRect>("Fill", FILL);
  fill->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
  fill->mouse_filter = eng::MouseFilter::Ignore;
  auto* background = base->create_child<eng::TextureRect>("Background");
  background->texture = tex("bg_" + background_of(which));
  background->stretch_mode = eng::TextureRect::Stretch::KeepAspectCovered;
  background->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
  background->mouse_filter = eng::MouseFilter::Ignore;
  // Unlike the layers above, the stage is not anchored to the window. It keeps the design size,
  // and the rects given to the widget methods are in its units.
  stage = base->create_child<Control>("Stage");
  stage->set_size(ScreenLayout::DESIGN);
  stage->mouse_filter = eng::MouseFilter::Ignore;
}

// --- Widgets -------------------------------------------------------------------------------

std::shared_ptr<eng::Texture> ScreenFactory::tex(std::string_view key) const {
  if (!app || !app->get_tree()) return nullptr;
  eng::SceneTree& tree = *app->get_tree();
  std::string path = std::string(DIR) + std::string(key) + ".png";
  // Missing art is an expected case, so it is checked before loading; the nullptr tells frame(),
  // heading() and btn() to do without the picture.
  if (!tree.os().files().file_exists(path)) return nullptr;
  auto loaded = tree.service<eng::TextureCache>().load(path);
  return loaded ? *loaded : nullptr;
}

Control* ScreenFactory::sprite(std::string_view key, const Rect2& rect, float bob) {
  auto* picture = stage->create_child<eng::TextureRect>("Sprite_" + std::string(key));
  picture->texture = tex(key);
  picture->stretch_mode = eng::TextureRect::Stretch::KeepAspectCentered;
  picture->mouse_filter = eng::MouseFilter::Ignore;
  picture->set_rect(rect);
  // The two moves end where they began, so the loop has no jump: with y 40 and a bob of 4 the
  // picture goes from 40 to 36 and back to 40.
  if (bob > 0.0f) {
    auto tw = picture->create_tween();
    tw->set_loops();
    // Reads x afresh on each step, so the animation touches y only.
    auto move = [picture](float y) { picture->set_position({picture->position().x, y}); };
    tw->tween_method<float>(move, rect.position.y, rect.position.y - bob, 1.1).set_trans(eng::Trans::Sine).set_ease(eng::Ease::InOut);
    tw->tween_method<float>(move, rect.position.y - bob, rect.position.y, 1.1).set_trans(eng::Trans::Sine).set_ease(eng::Ease::InOut);
  }
  return picture;
}

// Returns a NinePatchRect when the art exists and a Panel otherwise. focus_highlight() tells the
// two apart by casting, so a third type would need handling there too.
Control* ScreenFactory::frame(std::string_view kind, const Rect2& rect, Control* parent) {
  Control* into = parent_or_stage(parent);
  const Face* face = face_kind(kind);
  if (auto art = tex(kind)) {
    auto* patch = into->create_child<eng::NinePatchRect>("Face");
    patch->texture = art;
    patch->set_patch_margin_all(face ? face->margin : 32);
    // The scale shrinks or enlarges the patch borders along with the texture, and dividing the
    // size by the same factor keeps the outer size equal to `rect`. With a factor of 0.5, a width
    // of 100 is stored as 200 and drawn as 100. Read back, the patch's size is therefore not in
    // stage units.
    patch->scale = {NS, NS};
    patch->set_rect({rect.position, rect.size / NS});
    return patch;
  }
  auto* panel = into->create_child<eng::Panel>("Face");
  panel->mouse_filter = eng::MouseFilter::Ignore;
  eng::StyleBoxFlat look;
  look.bg_color = face ? face->fill : Color(1, 1, 1);
  look.border_color = face ? face->border : PLUM;
  look.set_border_width_all(2);
  look.set_corner_radius_all(face && face->button ? 9 : 7);
  look.corner_detail = 4;
  look.shadow_color = SHADOW;
  look.shadow_offset = {0, 2};
  look.shadow_size = 1;
  panel->add_theme_stylebox_override("panel", look);
  panel->set_rect(rect);
  return panel;
}

// Steps down one size at a time until the text fits in both directions. At MIN_FONT_SIZE it gives
// up, so the result may still be too wide, and a smaller request is raised to that minimum.
int ScreenFactory::fit(std::string_view text, float width, float height, int size) const {
  while (size > MIN_FONT_SIZE && (text_width(text, size) > width || line_height(size) > height)) --size;
  return std::max(size, MIN_FONT_SIZE);
}

eng::Label* ScreenFactory::text(const Rect2& rect, const std::string& content, int size, Color ink, eng::HAlign align, bool wrap,
                                std::optional<Color> outline, Control* parent) {
  bool outlined = outline && outline->a > 0.0f;
  // Outlined text gives up 3 units on each side instead of 1: a rect 100 wide leaves 94 for the
  // letters rather than 98.
  float m = outlined ? 3.0f : 1.0f;
  float usable = rect.size.x - 2 * m;
  int chosen = size;
  bool one_line = !wrap;
  if (!wrap) {
    // A single line may be 2 units taller than its rect: a height of 20 accepts a line height of
    // 22 before the size drops.
    chosen = fit(content, usable, rect.size.y + 2, size);
  } else {
    // Wrapping text is first tried on one line, and that is kept if the size stays at 9 or more.
    // The width is tested again because fit() can stop at the minimum with the text still too
    // wide. Otherwise the search restarts from the requested size with wrapping, so a long text
    // may end up larger on several lines than it would on one.
    int one = fit(content, usable, rect.size.y, size);
    if (content.find('\n') == std::string::npos && one >= 9 && text_width(content, one) <= usable) {
      chosen = one;
      one_line = true;
    } else {
      while (chosen > MIN_FONT_SIZE && wrapped_height(content, usable, chosen) > rect.size.y) --chosen;
    }
  }
  auto* label = parent_or_stage(parent)->create_child<eng::Label>("Label", content);
  label->set_autowrap(wrap && !one_line);
  // Depends on the request, not on the outcome: text allowed to wrap is never clipped, even when
  // it landed on one line or is still too tall at the smallest size.
  label->set_clip_text(!wrap);
  label->horizontal_alignment = align;
  label->vertical_alignment = eng::VAlign::Center;
  label->add_theme_font_size_override("font_size", static_cast<float>(chosen));
  label->add_theme_color_override("font_color", ink);
  label->add_theme_constant_override("line_spacing", -1);
  if (outlined) {
    label->add_theme_color_override("font_outline_color", *outline);
    label->add_theme_constant_override("outline_size", 4);
  }
  label->set_rect({rect.position.x + m, rect.position.y, usable, rect.size.y});
  return label;
}

// The face and the button are siblings, with the face added first so that it lies underneath.
// Hiding, moving or dimming a button therefore means doing the same to its face, which frame_of()
// finds.
eng::Button* ScreenFactory::btn(const Rect2& rect, const std::string& caption, Action action, const ButtonOptions& o) {
  Control* into = parent_or_stage(o.parent);
  Control* face = frame(o.kind, rect, into);
  auto* b = into->create_child<eng::Button>("Button");
  b->focus_mode = eng::FocusMode::All;
  b->clip_text = true;
  for (const char* look : {"normal", "hover", "pressed", "disabled", "hover_pressed"}) b->add_theme_stylebox_override(look, empty_look());
  // On the desktop the focus ring is left empty, and selection marks can be added further down;
  // elsewhere the ring shows the focus.
  bool desktop = prefs() && prefs()->desktop_edition();
  if (desktop) {
    b->add_theme_stylebox_override("focus", empty_look());
  } else {
    eng::StyleBoxFlat ring;
    ring.draw_center = false;
    ring.shadow_size = 0;
    ring.set_border_width_all(2);
    ring.border_color = RING;
    ring.set_corner_radius_all(10);
    ring.set_expand_margin_all(2);
    b->add_theme_stylebox_override("focus", ring);
  }
  Color ink = ink_of(o.kind);
  for (const char* c : {"font_color", "font_hover_color", "font_pressed_color", "font_focus_color", "font_hover_pressed_color"}) {
    b->add_theme_color_override(c, ink);
  }
  float icon_width = 0.0f;
  if (!o.icon.empty()) {
    if (auto art = tex(o.icon)) {
      b->icon = art;
      // A button 22 high allows an icon 14 wide, and from a height of 26 the limit stays at 18.
      // Narrower art counts with its own width, and the caption is then fitted into what remains.
      b->icon_max_width = std::min(rect.size.y - 8, 18.0f);
      icon_width = std::min(b->icon_max_width, art->size().x);
      b->add_theme_constant_override("h_separation", 4);
    }
  }
  b->add_theme_font_size_override("font_size", static_cast<float>(fit(caption, rect.size.x - CAPTION_INSET - icon_width, rect.size.y - 4, o.size)));
  b->set_text(caption);
  b->set_rect(rect);
  // The face is a separate control and may be gone before the button, hence the weak reference.
  eng::Weak<Control> held_face(face);
  b->button_down.connect(b, [held_face] {
    if (Control* f = held_face.get()) f->modulate = HELD_TINT;
  });
  b->button_up.connect(b, [held_face] {
    if (Control* f = held_face.get()) f->modulate = Color(1, 1, 1, 1);
  });
  if (action) {
    // Deferred because an action may replace the whole screen, which would destroy this button
    // while it is still emitting its signal.
    b->pressed.connect(b, [b, action] { b->call_deferred(action); });
  }
  // Stores an id rather than a pointer, so that frame_of() looks the face up anew each time.
  b->set_meta("frame", static_cast<int64_t>(face->object_id()));
  if (desktop && o.marks) selection_marks(b, ink);
  if (!o.focus_fill.empty()) focus_highlight(b, face, o.kind, o.focus_fill);
  return b;
}

// Buttons not made by btn(), such as those from hit(), carry no id and are looked up as 0. Callers
// must expect nullptr.
Control* ScreenFactory::frame_of(const eng::Button* button) {
  if (!button) return nullptr;
  auto id = static_cast<eng::ObjectId>(button->get_meta("frame", 0).to_int());
  return dynamic_cast<Control*>(eng::Object::from_id(id));
}

// Switches the face and the ink between `kind` and `fill` as the focus comes and goes. Both
// textures are fetched once here and kept by the handlers, so changing focus loads nothing.
void ScreenFactory::focus_highlight(eng::Button* button, Control* face, const std::string& kind, const std::string& fill) {
  eng::Weak<Control> held(face);
  auto own_art = tex(kind);
  auto fill_art = tex(fill);
  // The button uses a different colour for each state, so all five change together; otherwise the
  // ink would flip back on hover or press.
  auto set_ink = [button](Color ink) {
    for (const char* c : {"font_color", "font_hover_color", "font_pressed_color", "font_focus_color", "font_hover_pressed_color"}) {
      button->add_theme_color_override(c, ink);
    }
  };
  // A drawn face takes the fallback colours of the fill kind, so that the ink, which follows the
  // fill kind, stays readable on it (plum ink on a plum face would vanish).
  auto paint_drawn = [held](std::string_view as) {
    auto* panel = dynamic_cast<eng::Panel*>(held.get());
    const Face* colours = face_kind(as);
    const eng::StyleBoxFlat* look = panel ? panel->get_theme_stylebox("panel") : nullptr;
    if (!look || !colours) return;
    // Works on a copy of the current box so that border width, corners and shadow survive and only
    // the two colours change.
    eng::StyleBoxFlat recoloured = *look;
    recoloured.bg_color = colours->fill;
    recoloured.border_color = colours->border;
    panel->add_theme_stylebox_override("panel", recoloured);
    panel->queue_redraw();
  };
  button->focus_entered.connect(button, [held, fill_art, fill, set_ink, paint_drawn] {
    if (auto* patch = dynamic_cast<eng::NinePatchRect*>(held.get()); patch && fill_art) {
      patch->texture = fill_art;
      patch->queue_redraw();
    }
    paint_drawn(fill);
    set_ink(fill == "button_plum" ? CREAM : PLUM);
  });
  button->focus_exited.connect(button, [held, own_art, kind, set_ink, paint_drawn] {
    if (auto* patch = dynamic_cast<eng::NinePatchRect*>(held.get()); patch && own_art) {
      patch->texture = own_art;
      patch->queue_redraw();
    }
    paint_drawn(kind);
    set_ink(ink_of(kind));
  });
  // Pointing at a button moves the focus to it, so mouse and keyboard or gamepad share a single
  // highlight.
  button->mouse_entered.connect(button, [button] {
    if (!button->has_focus()) button->grab_focus();
  });
}

// Whether there is an icon is read at this moment, so the icon must be set before the marks are
// added.
void ScreenFactory::selection_marks(eng::Button* button, Color ink) {
  button->add_child(std::make_unique<SelectionMarks>(button, ink, button->icon != nullptr));
}

void ScreenFactory::heading(const Rect2& rect, const std::string& key, int size, float lift) {
  Control* ribbon;
  if (auto art = tex("ribbon")) {
    auto* picture = stage->create_child<eng::TextureRect>("Ribbon");
    picture->texture = art;
    picture->stretch_mode = eng::TextureRect::Stretch::Scale;
    picture->mouse_filter = eng::MouseFilter::Ignore;
    picture->set_rect(rect);
    ribbon = picture;
  } else {
    ribbon = frame("button_pink", rect);
  }
  // Keeps the title on the middle 66 percent of the ribbon, clear of its ends: a ribbon 200 wide
  // leaves 132, starting 34 from the left.
  Rect2 title_rect{rect.position.x + 0.17f * rect.size.x, rect.position.y + 2, 0.66f * rect.size.x, rect.size.y - 9};
  eng::Label* title = text(title_rect, tr(key), size, CREAM, eng::HAlign::Center, false, PLUM);
  // Each piece stores its own resting y with the shared lift, since the title sits 2 units lower
  // than the ribbon: a heading at y 10 stores 10 and 12.
  if (lift > 0.0f) {
    ribbon->set_meta("lift", Vec2{ribbon->position().y, lift});
    title->set_meta("lift", Vec2{title->position().y, lift});
  }
}

// An invisible click area with no face. It can't take the focus, so it is reached by pointer only.
eng::Button* ScreenFactory::hit(const Rect2& rect, Action action) {
  auto* b = stage->create_child<eng::Button>("Hit");
  b->focus_mode = eng::FocusMode::None;
  for (const char* look : {"normal", "hover", "pressed", "disabled", "hover_pressed", "focus"}) {
    b->add_theme_stylebox_override(look, empty_look());
  }
  b->set_rect(rect);
  if (action) b->pressed.connect(b, [b, action] { b->call_deferred(action); });
  return b;
}

// Unlike text(), this passes the size on as given, without measuring or shrinking.
InfoText* ScreenFactory::info_text(const Rect2& rect, const std::string& content, int point, Color ink, eng::HAlign align, bool wrap) {
  auto* t = stage->add_child(std::make_unique<InfoText>());
  t->set_text(content);
  t->point = point;
  t->ink = ink;
  t->align = align;
  t->wrap = wrap;
  if (prefs()) t->face = prefs()->font;
  t->set_rect(rect);
  return t;
}

// Takes a full path instead of an art key. If loading fails, an empty picture control is still
// added; a region without area is ignored and the whole texture is shown.
void ScreenFactory::guide_texture(const std::string& path, const Rect2& rect, std::optional<Rect2> region) {
  if (!app || !app->get_tree()) return;
  auto loaded = app->get_tree()->service<eng::TextureCache>().load(path);
  auto* picture = stage->create_child<eng::TextureRect>("GuideTexture");
  if (loaded) picture->texture = *loaded;
  if (region && region->has_area()) picture->region = region;
  picture->stretch_mode = eng::TextureRect::Stretch::KeepAspectCentered;
  picture->mouse_filter = eng::MouseFilter::Ignore;
  picture->set_rect(rect);
}

void ScreenFactory::world_selector(const WorldSelector& w) {
  // Worlds count from 0 here and -1 means the common page, so the valid choices run from `first`
  // to `last`. With 9 visible worlds `last` is 8, and that chip is captioned "9".
  const int first = w.common ? -1 : 0;
  const int last = Levels::visible_world_count() - 1;
  auto chip_options = [&](bool selected) {
    ButtonOptions o;
    o.kind = selected ? "button_mint" : "button_cream";
    o.size = 11;
    o.focus_fill = "button_mint";
    o.marks = false;
    return o;
  };
  // The handlers outlive this call, so they capture a copy of the callback and not the caller's
  // `w`.
  auto choose = w.choose;
  if (w.common) {
    eng::Button* common = btn({48, w.y, 62, 22}, tr("guide_common"), [choose] { choose(-1); }, chip_options(w.selected < 0));
    common->set_name(w.prefix + "_Common");
  }
  for (int i = 0; i <= last; ++i) {
    // The common chip takes up room on the left, and the row is laid out differently with it: the
    // third world starts at 120 + 68 = 188, or at 132 + 48 = 180 without it.
    Rect2 r = w.common ? Rect2{120.0f + 34.0f * i, w.y, 26, 22} : Rect2{132.0f + 24.0f * i, w.y, 20, 22};
    eng::Button* chip = btn(r, std::to_string(i + 1), [choose, i] { choose(i); }, chip_options(i == w.selected));
    // Replaces the size btn() fitted, which allowed for a caption inset that these chips drop
    // below.
    chip->add_theme_font_size_override("font_size", 11);
    // No looks of its own, not even text margins: a 20-unit chip still shows its number.
    eng::StyleBoxFlat bare = empty_look();
    bare.content_margin = {0, 0, 0, 0};
    for (const char* look : {"normal", "hover", "pressed", "disabled", "hover_pressed", "focus"}) chip->add_theme_stylebox_override(look, bare);
    chip->set_name(w.prefix + "_" + std::to_string(i + 1));
    // Added here on every platform, whereas btn() does so on the desktop only. That is why the
    // chip options turn `marks` off; otherwise a desktop chip would get them twice.
    selection_marks(chip, PLUM);
  }
  struct Arrow {
    const char* caption;
    const char* suffix;
    Rect2 rect;
    int target;
    bool disabled;
  };
  // The targets are not clamped. At either end the arrow is disabled instead, so -1 or `last + 1`
  // past the range is never passed on by a press.
  const Arrow arrows[] = {
      {"L1", "Prev", w.previous.value_or(Rect2{12, w.y, 30, 22}), w.selected - 1, w.selected <= first},
      {"R1", "Next", w.next.value_or(Rect2{438, w.y, 30, 22}), w.selected + 1, w.selected >= last},
  };
  for (const Arrow& a : arrows) {
    ButtonOptions o;
    o.focus_fill = "button_mint";
    o.size = 12;
    int target = a.target;
    eng::Button* arrow = btn(a.rect, a.caption, [choose, target] { choose(target); }, o);
    arrow->add_theme_font_size_override("font_size", 12);
    // "L1" and "R1" need the whole 30 units: no text margins (the focus look stays).
    eng::StyleBoxFlat bare = empty_look();
    bare.content_margin = {0, 0, 0, 0};
    for (const char* look : {"normal", "hover", "pressed", "disabled", "hover_pressed"}) arrow->add_theme_stylebox_override(look, bare);
    // No underscore, unlike the chips: the prefix "World" gives "WorldPrev" beside "World_1".
    arrow->set_name(w.prefix + a.suffix);
    arrow->set_disabled(a.disabled);
    if (!a.disabled) continue;
    // The face doesn't follow its button, so both are hidden for the "World" prefix and both
    // dimmed for any other.
    Control* face = frame_of(arrow);
    if (w.prefix == "World") {
      arrow->visible = false;
      if (face) face->visible = false;
    } else {
      arrow->modulate = Color(1, 1, 1, 0.4f);
      if (face) face->modulate = Color(1, 1, 1, 0.4f);
    }
  }
}

// There is no fallback to the stage here: `parent` must not be null.
void ScreenFactory::lock_icon(Control* parent, Vec2 position) {
  auto* lock = parent->add_child(std::make_unique<LockIcon>());
  lock->set_position(position);
}

void ScreenFactory::toast(const std::string& key) {
  // Removing the previous message first keeps two toasts from overlapping and leaves the name free
  // for the new one.
  if (eng::Node* old = stage->find_child("StoreToast", false)) stage->remove_child(old);
  eng::Label* label = text({40, 0, 400, 20}, tr(key), 10, CREAM, eng::HAlign::Center, false, PLUM);
  label->set_name("StoreToast");
  // Lifts the message above the stage's other widgets, including any added later at the default
  // level.
  label->z_index = 20;
}

}  // namespace noralune
