// Events pushed into SDL's queue as if the window system had sent them, for the tests of
// the real window.
#pragma once

#include <SDL.h>

#include "backend/sdl/sdl_backend.h"

namespace sdl_events {

// A left-button press or release at a window pixel.
inline void push_button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = platform::sdl::window_id();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

inline void push_key(SDL_Keycode key, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = platform::sdl::window_id();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

}  // namespace sdl_events
