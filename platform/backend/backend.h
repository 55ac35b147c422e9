// The one interface between the window manager and what shows the screen and reads
// the input: the SDL window or the headless script driver. The window manager calls
// these and never asks which back end it talks to.
#pragma once

#include "wintypes.h"

namespace platform {

class Backend {
  public:
    virtual ~Backend() = default;
    // Moves pending input into the window manager through the calls of
    // user/input.h. `wait_ms` is how long it may wait for input: 0 polls, a
    // negative value waits until something arrives. `idle` is true when the
    // program has nothing left to do (queue empty, painted, no timer due).
    // Returns false when no input will ever come again.
    virtual bool pump(int wait_ms, bool idle) = 0;
    // The screen surface changed (gdi/display.h): show the main window's client area.
    virtual void present() = 0;
    // The main window's caption or minimised state changed.
    virtual void main_window_changed(const char* title, bool minimised) {}
    // The program brought its main window to the top: the real window comes to the
    // front of the desktop's windows.
    virtual void raise_main_window() {}
    // Whether message boxes wait for an answer from the user (true for a real screen).
    virtual bool interactive() { return true; }
};

// The back end in use; null means none (no screen, no input: window logic only).
void set_backend(Backend* backend);
Backend* backend();

}  // namespace platform
