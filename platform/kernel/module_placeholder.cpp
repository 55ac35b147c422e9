// Stand-in until resource libraries exist: the program's module has no strings yet.
#include "kernel/module.h"

HINSTANCE platform_program_instance() { return 1; }

int LoadString(HINSTANCE, UINT, LPSTR buffer, int size) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
}
