// The key map of the SDL back end.
#include "backend/sdl/keys.h"

namespace platform::sdl {
namespace {

struct KeyPair {
    SDL_Keycode sdl;
    UINT vk;
};

constexpr KeyPair kKeys[] = {
    {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_TAB, VK_TAB},
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_SPACE, VK_SPACE},    {SDLK_DELETE, VK_DELETE}, {SDLK_INSERT, VK_INSERT},
    {SDLK_HOME, VK_HOME},     {SDLK_END, VK_END},         {SDLK_PAGEUP, VK_PRIOR},  {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_LEFT, VK_LEFT},     {SDLK_RIGHT, VK_RIGHT},     {SDLK_UP, VK_UP},         {SDLK_DOWN, VK_DOWN},
    {SDLK_LSHIFT, VK_SHIFT},  {SDLK_RSHIFT, VK_SHIFT},    {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},     {SDLK_RALT, VK_MENU},       {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_PAUSE, VK_PAUSE},
    {SDLK_MINUS, 0xBD},       {SDLK_EQUALS, 0xBB},        {SDLK_LEFTBRACKET, 0xDB}, {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_SEMICOLON, 0xBA},   {SDLK_QUOTE, 0xDE},         {SDLK_COMMA, 0xBC},       {SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, 0xBF},       {SDLK_BACKQUOTE, 0xC0},     {SDLK_BACKSLASH, 0xDC},
};

}  // namespace

UINT virtual_key(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return (UINT)('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return (UINT)('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return (UINT)(VK_F1 + (key - SDLK_F1));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return (UINT)(VK_NUMPAD1 + (key - SDLK_KP_1));
    if (key == SDLK_KP_0) return VK_NUMPAD0;
    for (const KeyPair& k : kKeys)
        if (k.sdl == key) return k.vk;
    return 0;
}

char key_character(SDL_Keycode key, Uint16 modifiers) {
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return '\r';
    case SDLK_TAB: return '\t';
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_BACKSPACE: return 0x08;
    default: break;
    }
    if (key < SDLK_a || key > SDLK_z) return 0;
    if (modifiers & KMOD_CTRL) return (char)((key - SDLK_a) + 1);
    if (modifiers & KMOD_ALT) return (char)key;
    return 0;
}

}  // namespace platform::sdl
