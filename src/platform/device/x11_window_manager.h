// Whether a window lives on an X server that no window manager looks after (a bare Xvfb, a kiosk X session).
// There a fullscreen request, which SDL makes as a message to the window manager, is never carried out, while SDL
// records the display's size as the window's: the game then draws a screen-sized picture into the old window.
#pragma once

struct SDL_Window;

namespace leap {

// True only when the window is an X11 one and the server has no EWMH window manager (no
// _NET_SUPPORTING_WM_CHECK on the root window). Wayland, other drivers and any doubt answer false.
bool x11WithoutWindowManager(SDL_Window* window);

}  // namespace leap
