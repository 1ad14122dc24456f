/*
 * Answers for the how-to-play panel through the Polish node, which the host owns; the plain
 * pointer here is null before make_polish and after shutdown, when the panel counts as closed.
 */
#include "src/xr/stage_presentation.hpp"

#include <memory>

#include "src/xr/live_main.hpp"
#include "src/xr/polish.hpp"

namespace noralune {

StagePresentation::~StagePresentation() = default;

bool StagePresentation::tutorial_open() const { return polish && polish->tutorial_open; }

void StagePresentation::show_tutorial() {
  if (polish) polish->show_tutorial();
}

void StagePresentation::shutdown() {
  if (polish) polish->shutdown();
  polish = nullptr;
}

void StagePresentation::make_polish(LiveMain& host) {
  polish = host.add_child(std::make_unique<Polish>());
  polish->setup(host, *this);
}

}  // namespace noralune
