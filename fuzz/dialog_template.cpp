// Dialog templates from arbitrary bytes: the reader, and whole dialogs built from
// what it accepts (then destroyed). Nothing may read past the block or leak.
#include <cstring>

#include "user/dialogs/dialog_template.h"
#include "windows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    auto parsed = dialogs::parse_dialog_template({data, size});
    if (!parsed) return 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (DWORD)size);
    if (!block) return 0;
    std::memcpy(GlobalLock(block), data, size);
    HWND dialog = CreateDialogIndirect(0, GlobalLock(block), 0, nullptr);
    if (dialog) DestroyWindow(dialog);
    GlobalUnlock(block);
    GlobalUnlock(block);
    GlobalFree(block);
    return 0;
}
