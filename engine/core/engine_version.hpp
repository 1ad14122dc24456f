#pragma once
// The engine's version text, as QA reports name it.
namespace eng {

inline constexpr const char* ENGINE_VERSION = "noralune-engine 1.0";

}  // namespace eng
