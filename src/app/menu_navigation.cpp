// The menus' own navigation on the application controller: the chapters, guide and leaderboard
// screens' keys, pad buttons and stick, and touches on the candy shop screen. The state lives in
// the controller's navigation members, so every rebuilt screen shows the same selection again.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/gui.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "src/classic/levels.hpp"

namespace noralune {

using eng::InputEvent;
using eng::InputEventType;
namespace JoyButton = eng::JoyButton;
namespace Key = eng::Key;

namespace {

// The left stick moves once when pushed beyond this and again only after coming back below REST.
constexpr float STICK_PUSH = 0.65f;
// Between the two limits nothing changes. With the pushes 0.7, 0.5, 0.8, 0.2, 0.7 only the first
// and the last move: 0.5 is not yet rest, so 0.8 still belongs to the first push.
constexpr float STICK_REST = 0.3f;

enum class ChapterMove : uint8_t { PreviousWorld, NextWorld, Left, Right, WorldRow, Cards, Play, Back };
enum class InfoMove : uint8_t { Back, PreviousWorld, NextWorld, Left, Right, Up, Down };

// Keys (by position; 0 fills unused places) and the pad button that make one move.
template <class Move>
struct Binding {
  std::array<int, 3> keys;
  int button;
  Move move;
};

constexpr Binding<ChapterMove> CHAPTER_BINDINGS[] = {
    {{Key::Q, Key::PAGE_UP}, JoyButton::LEFT_SHOULDER, ChapterMove::PreviousWorld},
    {{Key::E, Key::PAGE_DOWN}, JoyButton::RIGHT_SHOULDER, ChapterMove::NextWorld},
    {{Key::LEFT, Key::A}, JoyButton::DPAD_LEFT, ChapterMove::Left},
    {{Key::RIGHT, Key::D}, JoyButton::DPAD_RIGHT, ChapterMove::Right},
    {{Key::UP}, JoyButton::DPAD_UP, ChapterMove::WorldRow},
    {{Key::DOWN}, JoyButton::DPAD_DOWN, ChapterMove::Cards},
    {{Key::ENTER, Key::KP_ENTER, Key::SPACE}, JoyButton::A, ChapterMove::Play},
    {{Key::ESCAPE}, JoyButton::B, ChapterMove::Back},
};

constexpr Binding<InfoMove> INFO_BINDINGS[] = {
    {{Key::ESCAPE}, JoyButton::B, InfoMove::Back},
    {{Key::Q, Key::PAGE_UP}, JoyButton::LEFT_SHOULDER, InfoMove::PreviousWorld},
    {{Key::E, Key::PAGE_DOWN}, JoyButton::RIGHT_SHOULDER, InfoMove::NextWorld},
    {{Key::LEFT, Key::A}, JoyButton::DPAD_LEFT, InfoMove::Left},
    {{Key::RIGHT, Key::D}, JoyButton::DPAD_RIGHT, InfoMove::Right},
    {{Key::UP}, JoyButton::DPAD_UP, InfoMove::Up},
    {{Key::DOWN}, JoyButton::DPAD_DOWN, InfoMove::Down},
};

// The key of a key event: its position, or the key it produced when it has no position.
int key_of(const InputEvent& ev) { return ev.physical_key != 0 ? ev.physical_key : ev.key; }

// The binding a key event or a pad button event names, or nullptr.
template <class Move, size_t N>
const Binding<Move>* binding_of(const InputEvent& ev, const Binding<Move> (&table)[N]) {
  for (const Binding<Move>& b : table) {
    if (ev.type == InputEventType::Key) {
      int key = key_of(ev);
      // Code 0 has to be refused before the search, because 0 also pads the short rows. Without
      // the test an event with no key code would match the first padded row, which is Back in
      // INFO_BINDINGS.
      if (key != 0 && std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end()) return &b;
    } else if (ev.type == InputEventType::JoypadButton && ev.button == b.button) {
      return &b;
    }
  }
  return nullptr;
}

bool is_pad(const InputEvent& ev) { return ev.type == InputEventType::JoypadButton || ev.type == InputEventType::JoypadMotion; }

// Remembers the kind of device an event came from, for the screens' button hints.
void note_device(const InputEvent& ev, bool with_pad_id) {
  Prefs* p = Prefs::instance();
  if (!p) return;
  if (is_pad(ev)) {
    p->hint_input_device = "gamepad";
    // The chapters screen passes false and so leaves the pad id as it was; the guide and
    // leaderboard pass true.
    if (with_pad_id) p->hint_input_id = ev.device;
  } else if (ev.type == InputEventType::Key) {
    p->hint_input_device = "keyboard";
  } else if (ev.type == InputEventType::ScreenTouch) {
    p->hint_input_device = "touch";
  }
}

bool is_left_stick(const InputEvent& ev, int axis) { return ev.type == InputEventType::JoypadMotion && ev.axis == axis; }

// Zero would count as -1, but both callers ask only after the value has passed STICK_PUSH.
int sign_of(float v) { return v > 0.0f ? 1 : -1; }

// The first enabled, visible button below node (depth first) whose rectangle holds a view point.
eng::Button* button_at(eng::Node* node, eng::Vec2 point) {
  for (const auto& child : node->children()) {
    auto* b = dynamic_cast<eng::Button*>(child.get());
    // The point is turned into the button's own coordinates first, which is what has_point
    // compares with. A button is tested before its children, and an earlier sibling wins over a
    // later one where they overlap.
    if (b && !b->disabled() && b->is_visible_in_tree() && b->has_point(b->get_screen_transform().affine_inverse().xform(point))) return b;
    if (eng::Button* inner = button_at(child.get(), point)) return inner;
  }
  return nullptr;
}

// Indices count from 0 and names from 1: world 1, stage 0 gives "Stage_2_1". chapter_focus_row
// looks the card up by this name, so the screen's cards have to be named the same way.
std::string card_name(int world, int stage_index) { return "Stage_" + std::to_string(world + 1) + "_" + std::to_string(stage_index + 1); }

std::string chip_name(int world) { return "World_" + std::to_string(world + 1); }

}  // namespace

// Every screen but the chapters lands in info_input. The direction and world moves there test for
// the guide and the leaderboard by name and do nothing on another screen.
bool AppController::navigation_input(InputEvent& ev) {
  if (screen == "chapters") return chapter_input(ev);
  return info_input(ev);
}

// --- Chapters screen -----------------------------------------------------------------------

void AppController::choose_chapter(int world) {
  // change_chapter passes its neighbour unchecked, so this test is what stops a step past either
  // end. Choosing the current world again returns too and rebuilds nothing.
  if (!Levels::world_exists(world) || world == chapter_focus) return;
  // The old world's stage must be stored before chapter_focus and stage_focus are overwritten
  // below. Leaving world 0 on stage 2 and coming back later selects stage 2 again; a world not
  // visited yet starts at stage 0.
  chapter_stage_memory[chapter_focus] = stage_focus;
  chapter_slide = world > chapter_focus ? 1 : -1;
  chapter_focus = world;
  auto remembered = chapter_stage_memory.find(world);
  stage_focus = remembered == chapter_stage_memory.end() ? 0 : remembered->second;
  // The focus is asked for before show_screen, while the control the player used is still there.
  // If it was a world chip, the new world's chip name is passed on; otherwise the name stays
  // empty.
  eng::Control* focused = get_tree()->service<eng::Gui>().focus_owner();
  bool from_world_row = focused && focused->name().rfind("World_", 0) == 0;
  show_screen("chapters", from_world_row ? chip_name(world) : "");
}

void AppController::change_chapter(int direction) { choose_chapter(chapter_focus + direction); }

void AppController::choose_stage(int stage_index, bool activate_if_selected) {
  // An unavailable stage leaves the selection and the memory untouched.
  if (!Levels::available(chapter_focus, stage_index)) return;
  if (stage_index == stage_focus && activate_if_selected) {
    play_selected();
    return;
  }
  stage_focus = stage_index;
  // The memory is updated here as well as in choose_chapter, so it already matches the selection
  // when the screen is rebuilt.
  chapter_stage_memory[chapter_focus] = stage_index;
  show_screen("chapters");
}

void AppController::play_selected() { start_level(chapter_focus, stage_focus); }

void AppController::chapter_horizontal(int direction) {
  eng::Control* focused = get_tree()->service<eng::Gui>().focus_owner();
  // No focus at all counts as being on the cards. With the focus on any control that lacks the
  // stage_card mark, left and right change the world instead.
  if (!focused || focused->has_meta("stage_card")) {
    // The clamp stops at the ends instead of wrapping: Left on stage 0 asks for stage 0 again.
    choose_stage(std::clamp(stage_focus + direction, 0, Levels::STAGE_COUNT - 1));
  } else {
    change_chapter(direction);
  }
}

void AppController::chapter_focus_row(bool cards) {
  std::string name = cards ? card_name(chapter_focus, stage_focus) : chip_name(chapter_focus);
  // With no screen, or no control of that name in it, the focus simply stays where it is.
  if (auto* target = dynamic_cast<eng::Control*>(ui ? ui->find_child(name) : nullptr)) target->grab_focus();
}

bool AppController::chapter_input(InputEvent& ev) {
  // The device is noted before the hints are refreshed, so that they can follow the event that is
  // being handled.
  note_device(ev, false);
  if (menu_factory) menu_factory->update_chapter_hints();
  if (is_left_stick(ev, eng::JoyAxis::LEFT_X)) {
    float v = ev.axis_value;
    if (std::abs(v) < STICK_REST) {
      chapter_axis_held = false;
    } else if (std::abs(v) > STICK_PUSH && !chapter_axis_held) {
      // The latch closes before the move and opens only at rest, so a stick held to one side
      // changes the world once, however many motion events arrive.
      chapter_axis_held = true;
      change_chapter(sign_of(v));
    }
    return true;
  }
  bool key = ev.type == InputEventType::Key;
  if (!(key || ev.type == InputEventType::JoypadButton) || !ev.pressed) return false;
  const Binding<ChapterMove>* b = binding_of(ev, CHAPTER_BINDINGS);
  if (!b) return false;
  // A repeat of a bound key still returns true, as its first press did, but moves nothing.
  // Releases and unbound keys have already returned false above.
  if (key && ev.echo) return true;  // held keys act once
  switch (b->move) {
    case ChapterMove::PreviousWorld: change_chapter(-1); break;
    case ChapterMove::NextWorld: change_chapter(+1); break;
    case ChapterMove::Left: chapter_horizontal(-1); break;
    case ChapterMove::Right: chapter_horizontal(+1); break;
    case ChapterMove::WorldRow: chapter_focus_row(false); break;
    case ChapterMove::Cards: chapter_focus_row(true); break;
    case ChapterMove::Play: play_selected(); break;
    case ChapterMove::Back: show_screen("start"); break;
  }
  return true;
}

// --- Guide and leaderboard -----------------------------------------------------------------

void AppController::choose_info_world(int world) {
  // The guide has one page more than there are worlds, numbered -1. Going back from world 0 gives
  // -1 there, and one step further, -2, is refused; on the leaderboard -1 is refused already.
  const int lowest = screen == "guide" ? -1 : 0;
  if (world < lowest || (world != -1 && !Levels::world_exists(world))) return;
  if (screen == "guide") {
    guide_chapter = world;
    show_screen("guide");
  } else if (screen == "leaderboard") {
    board_chapter = world;
    // The filter and row belonged to the world just left. With -1 no single stage is picked, which
    // holds for every world, whereas an old stage index might not be available in the new one.
    board_filter = -1;
    board_row = 0;
    show_screen("leaderboard");
  }
}

void AppController::choose_board_filter(int stage_index) {
  // A negative index skips the availability test, since it names no stage.
  if (stage_index >= 0 && !Levels::available(board_chapter, stage_index)) return;
  board_filter = stage_index;
  board_row = 0;
  show_screen("leaderboard");
}

void AppController::info_direction(int dx, int dy) {
  if (screen == "leaderboard") {
    // The range begins at -1, so Right from no filter goes to stage 0 and Left from stage 0 goes
    // back to no filter. A step onto an unavailable stage is refused by choose_board_filter, and
    // the filter stays.
    if (dx != 0) choose_board_filter(std::clamp(board_filter + dx, -1, Levels::STAGE_COUNT - 1));
    if (dy != 0 && menu_factory) menu_factory->scroll_board(dy);
  } else if (screen == "guide") {
    // The four cards count as rows of two, so a vertical step is worth 2. Down from card 1 gives 1
    // + 2 = 3; Down from card 3 gives 5, clamped to 3; Up from card 1 gives -1, clamped to 0.
    guide_card = std::clamp(guide_card + dx + 2 * dy, 0, 3);
    if (auto* card = dynamic_cast<eng::Control*>(ui ? ui->find_child("GuideCard_" + std::to_string(guide_card)) : nullptr)) card->grab_focus();
  }
}

bool AppController::info_input(InputEvent& ev) {
  note_device(ev, true);
  if (menu_factory) menu_factory->update_info_hints();
  const int c = screen == "guide" ? guide_chapter : board_chapter;
  if (is_left_stick(ev, eng::JoyAxis::LEFT_X) || is_left_stick(ev, eng::JoyAxis::LEFT_Y)) {
    // One latch for both axes: it lets go once the whole stick is back at rest.
    const bool horizontal = ev.axis == eng::JoyAxis::LEFT_X;
    // A motion event carries one axis, so the other is read from the input service. If X falls to
    // 0.1 while Y is still at 0.8, the latch stays closed, and a diagonal push makes one move
    // instead of two.
    const float other = get_tree()->service<eng::Input>().get_joy_axis(ev.device, horizontal ? eng::JoyAxis::LEFT_Y : eng::JoyAxis::LEFT_X);
    const float v = ev.axis_value;
    if (std::abs(v) < STICK_REST && std::abs(other) < STICK_REST) {
      info_axis_held = false;
    } else if (std::abs(v) > STICK_PUSH && !info_axis_held) {
      info_axis_held = true;
      // A positive Y value becomes dy +1, the same step as InfoMove::Down.
      info_direction(horizontal ? sign_of(v) : 0, horizontal ? 0 : sign_of(v));
    }
    return true;
  }
  if (!(ev.type == InputEventType::Key || ev.type == InputEventType::JoypadButton) || !ev.pressed) return false;
  const Binding<InfoMove>* b = binding_of(ev, INFO_BINDINGS);
  if (!b) return false;
  switch (b->move) {  // key repeats act too
    case InfoMove::Back: show_screen(screen == "guide" ? "how" : "start"); break;
    case InfoMove::PreviousWorld: choose_info_world(c - 1); break;
    case InfoMove::NextWorld: choose_info_world(c + 1); break;
    case InfoMove::Left: info_direction(-1, 0); break;
    case InfoMove::Right: info_direction(+1, 0); break;
    case InfoMove::Up: info_direction(0, -1); break;
    case InfoMove::Down: info_direction(0, +1); break;
  }
  return true;
}

// --- Candy shop touches --------------------------------------------------------------------

void AppController::shop_touch(InputEvent& ev) {
  // Mouse events emulated from touches and finger drags are swallowed: each finger presses
  // at most one button, on its own release, over the button it went down on.
  if (ev.type != InputEventType::ScreenTouch) return;
  if (ev.pressed) {
    if (eng::Button* b = ui ? button_at(ui, ev.position) : nullptr) {
      // The button is remembered by finger index, so several fingers can hold different buttons at
      // once. Nothing is pressed yet; the release below decides.
      shop_touches[ev.index] = b;
    } else {
      // A touch beside the buttons clears what an earlier touch with the same index may have left,
      // so its release cannot press an old button.
      shop_touches.erase(ev.index);
    }
    return;
  }
  auto it = shop_touches.find(ev.index);
  if (it == shop_touches.end()) return;
  eng::Button* b = it->second.get();
  // The entry goes before press() runs, so a handler that changes the screen or the touches finds
  // this finger already finished. The pointer was taken out first, because erasing ends the
  // iterator.
  shop_touches.erase(it);
  if (!b || ev.canceled) return;
  // The release point is tested again: a finger that slid off its button before lifting presses
  // nothing, and neither does a cancelled touch.
  if (b->has_point(b->get_screen_transform().affine_inverse().xform(ev.position))) b->press();
}

}  // namespace noralune
