#include "src/review/k1_bg_step1c.hpp"

#include "engine/core/log.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/ui/label.hpp"

namespace noralune {

K1BgStep1C::K1BgStep1C() { set_name("K1BgStep1C"); }

void K1BgStep1C::setup() {
  K1BgStep1B::setup();
  // The materials step 1b made take the second shader and keep every parameter set on them.
  // With step 1b's correction off there are none, and the layers keep step 1's look.
  if (correction_enabled) {
    std::shared_ptr<eng::ShaderMaterial> loaded = material(DEPTH_SHADER);
    for (eng::Node2D* layer : {layers[1], layers[2]}) {
      if (loaded && layer->material) layer->material->shader = loaded->shader;
    }
    if (layers[1]->material) layers[1]->material->set_param("baseline_haze", 0.28f);
    if (layers[2]->material) {
      layers[2]->material->set_param("baseline_haze", 0.0f);
      layers[2]->material->set_param("lower_calm", 0.78f);
    }
  }
  eng::print_line("K1_BG_STEP1C_READY upper restoration=50%, lower band protected");
}

std::string K1BgStep1C::instruction_text() const {
  return "ADIM 1c – Arka plan | A/D: kaydır | Space: otomatik | P: platform";
}

}  // namespace noralune
