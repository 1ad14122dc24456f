#pragma once
// The hint card texts of stage 1-2 on the headset: those of 1-1 (QuestHints), except that the
// bell is rung by releasing X, and the weight's card is its own (English, or Turkish for "tr").
#include "src/xr/quest_hints.hpp"

namespace noralune {

class QuestHints15 : public QuestHints {
 public:
  static constexpr const char* WEIGHT_EN =
      "Press X, then hold B\nPress X to release the weight; hold B until it reaches the top and opens the gate.";
  static constexpr const char* WEIGHT_TR =
      "X’e bas, sonra B’yi basılı tut\nAğırlığı X ile serbest bırak; tepeye ulaşıp kapıyı açana kadar B’yi basılı tut.";

  using QuestHints::QuestHints;

  std::string card(const Prefs& prefs, std::string_view key,
                   std::span<const HintEntry> catalogue = ContextHints::CATALOG) const override;
};

}  // namespace noralune
