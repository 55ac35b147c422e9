// Input from the back ends into the window manager. Coordinates are screen
// coordinates of the display surface (gdi/display.h).
#pragma once

#include "user/user.h"

namespace wm_input {

enum class Button { Left, Right, Middle };

void mouse_move(int x, int y);
void mouse_button(Button button, bool down, int x, int y);
// A key going down or up. `character` is what the key types (0 for none); it travels
// in the scan-code byte of lParam so that TranslateMessage can produce WM_CHAR or,
// with `alt`, WM_SYSCHAR.
void key(UINT virtual_key, bool down, char character, bool alt);
// Typed text that came without a key (an input method): posted as WM_CHAR.
void character(char c);
void set_modifier(UINT virtual_key, bool down);  // VK_SHIFT, VK_CONTROL, VK_MENU
// The real window: minimise, restore and close map to WM_SYSCOMMAND on the main window.
void system_command(UINT command);
void activate_app(bool active);

}  // namespace wm_input
