// The controls as they draw: labels wrapping, buttons showing their state, and one small screen
// of every control type painted on the off-screen GL context.
#include <gtest/gtest.h>

#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/nine_patch_rect.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/v_box_container.hpp"
#include "support/gl_test_context.hpp"

namespace eng {
namespace {

// Reads through the tree's own file access. A path that gives no face yields an empty font instead
// of null, so callers can use the result directly.
std::shared_ptr<Font> font(SceneTree& tree, const char* path) {
  const std::string faces[] = {path};
  return Font::load_or_empty(tree.os().files(), faces);
}

// The shadow is switched off so that the box paints its own colour and nothing around it.
StyleBoxFlat fill(Color c) {
  StyleBoxFlat b;
  b.bg_color = c;
  b.shadow_size = 0;
  return b;
}

TEST(Label, WrapsBySpaceAtItsWidth) {
  SceneTree tree;
  auto* label = tree.root()->create_child<Label>("Label", "The quick brown fox jumps over the lazy dog");
  label->add_theme_font_override("font", font(tree, testing::LATIN_MONO_FONT));
  label->add_theme_font_size_override("font_size", 10);
  // In a monospaced font one advance stands for any character, so multiples of it give a width in
  // characters.
  float advance = label->get_theme_font()->string_width("x", 10);
  EXPECT_EQ(label->get_line_count(), 1);
  label->set_autowrap(true);
  // "The quick brown" needs 15 characters and "jumps over the" 14, so both break before their last
  // word, while "the lazy dog" fits with 12.
  label->set_size({advance * 13, 10});  // thirteen characters a line
  EXPECT_EQ(label->get_line_count(), 4);  // "The quick" / "brown fox" / "jumps over" / "the lazy dog"
  // The height set above was only 10; the minimum height has to follow the wrapped lines.
  EXPECT_FLOAT_EQ(label->get_combined_minimum_size().y, 4 * label->get_line_height());
  EXPECT_EQ(label->mouse_filter, MouseFilter::Ignore);
}

// Keeps two kinds of lookup apart: theme_*_override reads only what was set on the control itself,
// while get_theme_* also finds the theme of a parent.
TEST(Controls, AnOverrideReadAloneAndRemovedLetsTheThemeShowAgain) {
  SceneTree tree;
  auto* panel = tree.root()->create_child<Control>("Panel");
  panel->theme = std::make_shared<Theme>();
  panel->theme->set_color("Button", "font_color", Color(1, 0, 0));
  panel->theme->set_stylebox("Button", "normal", fill(Color(0, 1, 0)));
  auto* b = panel->create_child<Button>("B");
  EXPECT_FALSE(b->theme_color_override("font_color")) << "the theme's value is no override";
  EXPECT_EQ(b->theme_stylebox_override("normal"), nullptr);
  // An empty font is enough, since it is only compared by pointer.
  auto own = std::make_shared<Font>();
  b->add_theme_color_override("font_color", Color(0, 0, 1));
  b->add_theme_stylebox_override("normal", fill(Color(1, 1, 0)));
  b->add_theme_font_override("font", own);
  EXPECT_EQ(b->theme_color_override("font_color"), Color(0, 0, 1));
  EXPECT_EQ(b->theme_stylebox_override("normal")->bg_color, Color(1, 1, 0));
  EXPECT_EQ(b->theme_font_override("font"), own);
  b->remove_theme_color_override("font_color");
  b->remove_theme_stylebox_override("normal");
  b->remove_theme_font_override("font");
  // With the overrides gone, the lookup must reach the panel's theme again, red text and a green
  // box, rather than keep the last value set on the button.
  EXPECT_EQ(b->get_theme_color("font_color"), Color(1, 0, 0));
  EXPECT_EQ(b->get_theme_stylebox("normal")->bg_color, Color(0, 1, 0));
  EXPECT_EQ(b->theme_font_override("font"), nullptr);
}

TEST(Button, DrawsTheBoxOfItsStateAndTheFocusOnTop) {
  SceneTree tree;
  auto theme = std::make_shared<Theme>();
  // Each state gets a colour of its own, so a recorded box tells which state drew it.
  const Color normal(0.1f, 0, 0), hover(0.2f, 0, 0), pressed(0.3f, 0, 0), disabled(0.4f, 0, 0), focus(0, 0, 1);
  theme->set_stylebox("Button", "normal", fill(normal));
  theme->set_stylebox("Button", "hover", fill(hover));
  theme->set_stylebox("Button", "pressed", fill(pressed));
  theme->set_stylebox("Button", "disabled", fill(disabled));
  theme->set_stylebox("Button", "focus", fill(focus));
  auto* b = tree.root()->create_child<Button>();
  b->theme = theme;
  b->set_rect({10, 10, 60, 20});
  // Records the button's commands afresh and keeps the colours of the style boxes in drawing
  // order, so the order of the list shows what lies on top.
  auto boxes = [&] {
    b->update_commands();
    std::vector<Color> out;
    for (const DrawCommand& c : b->commands().commands) {
      if (c.kind == DrawKind::StyleBox) out.push_back(c.color);
    }
    return out;
  };
  EXPECT_EQ(boxes(), std::vector<Color>{normal});
  InputEvent move;
  move.type = InputEventType::MouseMotion;
  // Inside the button, which spans x 10 to 70 and y 10 to 30.
  move.position = {20, 20};
  tree.dispatch_input(move);
  EXPECT_EQ(boxes(), std::vector<Color>{hover});
  InputEvent press = move;
  // The copy carries over whatever the motion's dispatch left in the event, so the flag is cleared
  // before the copy is sent.
  press.handled = false;
  press.type = InputEventType::MouseButton;
  press.index = 1;
  press.pressed = true;
  tree.dispatch_input(press);
  EXPECT_EQ(boxes(), (std::vector<Color>{pressed, focus}));  // the press also took the focus
  // Disabled while still hovered, pressed and focused: its box must replace the pressed one, and
  // the focus box must go too.
  b->set_disabled(true);
  EXPECT_EQ(boxes(), std::vector<Color>{disabled});
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The pixel is packed with red in the top byte and alpha in the lowest, which is dropped:
// 0xFFE9EEFF becomes 255, 233, 238.
Rgb at(const Image& img, int x, int y) {
  uint32_t p = img.get_pixel_rgba32(x, y);
  return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
}

// Lets each channel differ by up to 3, which absorbs rounding in drawing and conversion.
bool near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3; }

TEST(Controls, AScreenOfEveryKindPaints) {
  testing::GlTestContext ctx(480, 270);
  if (!ctx.ok()) GTEST_FAIL() << "no off-screen GL context: " << ctx.error;
  SceneTree& tree = *ctx.tree;
  auto theme = std::make_shared<Theme>();
  theme->default_font = font(tree, testing::LATIN_FONT);
  theme->default_font_size = 12;
  theme->set_stylebox("Button", "normal", fill(Color::hex("#ffe9ee")));
  theme->set_stylebox("Button", "hover", fill(Color::hex("#fff5c8")));
  theme->set_stylebox("Button", "pressed", fill(Color::hex("#f1a6d1")));
  theme->set_stylebox("Button", "disabled", fill(Color::hex("#808080")));
  // Only a border is drawn, pushed 2 pixels outwards. For the focused button at x = 100 the ring
  // covers x 98 to 100, so the probe at 99 lies on it and outside the button.
  StyleBoxFlat ring = fill(Color(0, 0, 0, 0));
  ring.draw_center = false;
  ring.set_border_width_all(2);
  ring.border_color = Color::hex("#ffe066");
  ring.set_expand_margin_all(2);
  theme->set_stylebox("Button", "focus", ring);
  theme->set_color("Button", "font_color", Color::hex("#301628"));
  theme->set_color("Label", "font_color", Color(1, 1, 1));
  theme->set_color("Label", "font_outline_color", Color(0, 0, 0));
  // A grey of 0.2 is 51 of 255, the value the track probe expects.
  theme->set_stylebox("HSlider", "slider", fill(Color(0.2f, 0.2f, 0.2f)));
  theme->set_color("HSlider", "grabber_color", Color(0, 1, 0));

  auto* layer = tree.root()->create_child<CanvasLayer>("UI", 10);
  auto* ui = layer->create_child<Control>("Root");
  // Set once on the root control, the theme reaches every control below it.
  ui->theme = theme;
  ui->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  ui->create_child<ColorRect>("Back", Color::hex("#cdb8ef"))->set_anchors_and_offsets_preset(LayoutPreset::FullRect);

  auto* normal = ui->create_child<Button>("Normal");
  normal->set_rect({10, 10, 80, 24});
  auto* focused = ui->create_child<Button>("Focused");
  focused->set_rect({100, 10, 80, 24});
  focused->set_text("Play");
  auto* off = ui->create_child<Button>("Off");
  off->set_rect({190, 10, 80, 24});
  off->set_disabled(true);

  auto* label = ui->create_child<Label>("Title", "NORALUNE");
  label->set_rect({10, 50, 200, 30});
  label->add_theme_font_size_override("font_size", 20);
  label->add_theme_constant_override("outline_size", 3);

  auto* slider = ui->create_child<HSlider>("Music");
  slider->set_rect({10, 100, 200, 12});
  slider->min_value = 0;
  slider->max_value = 1;
  slider->step = 0.05;
  // Halfway along a track that starts at x = 10 and is 200 wide, the knob is centred on x = 110,
  // and half of the height of 12 puts it at y = 106.
  slider->set_value(0.5);

  auto* scroll = ui->create_child<ScrollContainer>("List");
  scroll->set_rect({300, 50, 100, 60});
  auto* rows = scroll->create_child<VBoxContainer>("Rows");
  // Five rows of at least 20 pixels need 100 or more, but the list is 60 high and ends at y = 110.
  // A row would reach the probe at y = 115 if clipping failed.
  for (int i = 0; i < 5; ++i) rows->create_child<Button>("Row" + std::to_string(i))->custom_minimum_size = {90, 20};

  // A blue frame 4 pixels wide around a yellow 4 x 4 centre, matching the patch margin of 4. In
  // the 120 x 80 panel the corners keep their size, while the centre stretches to 112 x 72.
  Image patch(12, 12, Color(0, 0, 1, 1));
  for (int y = 4; y < 8; ++y) {
    for (int x = 4; x < 8; ++x) patch.set_pixel(x, y, Color(1, 1, 0, 1));
  }
  auto* panel = ui->create_child<NinePatchRect>("Panel");
  panel->texture = std::make_shared<Texture>(std::move(patch));
  panel->set_patch_margin_all(4);
  panel->set_rect({10, 140, 120, 80});

  Image pic(2, 1, Color(1, 0, 0, 1));
  pic.set_pixel(1, 0, Color(0, 0, 1, 1));
  auto* picture = ui->create_child<TextureRect>("Picture");
  picture->texture = std::make_shared<Texture>(std::move(pic));
  // The 2 x 1 picture keeps its proportions in the 100 x 100 box, so it is drawn 100 x 50 between
  // y = 165 and 215. The probe at y = 145 then sees the background.
  picture->stretch_mode = TextureRect::Stretch::KeepAspectCentered;
  picture->set_rect({300, 140, 100, 100});

  focused->grab_focus();
  // The frame must run after the focus is taken, and before saving, or the ring would be missing
  // from the picture.
  tree.step_frame();
  ASSERT_TRUE(ctx.renderer().save_png("user://captures/controls.png"));
  // The picture is loaded back from the saved PNG, so the probes cover writing and reading it as
  // well.
  auto img = Image::load(tree.os().files(), "user://captures/controls.png");
  ASSERT_TRUE(img) << img.error();

  struct Probe {
    const char* what;
    int x, y;
    Rgb expected;
  };
  const Probe probes[] = {
      {"background", 460, 260, {0xcd, 0xb8, 0xef}},
      {"normal button", 14, 14, {0xff, 0xe9, 0xee}},
      {"focus ring outside the focused button", 99, 20, {0xff, 0xe0, 0x66}},
      {"disabled button", 194, 14, {0x80, 0x80, 0x80}},
      {"slider knob at the middle", 110, 106, {0, 255, 0}},
      {"slider track right of it", 180, 106, {51, 51, 51}},
      {"first list row", 305, 55, {0xff, 0xe9, 0xee}},
      {"list clipped below its box", 305, 115, {0xcd, 0xb8, 0xef}},
      {"nine-patch corner", 11, 141, {0, 0, 255}},
      {"nine-patch centre stretched", 70, 180, {255, 255, 0}},
      {"picture kept square, left half", 320, 190, {255, 0, 0}},
      {"picture kept square, right half", 380, 190, {0, 0, 255}},
      {"picture letterboxed", 350, 145, {0xcd, 0xb8, 0xef}},
  };
  for (const Probe& p : probes) EXPECT_TRUE(near(at(*img, p.x, p.y), p.expected)) << p.what;
  // The title left ink and outline inside its box.
  int ink = 0;
  for (int y = 50; y < 80; ++y) {
    // Counts exact white only. The outline is black and the background lilac, so blended edge
    // pixels do not count and just the solid inside of the letters does.
    for (int x = 10; x < 210; ++x) ink += at(*img, x, y) == Rgb{255, 255, 255};
  }
  EXPECT_GT(ink, 40);
}

}  // namespace
}  // namespace eng
