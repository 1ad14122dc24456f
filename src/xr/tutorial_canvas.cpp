/*
 * Draws the how-to-play card back to front in fixed card coordinates: box, header, eight rows,
 * footer. Each row pairs a picture chosen by its index with two lines of text, and the pictures
 * are mostly one controller glyph drawn in its own units and scaled into place. Font and language
 * are picked up when the card enters the tree, and text drawing reads them from there. The close
 * button is a child that paints itself, and its press is passed on as the card's own signal.
 */
#include "src/xr/tutorial_canvas.hpp"

#include <array>
#include <string_view>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/text_style.hpp"
#include "src/app/prefs.hpp"

namespace noralune {

namespace {

using eng::Color;
using eng::Rect2;
using eng::Vec2;
using Highlight = TutorialCanvas::Highlight;

const Color CARD = Color::hex("#fff3df");
const Color HEADER = Color::hex("#ffe0ec");
const Color STRIPE = Color::hex("#f8ead9");
const Color DIVIDER = Color::hex("#dac6cb");
const Color BODY = Color::hex("#765766");
const Color FOOTER_RULE = Color::hex("#dcb8c7");
const Color PAUSED = Color::hex("#856575");
const Color SHELL = Color::hex("#f7f5ed");
const Color FACE = Color::hex("#4e4758");
// The resting stick's cap and its shine, then the shine that goes with a lit MINT cap.
const Color STICK_CAP = Color::hex("#8b8194"), STICK_SHINE = Color::hex("#a69daf"), STICK_LIT_SHINE = Color::hex("#c9fbe8");
const Color BUTTON_DIM = Color::hex("#8d7f96"), SECONDARY_DIM = Color::hex("#746b81"), SECONDARY_LETTER = Color::hex("#ebe6ed");
const Color GRIP_STRIP = Color::hex("#e2dce5");
const Color BUBBLE = Color::hex("#f8abc9"), PLATFORM = Color::hex("#87724f"), PLATFORM_LIGHT = Color::hex("#eaf9a9");

// Row i starts at 66 + 49 i: the last, row 7, at 409, so its 48 units end at 457, just above the
// footer rule at 463.
constexpr float FIRST_ROW = 66, ROW_STEP = 49;

// The views point at string literals, which live as long as the program; text built at run time
// would need an owner.
struct Row {
  std::string_view title_en, title_tr, line_en, line_tr;
};

// The order is tied to the cases of row_picture, which go by index: moving a row here means moving
// its picture there.
constexpr std::array<Row, 8> ROWS{{
    {"MOVE", "HAREKET", "Left thumbstick", "Sol analog çubuk"},
    {"JUMP", "ZIPLA", "Right A button", "Sağ A düğmesi"},
    {"BLOW A BUBBLE", "BALONCUK ŞİŞİR", "Hold right B • release to keep the window open", "Sağ B'yi basılı tut • bırakınca pencere açık kalır"},
    {"REVEAL PLATFORMS", "PLATFORMLARI GÖR", "Your bubble reveals the real solid platforms", "Baloncuk gerçek, sağlam platformları görünür yapar"},
    {"MOVE THE DIORAMA", "DİORAMAYI TAŞI", "Hold a grip near the centre, then move your hand", "Ortaya yakın grip tut, sonra elini hareket ettir"},
    {"RESIZE & TURN", "BÜYÜT VE DÖNDÜR", "Pull an edge handle • two grips to resize / turn", "Kenar tutamacını çek • iki grip ile büyüt / döndür"},
    {"BRING IN FRONT", "ÖNÜME GETİR", "Click the left thumbstick • your scale is kept", "Sol çubuğa bas • seçtiğin boyut korunur"},
    {"POINT & SELECT", "İŞARET ET VE SEÇ", "Aim either controller • trigger or A / X to select", "İki el de olur • tetik veya A / X ile seç"},
}};

// The left controller's outline, its shell inside it and the face plate over its upper part, in
// glyph units with the handle pointing down; the right controller is the mirror image.
constexpr std::array<Vec2, 14> OUTLINE{{{-31, -12}, {-25, -24}, {-14, -27}, {14, -27}, {24, -23}, {29, -12}, {29, 6},
                                        {22, 14}, {12, 18}, {6, 49}, {-14, 49}, {-18, 18}, {-27, 12}, {-31, 2}}};
constexpr std::array<Vec2, 14> SHELL_POINTS{{{-27.5f, -11}, {-22.5f, -21}, {-13.5f, -23.5f}, {13.5f, -23.5f}, {21.5f, -20}, {25.5f, -11},
                                             {25.5f, 4.5f}, {19.5f, 11}, {9, 15}, {3, 45.5f}, {-11, 45.5f}, {-15, 15}, {-24.5f, 9.5f}, {-27.5f, 1}}};
// Ends at y 13, which leaves the handle below it in the shell colour.
constexpr std::array<Vec2, 12> FACE_POINTS{{{-22, -19}, {-13, -21}, {13, -21}, {20, -18}, {23, -10}, {23, 4}, {18, 10}, {8, 13},
                                            {-15, 13}, {-21, 8}, {-24, 0}, {-24, -10}}};

// With m = 1 the points are copied, with -1 they are flipped about x = 0, which also reverses
// their winding.
template <size_t N>
std::array<Vec2, N> mirrored(const std::array<Vec2, N>& points, float m) {
  std::array<Vec2, N> out;
  for (size_t i = 0; i < N; ++i) out[i] = {points[i].x * m, points[i].y};
  return out;
}

// The close button: its style boxes and an X of two strokes over them.
class CloseButton : public eng::Button {
 public:
  CloseButton() : eng::Button("Close") {}
  void draw(eng::Canvas& canvas) override {
    // The base class paints the style box first; drawn earlier, the strokes would be covered by
    // it. They use the button's own coordinates, centred in its 36 x 36 square.
    eng::Button::draw(canvas);
    canvas.draw_line({11, 11}, {25, 25}, TutorialCanvas::INK, 3);
    canvas.draw_line({25, 11}, {11, 25}, TutorialCanvas::INK, 3);
  }
};

}  // namespace

// Size, button and styles are fixed here and need no tree, while the font and language wait for
// enter_tree_internal.
TutorialCanvas::TutorialCanvas() : eng::Control("TutorialCanvas") {
  set_size({WIDTH, HEIGHT});
  mouse_filter = eng::MouseFilter::Pass;
  auto button = std::make_unique<CloseButton>();
  button->set_rect({588, 14, 36, 36});
  button->focus_mode = eng::FocusMode::None;
  button->add_theme_stylebox_override("normal", style(Color::hex("#ffdae8"), 3));
  button->add_theme_stylebox_override("hover", style(Color::hex("#a5f0d5"), 3));
  button->add_theme_stylebox_override("pressed", style(Color::hex("#72d6b1"), 3));
  // Same look as the normal state, so focus would not change the button's appearance.
  button->add_theme_stylebox_override("focus", style(Color::hex("#ffdae8"), 3));
  // The tree node owns the button from here on; close is a plain pointer to that child.
  close = add_child(std::move(button));
  // Emits a signal and nothing more: the card does not hide itself, so whoever listens to closed
  // has to act.
  close->pressed.connect([this] { closed.emit(); });
}

eng::StyleBoxFlat TutorialCanvas::style(Color colour, float border) {
  eng::StyleBoxFlat box;
  box.bg_color = colour;
  box.border_color = INK;
  box.set_border_width_all(border);
  box.set_corner_radius_all(5);
  box.corner_detail = 1;
  return box;
}

// Without preferences the font is null and the language English. A language changed while the card
// is in the tree shows after it next enters.
void TutorialCanvas::enter_tree_internal() {
  eng::Control::enter_tree_internal();
  const Prefs* prefs = Prefs::instance();
  font = prefs ? prefs->font : nullptr;
  turkish = prefs && prefs->language() == "tr";
}

// Picks the text by the turkish flag, hence the parameter's longer name. Without a font nothing is
// written, but the card and its pictures still appear.
void TutorialCanvas::text_at(eng::Canvas& canvas, Vec2 point, std::string_view english, std::string_view turkish_text, float size,
                             Color colour) const {
  if (!font) return;
  eng::TextStyle s;
  s.size = size;
  s.color = colour;
  canvas.draw_text(font, point, turkish ? turkish_text : english, s);
}

void TutorialCanvas::draw(eng::Canvas& canvas) {
  // 1. The card.
  canvas.draw_style_box(style(CARD, 3), {2, 2, 636, 508});
  // 2. The header band, its rule and the close button's X once more under the button.
  canvas.draw_rect({5, 5, 630, 56}, HEADER);
  canvas.draw_line({18, 61}, {622, 61}, INK, 2);
  // The same strokes as the button's in card coordinates: the button stands at (588, 14), so its
  // (11, 11) is (599, 25) here. Moving the button means moving these too.
  canvas.draw_line({599, 25}, {613, 39}, INK, 3);
  canvas.draw_line({613, 25}, {599, 39}, INK, 3);
  // 3.
  text_at(canvas, {24, 41}, "HOW TO PLAY", "NASIL OYNANIR", 30);
  // 4. The rows.
  for (int i = 0; i < static_cast<int>(ROWS.size()); ++i) {
    const float y = FIRST_ROW + ROW_STEP * static_cast<float>(i);
    // Rows 0, 2, 4 and 6 get the stripe. It comes before the divider, picture and text because it
    // would paint over them.
    if (i % 2 == 0) canvas.draw_rect({12, y, 616, 48}, STRIPE);
    // The divider at x 110 parts the picture, centred near 60, from the text that starts at 126.
    canvas.draw_line({110, y + 5}, {110, y + 43}, DIVIDER, 1);
    row_picture(canvas, i, y);
    const Row& row = ROWS[static_cast<size_t>(i)];
    text_at(canvas, {126, y + 22}, row.title_en, row.title_tr, 20);
    text_at(canvas, {126, y + 41}, row.line_en, row.line_tr, 15, BODY);
  }
  // 5. The footer.
  canvas.draw_line({18, 463}, {622, 463}, FOOTER_RULE, 2);
  text_at(canvas, {24, 491}, "Press A or X to start", "Başlamak için A veya X'e bas", 20);
  text_at(canvas, {456, 491}, "GAME PAUSED", "OYUN DURAKLATILDI", 13, PAUSED);
}

// Takes the row's top edge and centres the picture in the column left of the divider. The smaller
// scale is for the row that shows two glyphs side by side.
void TutorialCanvas::row_picture(eng::Canvas& canvas, int row, float y) const {
  constexpr float SINGLE = 0.59f, PAIR = 0.48f;
  const Vec2 at{60, y + 22};
  switch (row) {
    case 0: controller(canvas, at, true, Highlight::Stick, SINGLE); break;
    case 1: controller(canvas, at, false, Highlight::Button, SINGLE); break;
    case 2: controller(canvas, at, false, Highlight::BButton, SINGLE); break;
    case 3:
      // The platform goes over the bubble, hiding a band across its lower half, and the light line
      // lies on the platform's top edge.
      canvas.draw_circle({58, y + 24}, 20, BUBBLE);
      canvas.draw_arc({58, y + 24}, 20, 0, 6.2831853f, 32, INK, 2);
      canvas.draw_rect({37, y + 24, 42, 9}, PLATFORM);
      canvas.draw_rect({37, y + 22, 42, 4}, MINT);
      canvas.draw_line({38, y + 21}, {77, y + 21}, PLATFORM_LIGHT, 2);
      break;
    case 4: controller(canvas, at, true, Highlight::Grip, SINGLE); break;
    case 5:
      controller(canvas, {39, y + 21}, true, Highlight::Grip, PAIR);
      controller(canvas, {80, y + 21}, false, Highlight::Grip, PAIR);
      // Bridges the gap between the two glyphs: the left one reaches 39 + 29 x 0.48 = 52.9 and the
      // right one begins at 66.1, so both ends of the line lie on a controller.
      canvas.draw_line({51, y + 20}, {68, y + 20}, MINT, 3);
      break;
    case 6: controller(canvas, at, true, Highlight::Click, SINGLE); break;
    // Row 7, the last, lands here, as would any row added without a case of its own.
    default: controller(canvas, at, true, Highlight::Trigger, SINGLE); break;
  }
}

void TutorialCanvas::controller(eng::Canvas& canvas, Vec2 at, bool left, Highlight highlight, float scale) const {
  // Mirrors positions one by one rather than through the transform, which would turn the button
  // letters back to front as well.
  const float m = left ? 1.0f : -1.0f;
  // From here to the pop, coordinates are glyph units around the given point: 10 units at scale
  // 0.59 are 5.9 on the card. An early return in between would leave the transform on the canvas.
  canvas.push_transform(eng::Transform2D::from_parts(at, 0.0f, {scale, scale}));
  // 1. The body.
  canvas.draw_colored_polygon(mirrored(OUTLINE, m), INK);
  canvas.draw_colored_polygon(mirrored(SHELL_POINTS, m), SHELL);
  canvas.draw_colored_polygon(mirrored(FACE_POINTS, m), FACE);
  // 2. The thumbstick.
  const Vec2 stick{-12 * m, -10};
  // A click lights the stick as moving it does and adds a pink ring of radius 13, outside the
  // stick's ink edge of 10.
  const bool stick_lit = highlight == Highlight::Stick || highlight == Highlight::Click;
  canvas.draw_circle(stick, 10, INK);
  canvas.draw_circle(stick, 7, stick_lit ? MINT : STICK_CAP);
  // The shine's offset is not multiplied by m, so the light falls from the same side on both
  // hands.
  canvas.draw_circle(stick + Vec2{-1, -2}, 3, stick_lit ? STICK_LIT_SHINE : STICK_SHINE);
  if (highlight == Highlight::Click) canvas.draw_arc(stick, 13, 0, 6.2831853f, 32, PINK, 3);
  // One style serves both buttons; each sets size and colour before its letter is drawn.
  eng::TextStyle letter;
  // 3. The secondary button.
  const Vec2 secondary{13 * m, -12};
  const std::string_view second = left ? "Y" : "B";
  // When lit, the button grows from a plain disc of radius 6 to one of 7 inside an ink ring of 9,
  // and its letter from 9 to 15.
  if (highlight == Highlight::BButton) {
    canvas.draw_circle(secondary, 9, INK);
    canvas.draw_circle(secondary, 7, PINK);
    letter.size = 15;
    letter.color = INK;
    if (font) canvas.draw_text(font, secondary + Vec2{-5, 5}, second, letter);
  } else {
    canvas.draw_circle(secondary, 6, SECONDARY_DIM);
    letter.size = 9;
    letter.color = SECONDARY_LETTER;
    if (font) canvas.draw_text(font, secondary + Vec2{-3, 3}, second, letter);
  }
  // 4. The primary button.
  const Vec2 primary{11 * m, 3};
  const bool primary_lit = highlight == Highlight::Button;
  // Drawn after the secondary button on purpose of overlap: their centres are about 15 apart, so
  // when that one is lit the two rings of 9 meet and this one lies on top.
  canvas.draw_circle(primary, 9, INK);
  canvas.draw_circle(primary, 7, primary_lit ? PINK : BUTTON_DIM);
  letter.size = 15;
  letter.color = primary_lit ? INK : Color(1, 1, 1, 1);
  if (font) canvas.draw_text(font, primary + Vec2{-5, 5}, left ? "X" : "A", letter);
  // 5. The grip.
  canvas.draw_rect({-3 * m - 2, 17, 7, 18}, GRIP_STRIP);
  if (highlight == Highlight::Grip) {
    // A rectangle's x is its left edge, so multiplying by m would mirror the wrong corner; each
    // hand has its own number instead.
    canvas.draw_rect({left ? -15.0f : 9.0f, 18, 7, 18}, MINT);
    const float x = left ? -18.0f : 18.0f;
    canvas.draw_line({x, 17}, {x, 37}, INK, 2);
  }
  // 6. The trigger.
  if (highlight == Highlight::Trigger) canvas.draw_rect({left ? -23.0f : 16.0f, -27, 12, 6}, MINT);
  canvas.pop_transform();
}

}  // namespace noralune
