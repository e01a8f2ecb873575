#include "platform/device/x11_window_manager.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace leap {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
// Xlib through SDL's own loader (SDL has loaded it already for an X11 window): the program links no X library.
struct Xlib {
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using GetWindowProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                    unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  using DefaultRoot = Window (*)(Display*);
  using ErrorHandler = int (*)(Display*, XErrorEvent*);
  using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
  using Sync = int (*)(Display*, Bool);
  InternAtom internAtom = nullptr;
  GetWindowProperty getWindowProperty = nullptr;
  Free free = nullptr;
  DefaultRoot defaultRoot = nullptr;
  SetErrorHandler setErrorHandler = nullptr;
  Sync sync = nullptr;

  static const Xlib* get() {
    static const Xlib lib = [] {
      Xlib x;
      if (void* so = SDL_LoadObject("libX11.so.6")) {
        x.internAtom = reinterpret_cast<InternAtom>(SDL_LoadFunction(so, "XInternAtom"));
        x.getWindowProperty = reinterpret_cast<GetWindowProperty>(SDL_LoadFunction(so, "XGetWindowProperty"));
        x.free = reinterpret_cast<Free>(SDL_LoadFunction(so, "XFree"));
        x.defaultRoot = reinterpret_cast<DefaultRoot>(SDL_LoadFunction(so, "XDefaultRootWindow"));
        x.setErrorHandler = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(so, "XSetErrorHandler"));
        x.sync = reinterpret_cast<Sync>(SDL_LoadFunction(so, "XSync"));
      }
      return x;
    }();
    return lib.internAtom && lib.getWindowProperty && lib.free && lib.defaultRoot && lib.setErrorHandler && lib.sync
               ? &lib
               : nullptr;
  }
};

// A window named by a manager that has gone is no more: asking it is an X error, which must not end the program.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The window a manager names in _NET_SUPPORTING_WM_CHECK (on the root, and on itself), or 0.
Window checkWindow(const Xlib& x, Display* d, Window w, Atom check) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window found = 0;
  if (x.getWindowProperty(d, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data && type == XA_WINDOW && format == 32 && count == 1)
    found = *reinterpret_cast<Window*>(data);
  if (data) x.free(data);
  return found;
}
}  // namespace

bool x11WithoutWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  const Xlib* x = Xlib::get();
  if (!x) return false;
  Display* d = info.info.x11.display;
  const Atom check = x->internAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return true;  // no manager ever announced itself on this server
  // A manager that has gone leaves the root's property behind; its window then no longer names itself.
  x->sync(d, False);
  const Xlib::ErrorHandler before = x->setErrorHandler(ignoreXError);
  const Window wm = checkWindow(*x, d, x->defaultRoot(d), check);
  const bool gone = wm == 0 || checkWindow(*x, d, wm, check) != wm;
  x->sync(d, False);
  x->setErrorHandler(before);
  return gone;
}
#else
bool x11WithoutWindowManager(SDL_Window*) { return false; }
#endif

}  // namespace leap
