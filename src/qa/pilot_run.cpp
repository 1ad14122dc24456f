/*
 * Plays one chosen stage through the running application and ends the process with a result code.
 * requested() checks the option; process() then waits for the first screen, starts the stage once
 * and from there acts on the name of the current screen. On the game screen the pilot's command
 * goes through apply() into input actions; in the shop a button is pressed directly.
 */
#include "src/qa/pilot_run.hpp"

#include <cmath>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "engine/ui/button.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/qa/demo_pilot.hpp"
#include "src/qa/route_driver.hpp"

namespace noralune {

namespace {

// "W-S" with one digit each: the world and stage numbers from 1.
std::optional<PilotRun::StageChoice> parse_choice(std::string_view id) {
  // The length is checked first, so the indexing stays in range. "1-2" gives chapter 0, stage 1;
  // "1-10" is refused.
  if (id.size() != 3 || id[1] != '-' || id[0] < '1' || id[0] > '9' || id[2] < '1' || id[2] > '9') return std::nullopt;
  return PilotRun::StageChoice{id[0] - '1', id[2] - '1'};
}

}  // namespace

std::optional<PilotRun::StageChoice> PilotRun::requested(const eng::Os& os) {
  const std::optional<std::string> value = os.user_arg_value(OPTION);
  if (!value) return std::nullopt;
  std::optional<StageChoice> choice = parse_choice(*value);
  if (!choice || !Levels::available(choice->chapter, choice->stage) ||
      !Levels::runtime_stage_id(choice->chapter, choice->stage).empty()) {
    eng::log_error("ignoring " + std::string(OPTION) + "=" + *value + ": the pilots play the classic stages 1-1 to 4-1");
    return std::nullopt;
  }
  return choice;
}

PilotRun::PilotRun(StageChoice choice) : eng::Node("PilotRun"), choice_(choice) {
  set_process_mode(eng::ProcessMode::Always);
}

// Defined here because the header only declares RouteDriver, and deleting the pilot needs the
// complete type.
PilotRun::~PilotRun() = default;

AppController* PilotRun::app() const { return dynamic_cast<AppController*>(get_tree()->current_scene()); }

void PilotRun::process(double dt) {
  AppController* controller = app();
  if (!controller || controller->screen.empty()) return;
  if (!started_) {
    started_ = true;
    controller->ignore_progress = true;  // every classic stage can be watched
    controller->start_level(choice_.chapter, choice_.stage);
    return;
  }
  const std::string& screen = controller->screen;
  if (screen == "game") {
    drive_stage(*controller);
  } else if (screen == "city_shop") {
    press_shop_button(*controller);
  } else if (screen == "complete") {
    end(0, RESULT_PREFIX + eng::to_json(controller->result));
    return;
  } else if (screen == "gameover") {
    end(1, "AUTOPLAY_FAILED game over");
    return;
  }
  // The clock runs on every screen that does not end the run, the shop included, so a run stuck
  // anywhere still stops.
  seconds_ += dt;
  if (seconds_ > MAX_SECONDS) end(1, "AUTOPLAY_FAILED the stage was not done in time");
}

void PilotRun::drive_stage(AppController& controller) {
  auto* host = dynamic_cast<Game*>(controller.game.get());
  if (!host) return;
  // A fresh pilot also drops what the last one remembered, which would not fit a restarted stage.
  if (host != bound_) {  // a new stage host (a restart) gets a new pilot
    bound_ = host;
    // Stages 1-1 and 1-2 need the fixed routines (the bottle, the second weight, the snap trap).
    const bool routines = host->is_forest() && host->stage < 2;
    pilot_ = routines ? std::make_unique<DemoPilot>() : std::make_unique<RouteDriver>();
  }
  apply(pilot_->step(*host));
}

void PilotRun::apply(const PilotCommand& command) {
  eng::Input& input = get_tree()->service<eng::Input>();
  const float strength = std::abs(command.axis);
  // Both directions are released first, so a turn never leaves both held and the new strength
  // replaces the old: -0.5 holds left at 0.5, and 0.03 holds neither. The buttons change only when
  // their state differs, so a held one is not pressed anew.
  input.action_release("left");
  input.action_release("right");
  if (strength > AXIS_DEAD_ZONE) input.action_press(command.axis < 0 ? "left" : "right", strength);
  auto button = [&input](const char* action, bool held) {
    if (held && !input.is_action_pressed(action)) input.action_press(action);
    if (!held && input.is_action_pressed(action)) input.action_release(action);
  };
  button("jump", command.jump);
  button("bubble", command.bubble);
}

void PilotRun::press_shop_button(AppController& controller) {
  // Lets go of whatever the stage left held before the menu is worked.
  apply({.axis = 0, .jump = false, .bubble = false});
  if (!pilot_ || !controller.ui) return;
  const std::string name = pilot_->menu_button(controller);
  // A name that matches no button presses nothing, and the next update asks again.
  if (auto* button = dynamic_cast<eng::Button*>(controller.ui->find_child(name))) button->pressed.emit();
}

void PilotRun::end(int code, const std::string& line) {
  eng::print_line(line);
  set_physics_process(false);
  get_tree()->quit(code);
}

}  // namespace noralune
