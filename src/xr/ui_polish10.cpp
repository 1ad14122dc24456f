/*
 * Swaps fonts, colours, textures and shop texts in a live control tree and records what it
 * overwrote, so that the change can be undone. setup runs first, with the node already in the
 * tree. From then on set_active switches the default fonts and the texts at once, while the
 * controls wait for the deferred refresh, which walks the tree and files one Record per control
 * under its object id. Signals and pointer rays then reach paint, which works from those records,
 * and restore plays them back. `active` gates the whole path: while it is false, refresh and paint
 * change no control.
 */
#include "src/xr/ui_polish10.hpp"

#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/nine_patch_rect.hpp"
#include "engine/ui/theme.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/app/selection_marks.hpp"
#include "src/xr/live_main.hpp"

namespace noralune {

namespace {

const eng::Color WHITE{1, 1, 1, 1};
const eng::Color LIT_FACE_MODULATE{0.6f, 1.08f, 1.22f, 1.0f};
const eng::Color LIT_FILL = eng::Color::hex("#64f9e5");
const eng::Color LIT_INK = eng::Color::hex("#301628");
// Name of a button's direct child that paint hides and restore asks to refresh.
constexpr const char* MARKS = "SelectionMarks";

// A box that draws nothing: the restyled buttons show their focus by lighting up instead.
eng::StyleBoxFlat empty_box() {
  eng::StyleBoxFlat box;
  box.draw_center = false;
  box.shadow_size = 0.0f;
  return box;
}

// Copies the box, because the override it points to is about to be replaced. A null pointer
// becomes nullopt, which put_back_box later reads as "had no override" and answers by removing
// ours.
std::optional<eng::StyleBoxFlat> copy_of(const eng::StyleBoxFlat* box) { return box ? std::optional(*box) : std::nullopt; }

void put_back_box(eng::Control& c, std::string_view name, const std::optional<eng::StyleBoxFlat>& box) {
  if (box) {
    c.add_theme_stylebox_override(name, *box);
  } else {
    c.remove_theme_stylebox_override(name);
  }
}

std::string trimmed(std::string_view s) {
  constexpr std::string_view SPACE = " \t\n\r\f\v";
  const size_t from = s.find_first_not_of(SPACE);
  // A blank string has to leave here: substr throws when its start is npos. Otherwise, for "  ab
  // ", `from` is 2, the last kept index is 3 and the length is 3 - 2 + 1 = 2.
  if (from == std::string_view::npos) return {};
  return std::string(s.substr(from, s.find_last_not_of(SPACE) - from + 1));
}

void replace_all(std::string& s, std::string_view what, std::string_view with) {
  // The search resumes behind the inserted text, so a replacement that contains `what` is not
  // replaced again. `what` must not be empty, as an empty string is found at every position.
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size())) s.replace(at, what.size(), with);
}

}  // namespace

UiPolish10::UiPolish10() : eng::Node("UiPolish10") {}

void UiPolish10::setup(LiveMain& host) {
  live = &host;
  prefs = Prefs::instance();
  eng::SceneTree& tree = *get_tree();
  // This font and the default theme's are saved before set_active(true) below overwrites both.
  legacy = prefs ? prefs->font : nullptr;
  previous_fallback = tree.service<eng::Gui>().default_theme().default_font;
  const std::string path = PIXEL_FONT;
  // If loading fails, `fusion` stays null. The font steps test for that, so the button lighting
  // and the shortened texts still work without the pixel font.
  if (auto loaded = eng::Font::load(tree.os().files(), std::span(&path, 1))) {
    fusion = *loaded;
    // No fallback fonts, and hard pixels. Our text drawing already starts every glyph on a
    // whole pixel and draws one glyph per character, so the ligature features "liga", "clig",
    // "dlig" and "hlig" never apply: there is nothing more to switch off.
    fusion->set_fallbacks({});
    fusion->set_antialiased(false);
  } else {
    eng::print_line(std::string("[CONTENT] ") + PIXEL_FONT + ": " + loaded.error() + "; the menus keep their font");
  }
  if (prefs) prefs->changed.connect(this, [this] { on_settings_changed(); });
  // Fires for every node, not just controls; schedule folds a burst of additions into one pass.
  tree.node_added.connect(this, [this](eng::Node*) {
    if (active) schedule();
  });
  // Must be set before the set_active call below, which reads it.
  held_off = host.qa_stage == QA_LEVEL_HELD_OFF;
  set_active(true);
}

void UiPolish10::set_active(bool on) {
  // Masked before the comparison: in a held-off run a request for true turns into false, equals
  // `active` and returns at once. The host's repeated calls therefore do no work.
  on = on && !held_off;
  // 1.
  if (active == on) return;
  // 2.
  active = on;
  if (fusion) {
    if (prefs) prefs->font = on ? fusion : legacy;
    // previous_fallback may be null, which simply gives the default theme back the empty font it
    // had.
    get_tree()->service<eng::Gui>().default_theme().default_font = on ? fusion : previous_fallback;
  }
  if (on) {
    // 3.
    shorten_texts();
  } else {
    // 4.
    restore_texts();
    // `active` is already false, so a paint triggered while controls are being put back returns
    // without touching them.
    for (auto& [id, record] : records) restore(record);
    // Without the clear, walk would take these controls for restyled ones and skip them at the
    // next switch-on.
    records.clear();
    ray_targets = {};
    // The UI font's fallbacks follow a language chosen meanwhile.
    if (prefs && fusion) prefs->apply_fonts();
  }
  // 5.
  if (live && live->app && live->app->theme && prefs) live->app->theme->default_font = prefs->font;
  // 6.
  schedule();
}

void UiPolish10::schedule() {
  // However many callers ask, one call is queued until refresh runs. refresh clears the flag
  // before its early return; otherwise a pass that finds the restyle off would block every later
  // one.
  if (pending) return;
  pending = true;
  call_deferred([this] { refresh(); });
}

void UiPolish10::on_settings_changed() {
  if (!active) return;
  // A language change gives the UI font a fallback chain: the pixel font draws alone.
  if (fusion && prefs) {
    fusion->set_fallbacks({});
    prefs->font = fusion;
  }
  schedule();
}

void UiPolish10::refresh() {
  // 1.
  pending = false;
  if (!active || !live) return;
  // 2.
  if (fusion && live->app && live->app->theme) live->app->theme->default_font = fusion;
  // 3. (The edition shows no 3D text, so there is no 3D label to give the font.) Records of
  // controls freed meanwhile (screens rebuilt in the menus) go first, so they do not pile up.
  std::erase_if(records, [](const auto& entry) { return !entry.second.control.valid(); });
  walk(*live);
}

void UiPolish10::walk(eng::Node& node) {
  // Only the restyling is skipped for a known control. Its children are still visited, since new
  // controls can be added below old ones.
  if (auto* c = dynamic_cast<eng::Control*>(&node); c && !records.count(c->object_id())) restyle(*c);
  for (size_t i = 0; i < node.get_child_count(); ++i) walk(*node.get_child(i));
}

void UiPolish10::restyle(eng::Control& c) {
  // 3.1
  Record r;
  r.control = &c;
  // 3.2
  for (size_t i = 0; i < std::size(FONT_SLOTS); ++i) {
    // Read before the next line overwrites the slot; the other way round, the record would hold
    // the pixel font.
    r.fonts[i] = c.theme_font_override(FONT_SLOTS[i]);
    if (fusion) c.add_theme_font_override(FONT_SLOTS[i], fusion);
  }
  // 3.3 needs nothing: the UI's pictures are sampled without smoothing already, and so are the
  // pixel font's glyphs.
  auto* b = dynamic_cast<eng::Button*>(&c);
  if (b) {
    // 3.4
    r.button = true;
    r.focus_style = copy_of(b->theme_stylebox_override("focus"));
    b->add_theme_stylebox_override("focus", empty_box());
    // The button's "frame" entry holds the object id of its picture. A missing entry reads as 0,
    // meaning no face, and such a button is lit through its style boxes instead.
    const auto face_id = static_cast<eng::ObjectId>(b->get_meta("frame", int64_t{0}).to_int());
    if (auto* face = face_id ? dynamic_cast<eng::NinePatchRect*>(eng::Object::from_id(face_id)) : nullptr) {
      r.face = face;
      r.texture = face->texture;
      r.face_modulate = face->modulate;
    }
    // The colour in effect, whether it comes from the theme or an override; paint uses it for the
    // unlit state. The overrides alone go into `inks`, for restore.
    r.ink = b->get_theme_color("font_color");
    for (size_t i = 0; i < std::size(INK_SLOTS); ++i) r.inks[i] = b->theme_color_override(INK_SLOTS[i]);
    r.self_modulate = b->self_modulate;
    // Taken before paint can put its own fill into these slots.
    r.own_normal = copy_of(b->theme_stylebox_override("normal"));
    r.own_hover = copy_of(b->theme_stylebox_override("hover"));
    // Kept so that restore can disconnect them. Losing the focus leaves the button lit if a ray
    // points at it; losing the mouse leaves it lit if it has the focus or a ray.
    r.links = {b->focus_entered.connect(this, [this, b] { paint(*b, true); }),
               b->focus_exited.connect(this, [this, b] { paint(*b, ray_points_at(*b)); }),
               b->mouse_entered.connect(this, [this, b] { paint(*b, true); }),
               b->mouse_exited.connect(this, [this, b] { paint(*b, b->has_focus() || ray_points_at(*b)); })};
  }
  // 3.5
  records.emplace(c.object_id(), std::move(r));
  // Comes after the emplace because paint looks the record up and returns without one. It catches
  // buttons that had the focus or a ray before they were connected.
  if (b && (b->has_focus() || ray_points_at(*b))) paint(*b, true);
}

void UiPolish10::restore(Record& r) {
  eng::Control* c = r.control.get();
  if (!c) return;
  for (size_t i = 0; i < std::size(FONT_SLOTS); ++i) {
    // A control made while the restyle was on took the pixel font from the UI font: it gets
    // the UI font of now instead.
    std::shared_ptr<eng::Font> font = r.fonts[i] && r.fonts[i] == fusion ? legacy : r.fonts[i];
    if (font) {
      c->add_theme_font_override(FONT_SLOTS[i], font);
    } else {
      c->remove_theme_font_override(FONT_SLOTS[i]);
    }
  }
  auto* b = dynamic_cast<eng::Button*>(c);
  if (!r.button || !b) return;
  // Disconnected first, so that changes made below cannot reach paint through these signals.
  for (eng::Connection& link : r.links) link.disconnect();
  put_back_box(*b, "focus", r.focus_style);
  // `painted` is set only for buttons without a face. The others never had these two slots
  // changed, so they are left alone.
  if (r.painted) {
    put_back_box(*b, "normal", r.own_normal);
    put_back_box(*b, "hover", r.own_hover);
  }
  for (size_t i = 0; i < std::size(INK_SLOTS); ++i) {
    if (r.inks[i]) {
      b->add_theme_color_override(INK_SLOTS[i], *r.inks[i]);
    } else {
      // Removing the override lets the theme's colour show through again; writing a default colour
      // would hide it.
      b->remove_theme_color_override(INK_SLOTS[i]);
    }
  }
  b->self_modulate = r.self_modulate;
  if (eng::NinePatchRect* face = r.face.get()) {
    face->texture = r.texture;
    face->modulate = r.face_modulate;
    face->queue_redraw();
  }
  // paint makes this child invisible and keeps no record of it, so the child is asked to refresh
  // itself.
  if (auto* marks = dynamic_cast<SelectionMarks*>(b->find_child(MARKS, false))) marks->refresh();
}

void UiPolish10::hover(int hand, eng::Button* button) {
  if (hand < 0 || hand > 1) return;
  eng::Weak<eng::Button>& target = ray_targets[static_cast<size_t>(hand)];
  eng::Button* previous = target.get();
  // Stored before any repaint, because ray_points_at must see the new state. With both hands on A
  // and hand 0 moving to B, the targets become {B, A}: A stays lit for hand 1. When hand 1 leaves
  // too, A is no longer found and goes dark.
  target = button;
  if (previous == button) return;  // already painted for this ray
  if (previous) {
    // A ray that moves on also takes the focus away, which would otherwise be a second reason to
    // stay lit.
    if (previous->has_focus()) previous->release_focus();
    paint(*previous, ray_points_at(*previous));
  }
  if (button) paint(*button, true);
}

bool UiPolish10::ray_points_at(const eng::Button& button) const {
  for (const eng::Weak<eng::Button>& t : ray_targets) {
    if (t.get() == &button) return true;
  }
  return false;
}

void UiPolish10::paint(eng::Button& button, bool on) {
  // 1.
  if (!active) return;
  auto it = records.find(button.object_id());
  if (it == records.end()) return;
  Record& r = it->second;
  // A disabled button is painted unlit whatever the caller asks.
  on = on && !button.disabled();
  // 2.
  button.self_modulate = WHITE;
  button.add_theme_stylebox_override("focus", empty_box());
  if (eng::NinePatchRect* face = r.face.get()) {
    // 3.
    face->modulate = on ? LIT_FACE_MODULATE : WHITE;
    std::shared_ptr<eng::Texture> lit = on ? lit_face() : nullptr;
    // If the lit texture cannot be loaded, the face keeps its own picture and only the modulate
    // shows the light.
    face->texture = lit ? lit : r.texture;
    face->queue_redraw();
  } else {
    // 4.
    if (!r.painted) {
      r.painted = true;
      // Read once, at the first paint. Later the same call would return the fill that paint itself
      // has set, and the unlit look would be lost.
      r.normal = copy_of(button.get_theme_stylebox("normal"));
      r.hover = copy_of(button.get_theme_stylebox("hover"));
    }
    if (r.normal) {
      eng::StyleBoxFlat fill = *r.normal;
      if (on) fill.bg_color = LIT_FILL;
      button.add_theme_stylebox_override("normal", fill);
      if (on) {
        // The lit fill goes into "hover" too, or the old hover box would show while the mouse is
        // over the button.
        button.add_theme_stylebox_override("hover", fill);
      } else {
        put_back_box(button, "hover", r.hover);
      }
    }
  }
  // 5.
  if (eng::Node* marks = button.find_child(MARKS, false)) {
    if (auto* c = dynamic_cast<eng::CanvasItem*>(marks)) c->visible = false;
  }
  // 6.
  for (const char* slot : INK_SLOTS) button.add_theme_color_override(slot, on ? LIT_INK : r.ink);
  button.queue_redraw();
}

std::shared_ptr<eng::Texture> UiPolish10::lit_face() {
  if (!lit_face_) {
    auto loaded = get_tree()->service<eng::TextureCache>().load(LIT_FACE);
    // Only a successful load is cached; after a failure the next lit button with a face tries
    // again.
    if (loaded) lit_face_ = *loaded;
  }
  return lit_face_;
}

std::string UiPolish10::shortened(const std::string& text) {
  // Without the marker, find returns npos and substr keeps the whole text. "Sells water 4-1: more"
  // is cut at index 12 to "Sells water " and then trimmed to "Sells water".
  std::string s = trimmed(std::string_view(text).substr(0, text.find("4-1:")));
  replace_all(s, "water, valves and healing", "water and valves");
  replace_all(s, "su, vana ve şifa", "su ve vana");
  return s;
}

void UiPolish10::shorten_texts() {
  if (!prefs) return;
  for (const auto& [language, table] : prefs->strings) {
    if (!table.is_dictionary()) continue;
    eng::Dictionary texts = table.as_dictionary();  // shares the table's entries
    auto& kept = original_strings[language.to_string()];
    for (const char* key : SHORTENED) {
      // A language without the text keeps showing the English one.
      if (!texts.has(key)) continue;
      const eng::Variant before = texts.get(key);
      // Keeps the original Variant, so that restore_texts writes back the very value and not a
      // string made from it.
      kept.emplace_back(key, before);
      texts.set(key, eng::Variant(shortened(before.to_string())));
    }
  }
}

void UiPolish10::restore_texts() {
  if (prefs) {
    for (const auto& [language, kept] : original_strings) {
      const eng::Variant table = prefs->strings.get(eng::Variant(language), eng::Variant());
      // A language that has left the table since then is skipped.
      if (!table.is_dictionary()) continue;
      eng::Dictionary texts = table.as_dictionary();
      for (const auto& [key, text] : kept) texts.set(eng::Variant(key), text);
    }
  }
  // shorten_texts appends to these lists, so each further on and off cycle would otherwise store
  // the same keys again.
  original_strings.clear();
}

}  // namespace noralune
