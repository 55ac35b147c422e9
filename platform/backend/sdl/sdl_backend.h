// The SDL back end: the main window's 640 x 460 client area in a real window at an
// integer scale, its caption as the window title, mouse and keyboard from SDL, and the
// sound through SDL audio (opened when the first sound plays).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdl {

// Opens the window and installs the back end and the audio output. The scale is
// `scale` when 1..3, else the VELK_SCALE environment variable, else the largest of
// x3, x2, x1 that fits the screen. FALSE with SDL's message when there is no display.
bool start(int scale, std::string* error);
void stop();
bool running();
int scale();

// The pixels the window shows now (scale applied), read back from the renderer.
bool window_pixels(std::vector<uint32_t>& pixels, int* width, int* height);
// The SDL window id (tests push events to it).
uint32_t window_id();
// How many frames the window manager has had shown since start (for tests).
unsigned presented_frames();

}  // namespace platform::sdl
