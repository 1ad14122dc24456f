/*
 * Holds the constant tables that the tight variant is built from; the spans in TIGHT point into
 * the arrays below without copying them, so the arrays need the static storage that namespace
 * scope gives them.
 */
#include "src/xr/visual_budget_tight.hpp"

#include <array>

namespace noralune {

namespace {

constexpr std::array<std::string_view, 2> GLOBAL_KINDS{"bottle", "boss"};
constexpr std::array<VisualBudget::FixedBounds, 3> FIXED_BOUNDS{{
    {"rain_cistern", {2000, -500, 1400, 1300}},
    {"mill", {15500, -700, 1500, 1600}},
    {"snap", {16200, -500, 1200, 1000}},
}};
constexpr std::array<std::string_view, 3> SHRUNK_KINDS{"rain", "lantern", "warm_light"};
constexpr float SHRINK = 96.0f;
constexpr float MARGIN = 128.0f;

}  // namespace

const VisualBudget::Rules VisualBudgetTight::TIGHT{GLOBAL_KINDS, FIXED_BOUNDS, SHRUNK_KINDS, SHRINK, MARGIN};

}  // namespace noralune
