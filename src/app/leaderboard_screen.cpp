// The leaderboard: the stored runs of one world, best score first (equal scores newest first),
// optionally of one stage only, in a list that scrolls by whole rows. The world row, the stage
// filters and the footer follow the controller's navigation members, so a rebuilt board shows
// the same world, filter and scroll row.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/math/math_util.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/v_box_container.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/info_text.hpp"
#include "src/app/info_widgets.hpp"
#include "src/app/painted.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "src/app/screens.hpp"

namespace noralune {

namespace {

using eng::Color;
using eng::Dictionary;
using eng::Rect2;
using eng::Vec2;

// The list in board_list is 119 high, which is seven rows of 17. Change the row height, the
// visible count and that rectangle together, or scrolling no longer ends on whole rows.
constexpr float ROW_HEIGHT = 17.0f;
constexpr int VISIBLE_ROWS = 7;
constexpr const char* DASH = "—";
constexpr const char* DEFAULT_PLAYER = "Noralune";

struct ColumnHead {
  std::string_view key;
  float x;
  float width;
};

// Positions are on the design stage, while the cells in board_row count from the row's left edge,
// 24 further right. The score cell at 193 thus starts at 217, under the head that spans 211 to
// 277.
constexpr ColumnHead HEADS[] = {
    {"rank", 25, 32},  {"player", 69, 77}, {"board_stage", 149, 38}, {"score", 211, 66},
    {"time", 288, 48}, {"candies", 345, 47}, {"board_stars", 407, 44},
};

const Color FIRST_ROW = Color::hex("#b1e7c0");
const Color EVEN_ROW = Color::hex("#f8e7dc");
const Color ODD_ROW = Color::hex("#fff4df");
const Color BEST_TAG = Color::hex("#327052");

// Drawn stand-ins for the medal and star art.
const Color MEDALS[] = {Color::hex("#ffd35c"), Color::hex("#dfe2ee"), Color::hex("#e5a066")};
const Color STAR_ON = Color::hex("#ffcf3f");
const Color STAR_OFF = Color::hex("#ead8cf");

// Upper case for the column heads: ASCII, Latin-1, Latin Extended-A (Turkish ı, ş, ğ …),
// Greek and Cyrillic; everything else stays as it is.
char32_t upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // 0xF7 is the division sign, which sits among the small letters but has no capital.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c == 0x131) return 'I';
  if (c == 0x17F) return 'S';
  // Here capitals and small letters alternate. In the even ranges the capital has the even code,
  // so ğ (0x11F) becomes 0x11E; in the odd ranges it has the odd code, so ž (0x17E) becomes 0x17D.
  bool even_pairs = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  bool odd_pairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (even_pairs && c % 2 == 1 && c != 0x131) return c - 1;
  if (odd_pairs && c % 2 == 0) return c - 1;
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
  // Final sigma shares its capital with the ordinary sigma; subtracting 32 would give 0x3A2, which
  // is no letter.
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  // These Cyrillic letters lie 80 above their capitals, not 32: ё (0x451) becomes 0x401.
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

// The lead byte tells the length and each following byte carries six bits. Ğ (0x11E) gives 0xC4
// from its upper bits and 0x9E from its lower six.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string upper_case(std::string_view text) {
  std::string out;
  // next_codepoint moves i past the character it reads, so the loop has no step of its own.
  for (size_t i = 0; i < text.size();) append_utf8(out, upper(eng::next_codepoint(text, i)));
  return out;
}

// World and stage count from zero inside and from one on screen: world 0, stage 2 reads "1-3".
std::string stage_id(int world, int stage) { return std::to_string(world + 1) + "-" + std::to_string(stage + 1); }

// A number field of a run as shown, or a dash when the run lacks it.
std::string whole(const Dictionary& run, const char* key) {
  const eng::Variant* v = run.find(key);
  return v && v->is_number() ? std::to_string(v->to_int()) : DASH;
}

// "mm:ss" of whole seconds, or a dash for a missing or negative time.
std::string clock_text(const Dictionary& run) {
  const eng::Variant* v = run.find("seconds");
  if (!v || !v->is_number() || v->to_real() < 0) return DASH;
  int64_t w = v->to_int();
  char out[32];
  // Minutes are not folded into hours: 3725 seconds read "62:05".
  std::snprintf(out, sizeof out, "%02lld:%02lld", static_cast<long long>(w / 60), static_cast<long long>(w % 60));
  return out;
}

// Compares as real numbers, so a stored 2.0 matches 2 while 2.5 matches no stage. A missing or
// non-numeric field matches nothing, which keeps such a run off the board.
bool field_is(const Dictionary& run, const char* key, int value) {
  const eng::Variant* v = run.find(key);
  return v && v->is_number() && v->to_real() == static_cast<double>(value);
}

// The runs listed for world c and the filter: best score first; equal scores newest first.
std::vector<Dictionary> board_rows(const eng::Array& runs, int c, int filter) {
  std::vector<Dictionary> rows;
  for (size_t i = runs.size(); i-- > 0;) {  // newest first, so the stable sort keeps ties that way
    if (!runs[i].is_dictionary()) continue;
    Dictionary run = runs[i].as_dictionary();
    if (!field_is(run, "chapter", c)) continue;
    // A negative filter means all stages, so a run without a stage number is listed only then.
    if (filter >= 0 && !field_is(run, "stage", filter)) continue;
    rows.push_back(run);
  }
  // A run without a score sorts as 0, although its score cell shows a dash.
  auto score = [](const Dictionary& run) { return run.get("score", 0).to_real(); };
  std::stable_sort(rows.begin(), rows.end(), [&](const Dictionary& a, const Dictionary& b) { return score(a) > score(b); });
  return rows;
}

// A menu art picture in a row, or its drawn stand-in when the art is missing.
void mark(ScreenFactory& f, eng::Control* row, const std::string& key, const Rect2& rect, Painted::Paint fallback) {
  if (auto art = f.tex(key)) {
    auto* picture = row->create_child<eng::TextureRect>(key);
    picture->texture = art;
    picture->stretch_mode = eng::TextureRect::Stretch::KeepAspectCentered;
    picture->mouse_filter = eng::MouseFilter::Ignore;
    picture->set_rect(rect);
    return;
  }
  row->add_child(std::make_unique<Painted>(key, std::move(fallback)))->set_rect(rect);
}

// rank counts from zero and indexes the three medal colours, so it must stay within 0 to 2;
// board_row asks for medals only in its first three rows. The smaller second disc leaves a plum
// rim 1.5 wide.
void paint_medal(eng::Canvas& c, Vec2 size, int rank) {
  Vec2 mid = size / 2;
  float r = std::min(size.x, size.y) / 2;
  c.draw_circle(mid, r, ScreenFactory::PLUM, 16);
  c.draw_circle(mid, r - 1.5f, MEDALS[rank], 16);
}

// Walks ten points 36 degrees apart, starting at the top, with the outer radius on even points and
// 0.45 of it on odd ones. In a 9 by 10 box the radii are 4.5 and about 2.
void paint_star(eng::Canvas& c, Vec2 size, bool on) {
  Vec2 mid = size / 2;
  float outer = std::min(size.x, size.y) / 2;
  std::vector<Vec2> points;
  for (int k = 0; k < 10; ++k) {
    float a = static_cast<float>(-eng::PI / 2 + k * eng::PI / 5);
    float r = k % 2 == 0 ? outer : outer * 0.45f;
    points.push_back(mid + Vec2{std::cos(a) * r, std::sin(a) * r});
  }
  c.draw_colored_polygon(points, on ? STAR_ON : STAR_OFF);
  c.draw_polyline(points, ScreenFactory::PLUM, 1.0f, true);
}

// The factory puts the text on the design stage first; adopt then moves it into the row, where
// rect counts from the row's corner.
InfoText* cell(ScreenFactory& f, eng::Control* row, const Rect2& rect, const std::string& text, int point,
               eng::HAlign align = eng::HAlign::Center, Color ink = ScreenFactory::PLUM) {
  return adopt(row, f.info_text(rect, text, point, ink, align));
}

// i is the place in the sorted list from zero, and c the world from zero. The place decides the
// fill, the medal and the best tag, so these follow the current filter, not the whole world.
void board_row(ScreenFactory& f, eng::Control* rows, int i, const Dictionary& run, int c) {
  auto* row = rows->create_child<eng::Control>("BoardRow_" + std::to_string(i));
  row->custom_minimum_size = {422, ROW_HEIGHT};
  row->size_flags_horizontal = eng::Control::SIZE_SHRINK_BEGIN;
  row->mouse_filter = eng::MouseFilter::Ignore;
  row->set_meta("run", run);
  auto* fill = row->create_child<eng::ColorRect>("Fill", i == 0 ? FIRST_ROW : i % 2 == 0 ? EVEN_ROW : ODD_ROW);
  fill->set_rect({0, 0, 422, ROW_HEIGHT});
  fill->mouse_filter = eng::MouseFilter::Ignore;
  if (i < 3) {
    mark(f, row, "medal_" + std::to_string(i + 1), {9, 0, 14, 16}, [i](eng::Canvas& cv, Vec2 s) { paint_medal(cv, s, i); });
    // The drawn medal carries no number, so without the art a small digit is added over it.
    if (!f.tex("medal_" + std::to_string(i + 1))) cell(f, row, {9, 0, 14, 16}, std::to_string(i + 1), 9);
  } else {
    cell(f, row, {8, 0, 18, 17}, std::to_string(i + 1), 12);
  }
  const eng::Variant* player = run.find("player");
  // Only a missing or nil player gets the default name; an empty name stays empty.
  cell(f, row, {45, 0, 80, 17}, player && !player->is_nil() ? player->to_string() : DEFAULT_PLAYER, 12, eng::HAlign::Left);
  cell(f, row, {126, 0, 34, 17}, stage_id(c, static_cast<int>(run.get("stage", 0).to_int())), 11);
  if (i == 0) cell(f, row, {164, 0, 28, 17}, ScreenFactory::tr("board_best"), 7, eng::HAlign::Center, BEST_TAG);
  cell(f, row, {193, 0, 61, 17}, whole(run, "score"), 13, eng::HAlign::Right);
  cell(f, row, {264, 0, 48, 17}, clock_text(run), 12, eng::HAlign::Right);
  cell(f, row, {322, 0, 39, 17}, whole(run, "candies"), 12, eng::HAlign::Right);
  const eng::Variant* stars = run.find("stars");
  // The early return skips only the stars, so any column added later belongs above this check.
  if (!stars || !stars->is_number()) {
    cell(f, row, {382, 0, 30, 17}, DASH, 12);
    return;
  }
  for (int j = 0; j < 3; ++j) {
    // With two stars j = 0 and 1 are lit and 2 is not; a count above three lights all three.
    bool on = j < stars->to_int();
    mark(f, row, on ? "star_on" : "star_off", {382.0f + 10.0f * static_cast<float>(j), 3, 9, 10},
         [on](eng::Canvas& cv, Vec2 s) { paint_star(cv, s, on); });
  }
}

// Makes no BoardScroll node, which is how scroll_board knows there is nothing to move.
void empty_list(ScreenFactory& f) {
  f.sprite("icon_trophy", {216, 118, 48, 40});
  f.info_text({42, 159, 396, 26}, ScreenFactory::tr("board_empty"), 17);
  f.info_text({42, 188, 396, 28}, ScreenFactory::tr("board_empty_hint"), 12, ScreenFactory::PLUM, eng::HAlign::Center, true);
}

void board_list(ScreenFactory& f, const std::vector<Dictionary>& runs, int c) {
  // A head too wide for its column at size 9 (a long word in capitals) is set smaller to fit.
  for (const ColumnHead& head : HEADS) {
    const std::string text = upper_case(ScreenFactory::tr(head.key));
    f.info_text({head.x, 103, head.width, 13}, text, f.fit(text, head.width, 13 + 2, 9), ScreenFactory::PINK);
  }
  auto* scroll = f.stage->create_child<eng::ScrollContainer>("BoardScroll");
  scroll->set_rect({24, 118, 432, 119});
  auto* rows = scroll->create_child<eng::VBoxContainer>("Rows");
  rows->separation = 0;
  rows->custom_minimum_size = {422, 0};
  for (size_t i = 0; i < runs.size(); ++i) board_row(f, rows, static_cast<int>(i), runs[i], c);
  // The deferred call runs after this function has returned, when the list may already be gone;
  // the weak handle then gives null and nothing is scrolled. The row is read from the controller
  // at that moment, not now.
  eng::Weak<eng::ScrollContainer> held(scroll);
  AppController* app = f.app;
  scroll->call_deferred([held, app] {
    if (eng::ScrollContainer* s = held.get()) s->set_scroll_vertical(static_cast<float>(app->board_row) * ROW_HEIGHT);
  });
}

void filters(ScreenFactory& f, int c) {
  AppController* app = f.app;
  for (int i = 0; i < 4; ++i) {
    ScreenFactory::ButtonOptions o;
    // Button 0 stands for filter -1, all stages; buttons 1 to 3 stand for stages 0 to 2.
    o.kind = app->board_filter == i - 1 ? "button_mint" : "button_cream";
    o.size = 11;
    // flat_chip adds the selection marks itself, so the factory is told to leave them out.
    o.marks = false;
    o.focus_fill = "button_mint";
    std::string caption = i == 0 ? ScreenFactory::tr("board_all") : stage_id(c, i - 1);
    eng::Button* b = f.btn({107.0f + 68.0f * static_cast<float>(i), 72, 62, 21}, caption, [app, i] { app->choose_board_filter(i - 1); }, o);
    b->set_name("BoardFilter_" + std::to_string(i));
    flat_chip(f, b);
  }
}

}  // namespace

// Takes world, filter and scroll row from the controller, so their handlers need only change those
// members and rebuild. The hint refresh comes last because info_footer has to create the strip
// first.
void build_leaderboard_screen(ScreenFactory& f, const std::string&) {
  AppController* app = f.app;
  const int c = app->board_chapter;
  f.heading({120, 2, 240, 34}, "leaderboard", 18, 10);
  ScreenFactory::WorldSelector row;
  row.selected = c;
  row.choose = [app](int world) { app->choose_info_world(world); };
  row.y = 30;
  row.prefix = "BoardWorld";
  f.world_selector(row);
  f.info_text({100, 53, 280, 18}, std::to_string(c + 1) + " · " + ScreenFactory::tr("ch" + std::to_string(c)), 12);
  filters(f, c);
  f.frame("panel_cream", {13, 98, 454, 144});
  // Without a Prefs the board is built from no runs and shows the empty notice.
  std::vector<Dictionary> runs = board_rows(Prefs::instance() ? Prefs::instance()->runs : eng::Array(), c, app->board_filter);
  // Kept on the screen root for scroll_board, which has no access to the filtered runs.
  f.base->set_meta("board_count", static_cast<int64_t>(runs.size()));
  if (runs.empty()) {
    empty_list(f);
  } else {
    board_list(f, runs, c);
  }
  info_footer(f, "start");
  f.update_info_hints();
}

void ScreenFactory::scroll_board(int direction) {
  // The screen root must be known to be alive before base is used below, since a factory can
  // outlast its screen.
  if (!app || app->screen != "leaderboard" || !screen_alive(*this)) return;
  auto* scroll = dynamic_cast<eng::ScrollContainer*>(base->find_child("BoardScroll"));
  if (!scroll) return;
  int count = static_cast<int>(base->get_meta("board_count", 0).to_int());
  // The last allowed top row leaves a full window: 12 runs stop at row 5, and seven or fewer stay
  // at 0. The result is stored in the controller, where a rebuilt list finds it.
  app->board_row = std::clamp(app->board_row + direction, 0, std::max(0, count - VISIBLE_ROWS));
  scroll->set_scroll_vertical(static_cast<float>(app->board_row) * ROW_HEIGHT);
}

}  // namespace noralune
