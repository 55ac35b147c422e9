// Files from a command line into the design screen.
#include "shell/handover.h"

#include "base/error.h"
#include "base/globals.h"
#include "design/design.h"
#include "print/rkprev.h"
#include "project/load.h"
#include "project/projfile.h"
#include "resources/texts.h"
#include "shell/instance.h"

namespace {

BOOL to_dos(const std::string& native, char* dos, int size) {
    if (!native.empty() && platform_native_to_dos(native.c_str(), dos, size)) return TRUE;
    korvelErr(bkgdWnd, p2Instance, ERR_LEVEL_NOTICE, KV_MSG_FILE_NOT_FOUND, native.c_str());
    return FALSE;
}

// Nothing asks or shows over the screens: no box, question or dialog (each disables
// the main window or the design screen), no close sequence.
bool can_take_a_file() {
    if (shutdown_korvel || kvClosing || !mossel_kv_running || !bkgdWnd) return false;
    if (!IsWindowEnabled(bkgdWnd)) return false;
    if (designWnd && IsWindowVisible(designWnd) && !IsWindowEnabled(designWnd)) return false;
    return true;
}

// Back to the chooser as the home button goes (a preview is closed first, as its close
// button closes it, but at once); FALSE when the child kept the project (Cancel in the
// save question).
BOOL leave_design_screen() {
    if (designPrevParWnd && IsWindowVisible(designPrevParWnd)) {
        if (designPrevWnd) SendMessage(designPrevWnd, WM_CLOSE, 0, 0);
        if (designWnd) SendMessage(designWnd, WM_COMMAND, DESIGNCMD_CLOSE_PREVIEW, 0);
    }
    if (!designWnd || !IsWindowVisible(designWnd)) return TRUE;
    do_design_main(0);
    return IsWindowVisible(designWnd) ? FALSE : TRUE;
}

}  // namespace

BOOL kvOpenCommandLineProject(const std::string& native) {
    char path[_MAX_PATH];
    if (!to_dos(native, path, sizeof path)) return FALSE;
    return kvOpenProjectFile(path, 0);
}

BOOL kvOpenHandedOverFile() {
    if (!kvInstanceFileWaiting() || !can_take_a_file()) return FALSE;
    if (introWnd) {
        // The intro gives way to the file, as it does for a file of this copy's own.
        SendMessage(introWnd, KV_MSG_END_INTRO, 0, 0);
        return FALSE;
    }
    std::string native;
    if (!kvInstanceTakeFile(&native)) return FALSE;
    char path[_MAX_PATH];
    if (!to_dos(native, path, sizeof path)) return TRUE;
    // A file that cannot be opened gets its message from the open itself, which stops
    // at the same checks before it changes anything: the project on the screen stays.
    if (!kvProjectFileWouldOpen(path)) {
        kvOpenProjectFile(path, 0);
        return TRUE;
    }
    if (!leave_design_screen()) return TRUE;
    kvOpenProjectFile(path, 0);
    return TRUE;
}
