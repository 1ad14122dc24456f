/*
 * Lets a driver outside the program stage and inspect the running game through two files. process
 * polls the control file on a timer; a command with a new nonce goes from poll to perform, which
 * looks its action up in a table, runs it and writes a snapshot of the game to the state file
 * through answer. A control file that cannot be used goes to refuse and is answered with an error
 * instead. The board actions share one saved pose, which pause, wafer or enlarged must have stored
 * before general, side and closeup have an effect.
 */
#include "src/qa/qa_device.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/audio/audio_player.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/canvas/canvas_item.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render3d/camera_3d.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render3d/node_3d.hpp"
#include "engine/render3d/renderer_3d.hpp"
#include "engine/xr/xr_server.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_level.hpp"
#include "src/forest/forest_world.hpp"
#include "src/forest/sour_platform.hpp"
#include "src/forest/sour_silhouette.hpp"
#include "src/xr/diorama_audio.hpp"
#include "src/xr/forest_presentation.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/plinth_hud.hpp"
#include "src/xr/polish.hpp"
#include "src/xr/ui_ray.hpp"

namespace noralune {

namespace {

using eng::Basis;
using eng::Dictionary;
using eng::Transform3D;
using eng::Variant;
using eng::Vec2;
using eng::Vec3;

// Where the test ray stands and aims, in the menu panel's space.
constexpr Vec3 TEST_RAY_FROM{-0.25f, -0.24f, 0.3f}, TEST_RAY_AT{-0.1f, 0.0f, 0.0f};
// The presentation's board point whose visibility "board_in_view" tells.
constexpr Vec3 VIEW_POINT{0.0f, 0.196875f, 0.0f};
// The frustum test uses this fixed ratio, whatever shape the real view has.
constexpr float VIEW_ASPECT = 16.0f / 9.0f;

// A nonce in its text form: strings as they are, other values as their text, none empty.
std::string nonce_text(const Variant& nonce) { return nonce.is_nil() ? std::string() : nonce.to_string(); }

// Nodes that are not canvas items are still descended into, since they can have canvas items below
// them.
void redraw_all(eng::Node& node) {
  if (auto* item = dynamic_cast<eng::CanvasItem*>(&node)) item->queue_redraw();
  for (const auto& child : node.children()) redraw_all(*child);
}

}  // namespace

QaDevice::QaDevice() : eng::Node("QaDevice") {
  // Many commands pause the tree. The device must keep running then, or the command that ends the
  // pause would never be read.
  set_process_mode(eng::ProcessMode::Always);
  set_process_priority(PROCESS_PRIORITY);
}

// --- Creation ------------------------------------------------------------------------------------

bool QaDevice::wanted(const LiveMain& host) {
  // A host with a nonzero qa_stage gets no device. Otherwise the mobile feature is enough by
  // itself, while elsewhere both the simulated XR backend and the user argument are required.
  eng::SceneTree* tree = host.get_tree();
  if (host.qa_stage != 0 || !tree) return false;
  if (tree->os().has_feature("mobile")) return true;
  const eng::XrServer* xr = tree->find_service<eng::XrServer>();
  return xr && xr->backend_name() == "simulated" && tree->os().has_user_arg(DESKTOP_OPTION);
}

QaDevice* QaDevice::of(const LiveMain& host) {
  for (const auto& child : host.children()) {
    if (auto* device = dynamic_cast<QaDevice*>(child.get())) return device;
  }
  return nullptr;
}

QaDevice* QaDevice::create_for(LiveMain& host) {
  if (!wanted(host)) return nullptr;
  // A second call returns the device already among the host's children, so two of them never poll
  // the same file.
  if (QaDevice* existing = of(host)) return existing;
  QaDevice* device = host.add_child(std::make_unique<QaDevice>());
  // setup reaches the files through get_tree(), so the device has to be a child of the host first.
  device->setup(host);
  return device;
}

void QaDevice::setup(LiveMain& host) {
  live = &host;
  const eng::Files& files = get_tree()->os().files();
  // A folder that cannot be made is only logged; the device stays and goes on polling.
  if (eng::Status made = files.make_dirs(FOLDER); !made) eng::log_warning("[V6_QA] " + std::string(FOLDER) + ": " + made.error());
  const auto shown = files.globalize(control_path());
  eng::print_line("[V6_QA] control=" + (shown ? shown->string() : control_path()));
}

std::string QaDevice::control_path() const { return std::string(FOLDER) + CONTROL_FILE; }
std::string QaDevice::state_path() const { return std::string(FOLDER) + STATE_FILE; }

// --- The frame -----------------------------------------------------------------------------------

void QaDevice::process(double dt) {
  // live is null until setup has run, and the steps below use it unchecked.
  if (!live) return;
  // The ray and the recording limit are handled every frame; only the control file waits for the
  // timer.
  update_test_ray();
  stop_capped_recording();
  timer += dt;
  if (timer < POLL_PERIOD) return;
  // Starting again from zero, not subtracting the period, means a long frame causes one poll and
  // no burst of catch-up polls.
  timer = 0.0;
  poll();
}

void QaDevice::update_test_ray() {
  // The ray is aimed only while the start screen shows and all the parts it needs exist. On other
  // screens the node is left where it was.
  if (!show_test_ray || !live->app || live->app->screen != "start" || !live->ui_ray || !live->menu_panel || !live->menu_view) return;
  if (!test_ray) test_ray = live->create_child<eng::Node3D>("QaTestRay");
  // Both points are fixed in the panel's space, so the ray follows the panel wherever it stands.
  const Vec3 from = live->menu_panel->to_global(TEST_RAY_FROM), to = live->menu_panel->to_global(TEST_RAY_AT);
  test_ray->set_global_transform(Transform3D::looking_at(from, to));
  live->ui_ray->point(0, *test_ray, *live->menu_panel, {LiveMain::BOARD_WIDTH, LiveMain::BOARD_HEIGHT}, *live->menu_view,
                      {LiveMain::UI_WIDTH, LiveMain::UI_HEIGHT}, false);
}

void QaDevice::stop_capped_recording() {
  // A negative value means that no recording started by audio_begin is being timed.
  if (recording_since < 0.0) return;
  DioramaAudio* audio = live->diorama_audio;
  if (!audio || audio->recordings.empty()) {
    recording_since = -1.0;  // stopped elsewhere
    return;
  }
  if (live->clock - recording_since < AUDIO_CAP) return;
  // Cleared before stopping, so the next frame does not try to stop the same recording again.
  recording_since = -1.0;
  const int saved = audio->stop_recording(std::string(FOLDER) + AUDIO_PREFIX);
  eng::log_warning("[V6_QA] the recording ran 60 s without audio_end: stopped, " + std::to_string(saved) + " files saved");
}

// --- Commands ------------------------------------------------------------------------------------

void QaDevice::poll() {
  const eng::Files& files = get_tree()->os().files();
  const std::string path = control_path();
  // No control file is the normal idle state, so nothing is logged or answered.
  if (!files.file_exists(path)) return;
  const std::optional<uint64_t> size = files.file_size(path);
  if (!size) {
    // With no text to remember, a made-up marker stands for the content. Its leading control
    // character keeps it apart from ordinary file text.
    refuse("\x01unreadable", "", "", "is not a readable file");
    return;
  }
  // The size is checked before the read. It is also part of the marker, so a file of another
  // excessive size is reported anew.
  if (*size > MAX_CONTROL_BYTES) {
    refuse("\x01size " + std::to_string(*size), "", "", "is larger than 64 KiB");
    return;
  }
  const eng::Result<std::string> text = files.read_file(path, MAX_CONTROL_BYTES);
  if (!text) {
    refuse("\x01" + text.error(), "", "", "could not be read: " + text.error());
    return;
  }
  const eng::Result<Variant> parsed = eng::parse_json(*text);
  if (!parsed || !parsed->is_dictionary()) {
    // The whole text is what refuse remembers: the same broken file is answered once, and an
    // edited one is answered again.
    refuse(*text, "", "", parsed ? "is not a JSON object" : "is not JSON: " + parsed.error());
    return;
  }
  const Dictionary command = parsed->as_dictionary();
  const std::string nonce = nonce_text(command.get("nonce"));
  if (nonce.empty()) {
    refuse(*text, "", "", "has no nonce");
    return;
  }
  // The file stays in place after a command, so an unchanged nonce means that it has been dealt
  // with. To repeat an action the driver must write a new nonce.
  if (nonce == last_nonce) return;
  // The command is taken, whatever follows.
  last_nonce = nonce;
  // Forgetting the last refusal lets the same bad content be reported again if it returns after
  // this command.
  last_refused_.clear();
  // The default "state" matches no entry in the action table, so such a command changes nothing
  // and just gets the snapshot.
  const Variant action = command.get("action", Variant("state"));
  if (!action.is_string()) {
    refuse(*text, nonce, "", "has an action that is not a text");
    return;
  }
  // The nonce is already spent here, so a command that comes before a stage is bound is not
  // retried when one appears.
  if (!stage_host() || !live->level11_presentation) {
    eng::log_warning("[V6_QA] " + action.as_string() + " (nonce " + nonce + ") was not performed: no stage is bound");
    answer(Dictionary{{"nonce", nonce}, {"action", action}, {"error", "no stage is bound"}});
    return;
  }
  perform(action.as_string());
}

void QaDevice::refuse(const std::string& content, const std::string& nonce, const std::string& action, const std::string& why) {
  // poll meets the same bad file again and again; without this check each poll would log a warning
  // and rewrite the state file.
  if (content == last_refused_) return;
  last_refused_ = content;
  eng::log_warning("[V6_QA] " + control_path() + " " + why + ": nothing performed");
  answer(Dictionary{{"nonce", nonce}, {"action", action}, {"error", "the control file " + why}});
}

void QaDevice::perform(const std::string& action) {
  Game* g = stage_host();
  if (!g || !live->level11_presentation) return;
  using Run = void (*)(QaDevice&, Game&);
  struct Action {
    std::string_view name;
    Run run;
  };
  // The array size must equal the number of entries. With fewer, the tail would hold an empty name
  // and a null function, which an empty action text would match and call.
  static constexpr std::array<Action, 21> ACTIONS{{
      {"audio_begin",
       [](QaDevice& d, Game&) {
         // The time limit starts only if the recording really did.
         if (d.live->diorama_audio && d.live->diorama_audio->start_recording()) d.recording_since = d.live->clock;
       }},
      {"audio_end",
       [](QaDevice& d, Game&) {
         // Cleared whether or not there is an audio object, so the time limit no longer applies.
         d.recording_since = -1.0;
         if (d.live->diorama_audio) d.live->diorama_audio->stop_recording(std::string(FOLDER) + AUDIO_PREFIX);
       }},
      {"sfx_jump", [](QaDevice&, Game& g) { g.sfx("jump"); }},
      {"sfx_collect", [](QaDevice&, Game& g) { g.sfx("collect"); }},
      {"audio_music_off",
       [](QaDevice&, Game& g) {
         if (g.music) g.music->set_stream_paused(true);
       }},
      {"menu_ray",
       [](QaDevice& d, Game&) {
         d.show_test_ray = true;
         d.close_help();
         d.pause_tree(true);
         if (d.live->app) d.live->app->show_screen("start");
       }},
      {"menu",
       [](QaDevice& d, Game&) {
         d.close_help();
         d.pause_tree(true);
         if (d.live->app) d.live->app->show_screen("start");
       }},
      {"gate", [](QaDevice& d, Game&) { d.stage("gate", GATE_X); }},
      {"platform_passive", [](QaDevice& d, Game&) { d.stage("platform_passive", PLATFORM_X); }},
      {"platform_active", [](QaDevice& d, Game&) { d.stage("platform_active", PLATFORM_X); }},
      {"pause",
       [](QaDevice& d, Game&) {
         // Must be read before stop_bot, which clears the flag; continue puts this value back.
         d.was_bot = d.live->bot;
         d.stop_bot();
         d.pause_tree(true);
         d.saved_pose = d.live->board->get_global_transform();
         d.have_pose = true;
       }},
      {"help",
       [](QaDevice& d, Game&) {
         d.stop_bot();
         d.live->level11_presentation->show_tutorial();
       }},
      {"close_help", [](QaDevice& d, Game&) { d.close_help(); }},
      {"splash",
       [](QaDevice& d, Game&) {
         d.close_help();
         d.live->bot = false;
         d.pause_tree(true);
         if (d.live->app) d.live->app->show_intro();
       }},
      {"wafer", [](QaDevice& d, Game&) { d.stage("wafer", WAFER_X); }},
      {"enlarged", [](QaDevice& d, Game&) { d.stage("enlarged", WAFER_X); }},
      {"continue",
       [](QaDevice& d, Game&) {
         // The pose is kept after use, so general, side and closeup still work after continue.
         if (d.have_pose) d.put_board(d.saved_pose);
         d.pause_tree(false);
         d.live->bot = d.was_bot;
       }},
      {"general",
       [](QaDevice& d, Game&) {
         if (d.have_pose) d.put_board(d.saved_pose);
       }},
      {"side",
       [](QaDevice& d, Game&) {
         if (d.have_pose) d.put_board(d.side_pose());
       }},
      {"closeup",
       [](QaDevice& d, Game& g) {
         // closeup_pose dereferences the player, so both the pose and the player are required
         // here.
         if (d.have_pose && g.player.get()) d.put_board(d.closeup_pose());
       }},
      {"reset",
       [](QaDevice& d, Game&) {
         // Differs from continue in that the bot ends up off, whatever it was doing before the
         // pause.
         if (d.have_pose) d.put_board(d.saved_pose);
         d.pause_tree(false);
         d.stop_bot();
       }},
  }};
  // A name that is not in the table runs nothing, and the state is still answered with that name
  // as its action.
  for (const Action& a : ACTIONS) {
    if (a.name == action) {
      a.run(*this, *g);
      break;
    }
  }
  // The answer; the board may have moved.
  if (ForestPresentation* p = presentation()) p->update_clip();
  answer(state(action));
}

void QaDevice::answer(const Dictionary& state) {
  // Sorted keys give the answers a stable field order, so two of them can be compared as text.
  const std::string text = eng::to_json(Variant(state), {.sort_keys = true});
  const eng::Files& files = get_tree()->os().files();
  // The atomic write keeps the driver from reading a half-written answer. If it fails, the log
  // line below still carries the whole state.
  if (eng::Status written = files.write_file_atomic(state_path(), text + "\n"); !written) {
    eng::log_warning("[V6_QA] the state was not written to " + state_path() + ": " + written.error());
  }
  eng::print_line("[V6_QA] " + text);
}

// --- Staging -------------------------------------------------------------------------------------

void QaDevice::stage(const std::string& action, float x) {
  // Dereferenced without a check: perform has already made sure that there is a game.
  Game& g = *stage_host();
  Player* heroine = g.player.get();
  // 1. Nothing covers the stage, and nothing moves it.
  close_help();
  pause_tree(true);
  stop_bot();
  if (live->app) {
    live->app->screen = "game";
    live->app->clear_ui();
  }
  // 2.
  if (g.camera) g.camera->position_smoothing_enabled = false;
  if (heroine) {
    // She is put on the ground height at x and stopped, so no earlier fall or run carries on into
    // the staged picture.
    heroine->position = {x, ForestLevel::surface(g.data, x)};
    heroine->velocity = {};
  }
  // 3.
  for (int i = 0; i < 2; ++i) {
    // Steps of zero seconds run the game's step code without letting time pass. The camera's
    // smoothing is reset after each one, so the view does not lag behind the heroine's jump to her
    // new place.
    g.fixed_step(0.0);
    if (g.camera) g.camera->reset_smoothing();
  }
  // 4.
  if (heroine && action == "platform_active") {
    // Set after the steps above, so they cannot change these values, and before the platforms' own
    // step below, so the platforms run with them in place. The active and passive stagings use the
    // same x and differ only here.
    heroine->bubbling = true;
    heroine->bubble_size = 1.0;
    heroine->bubble_age = 1.5;
  } else if (heroine && action == "platform_passive") {
    heroine->bubbling = false;
    heroine->bubble_size = 0.0;
    heroine->window_hold = 0.0;
  }
  if (action == "gate" || action == "platform_passive" || action == "platform_active") {
    for (SourPlatform* platform : g.sour_bodies) {
      if (!platform) continue;
      platform->fixed_step(0.0);
      platform->queue_redraw();
      if (platform->silhouette) platform->silhouette->queue_redraw();
    }
  }
  // 5.
  redraw_all(g);
  // 6.
  live->_scan_sprites();
  live->_sync_sprites();
  live->_sync_background();
  live->_sync_solids();
  // 7.
  if (action == "wafer" || action == "enlarged") {
    // wafer shows the board at its saved pose. enlarged uses the same stage and then replaces that
    // pose.
    save_pose_if_none();
    put_board(saved_pose);
    if (action == "enlarged") put_board(enlarged_pose());
  }
}

void QaDevice::put_board(const Transform3D& pose) {
  if (live->board) live->board->set_global_transform(pose);
}

void QaDevice::save_pose_if_none() {
  // An existing pose is kept, so staging wafer after enlarged does not take the enlarged board for
  // the normal one.
  if (have_pose || !live->board) return;
  saved_pose = live->board->get_global_transform();
  have_pose = true;
}

void QaDevice::close_help() {
  if (Polish* shell = live->level11_presentation ? live->level11_presentation->polish : nullptr) shell->close_tutorial();
}

void QaDevice::stop_bot() {
  live->bot = false;
  live->_release_touch();
}

void QaDevice::pause_tree(bool paused) { get_tree()->set_pause(paused); }

// --- Poses ---------------------------------------------------------------------------------------

Transform3D QaDevice::enlarged_pose() const {
  // Orthonormalizing first drops the saved scale, so the board comes out at scale 2 whatever it
  // was: a board saved at 1.5 becomes 2, not 3.
  const Basis basis = saved_pose.basis.orthonormalized().scaled(2.0f);
  const Vec3 eye = live->camera ? live->camera->get_global_transform().origin : Vec3{};
  // With the eye at a height of 1.6 m, the target is 1.35 m ahead along the horizontal and at a
  // height of 1.45 m.
  const Vec3 target = eye + live->_horizontal_forward() * 1.35f - Vec3{0.0f, 0.15f, 0.0f};
  // The pose maps BOARD_ANCHOR to basis * anchor + origin; subtracting the first term here makes
  // the anchor land exactly on the target.
  return {basis, target - basis.xform(BOARD_ANCHOR)};
}

Transform3D QaDevice::side_pose() const {
  const Vec3 pivot = saved_pose.xform(BOARD_ANCHOR);
  const Basis turn = Basis::from_axis_angle({0.0f, 1.0f, 0.0f}, SIDE_TURN);
  // Turns the board about the vertical axis through the anchor: the offset from pivot to origin
  // turns with the basis, so the anchor stays where it was. It starts from the saved pose, so
  // repeating side does not add up turns.
  return {turn * saved_pose.basis, pivot + turn.xform(saved_pose.origin - pivot)};
}

Transform3D QaDevice::closeup_pose() const {
  const Game& g = *stage_host();
  const Player& heroine = *g.player.get();
  // 1. Her point 24 px above her feet, in source-view pixels.
  const eng::Transform2D canvas = g.camera ? g.camera->get_canvas_transform() : eng::Transform2D();
  const Vec2 p = canvas.xform(heroine.get_global_transform().xform({0.0f, -24.0f}));
  // 2. On the board (0.05 m: the presentation's volume stands that high).
  constexpr float P = LiveMain::SOURCE_PIXEL;
  // Canvas pixels run down from the top and board metres run up from the bottom centre. A point at
  // (240, 200) gives x = 0 and y = 70 * P + 0.05.
  const Vec3 focus{(p.x - 240.0f) * P, (270.0f - p.y) * P + 0.05f, 0.042f};
  // 3. Just before the eyes, a little below them.
  const Transform3D head = live->camera ? live->camera->get_global_transform() : Transform3D();
  Vec3 target = head.origin + (-head.basis.z).normalized() * 0.46f - Vec3{0.0f, 0.045f, 0.0f};
  // Keeps the target at least 0.06 m below the eyes. Looking level from 1.6 m gives 1.555, which
  // is lowered to 1.54; looking 30 degrees down gives 1.325, which stays.
  target.y = std::min(target.y, head.origin.y - 0.06f);
  // 4.
  const Basis basis = saved_pose.basis.scaled(2.0f);
  // As in enlarged_pose, the origin is solved so that the focus point lands on the target.
  return {basis, target - basis.xform(focus)};
}

// --- The state -----------------------------------------------------------------------------------

Game* QaDevice::stage_host() const { return live ? live->valid_game() : nullptr; }

ForestPresentation* QaDevice::presentation() const {
  // Null for a missing presentation and also for one of another type, so callers must check the
  // result.
  return live ? dynamic_cast<ForestPresentation*>(live->level11_presentation) : nullptr;
}

Dictionary QaDevice::state(const std::string& action) const {
  eng::SceneTree& tree = *get_tree();
  const Game* g = stage_host();
  const Player* heroine = g ? g->player.get() : nullptr;
  const ForestPresentation* shown = presentation();
  const Transform3D board = live->board ? live->board->get_global_transform() : Transform3D();
  const Transform3D head = live->camera ? live->camera->get_global_transform() : Transform3D();

  Dictionary events;
  if (live->diorama_audio) {
    for (const auto& [kind, count] : live->diorama_audio->events) events.set(kind, count);
  }
  Dictionary solved;
  if (g && g->forest) {
    for (const auto& [key, done] : g->forest->solved) solved.set(key, done);
  }
  double yellow = 0.0;
  if (g && g->economy) {
    // A value below zero is reported as 0, the same as no effect at all.
    if (auto it = g->economy->effects.find("yellow"); it != g->economy->effects.end()) yellow = std::max(0.0, it->second);
  }
  const eng::AudioServer* audio = tree.find_service<eng::AudioServer>();
  // Without an audio server or a bus the peak reads -200 dB, which passes for silence.
  const float master_db = audio && audio->bus_count() > 0 ? audio->bus_peaks_db(0).left_db : -200.0f;
  // Without a volume the point is worked out from the board, with the volume's 0.05 m height added
  // by hand: y = 0.196875 + 0.05 = 0.246875.
  const Vec3 seen = shown && shown->volume ? shown->volume->to_global(VIEW_POINT) : board.xform(VIEW_POINT + Vec3{0.0f, 0.05f, 0.0f});
  // The multisampling the 3D frames are really drawn with; 0 for none.
  const int samples = tree.service<eng::Renderer3D>().effective_msaa_samples();

  Dictionary s;
  s.set("nonce", last_nonce);
  s.set("action", action);
  // The game counts stages from 0 and the answer from 1, which leaves 0 to mean that there is no
  // game.
  s.set("stage", g ? g->stage + 1 : 0);
  s.set("player_x", heroine ? heroine->position.x : 0.0f);
  s.set("paused", tree.is_paused());
  s.set("board_position", eng::Array{board.origin.x, board.origin.y, board.origin.z});
  s.set("eye_y", head.origin.y);
  // -1 tells that there is no HUD to read a revision from.
  s.set("hud_draw_revision", shown && shown->hud ? shown->hud->draw_revision : -1);
  s.set("time_left", g ? g->time_left : 0.0);
  s.set("candy_wallet", g && g->economy ? g->economy->wallet() : int64_t{0});
  s.set("tutorial_open", live->level11_presentation && live->level11_presentation->tutorial_open());
  // The length of one axis is enough because the poses made here scale all axes alike.
  s.set("diorama_scale", board.basis.x.length());
  s.set("audio_events", events);
  s.set("audio_master_db", master_db);
  s.set("music_position", g && g->music ? g->music->get_playback_position() : 0.0);
  s.set("yellow_seconds", yellow);
  s.set("solved", solved);
  s.set("board_in_view", live->camera && live->camera->is_position_in_frustum(seen, VIEW_ASPECT));
  // The main view always draws its 3D at full resolution.
  s.set("scale", 1.0);
  // A single sample is no multisampling, so 1 is reported as 0 while 4 stays 4.
  s.set("msaa", samples >= 2 ? samples : 0);
  return s;
}

}  // namespace noralune
