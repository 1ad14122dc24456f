/*
 * Asks EGL first and GLX second for the size of the current draw surface; `width` and `height` are
 * written only on success.
 */
#include "engine/platform/surface_size.hpp"

// Kept apart from the engine's other headers: the GLX header brings Xlib's macros (Status, None).
#include <epoxy/egl.h>
#include <epoxy/glx.h>

namespace eng {

bool current_surface_size(bool x11, int& width, int& height) {
  if (epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT) {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint w = 0, h = 0;
    if (surface != EGL_NO_SURFACE && eglQuerySurface(display, surface, EGL_WIDTH, &w) &&
        eglQuerySurface(display, surface, EGL_HEIGHT, &h) && w > 0 && h > 0) {
      width = w;
      height = h;
      return true;
    }
    // With an EGL context current, GLX could not know the surface, so a failed query ends here.
    return false;
  }
  if (!x11) return false;
  Display* display = glXGetCurrentDisplay();
  if (display && epoxy_has_glx(display) && glXGetCurrentContext()) {
    GLXDrawable drawable = glXGetCurrentDrawable();
    // glXQueryDrawable returns nothing to test, so the zeros set here reveal a query that gave no
    // size.
    unsigned int w = 0, h = 0;
    if (drawable) {
      glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
      glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
    }
    if (w > 0 && h > 0) {
      width = static_cast<int>(w);
      height = static_cast<int>(h);
      return true;
    }
  }
  return false;
}

}  // namespace eng
