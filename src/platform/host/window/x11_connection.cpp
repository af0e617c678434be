// SPDX-License-Identifier: MIT
// The X connection's descriptor from SDL's window information. Kept apart from the host:
// Xlib's names (Display among them) clash with the emulated PC's.
#include "platform/host/window/x11_connection.h"

#ifdef BZTRD_HAVE_X11
#include <SDL_syswm.h>
#endif

int xConnectionFd(SDL_Window* window) {
#if defined(BZTRD_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
      info.info.x11.display)
    return XConnectionNumber(info.info.x11.display);
#else
  (void)window;
#endif
  return -1;
}
