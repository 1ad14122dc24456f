#pragma once
// The size the window system really gave the current GL drawing surface, asked of the surface
// itself (EGL or GLX, whichever the context was made with). It can differ from the size SDL
// reports: a fullscreen request that nothing on the display carried out leaves SDL reporting the
// size it asked for.
namespace eng {

// True and the size in pixels when a current context's surface could say; false otherwise.
// GLX is asked only when `x11` says the window lives on an X11 display.
bool current_surface_size(bool x11, int& width, int& height);

}  // namespace eng
