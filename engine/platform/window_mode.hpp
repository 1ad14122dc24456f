#pragma once
namespace eng {

enum class WindowMode : unsigned char {
  Windowed,
  ExclusiveFullscreen,  // the display switches to the window's mode
};

}  // namespace eng
