// The design screen's history of changes. Every step is the project file of the whole
// project, kept in memory: a greeting card with all its layers filled is some 15 KB, so
// the history holds at most a few megabytes, and noting a change costs one composition
// of the file (no disc).
#include "project/undo.h"

#include <deque>
#include <utility>
#include <vector>

#include "base/globals.h"
#include "byteorder.h"
#include "design/design.h"
#include "design/dhistory.h"
#include "design/dpattern.h"
#include "design/dtextwnd.h"
#include "design/dwrkarea.h"
#include "project/load.h"
#include "project/projfile.h"
#include "render/render.h"
#include "resources/get_inf.h"

namespace {

using Snapshot = std::vector<uint8_t>;

struct History {
    std::deque<Snapshot> back, forward;
    // A text box is open, and the project as it was when it opened.
    bool typing = false;
    Snapshot typing_base;
    // A step is being taken: what it does to the screen is no change of the child's.
    bool stepping = false;
};

History& history() {
    static History h;
    return h;
}

void show_state() { showHistoryState(!history().back.empty()); }

void keep(std::deque<Snapshot>& steps, Snapshot s) {
    steps.push_back(std::move(s));
    if (steps.size() > KV_HISTORY_STEPS) steps.pop_front();
}

// A new step back; the steps forward belong to changes taken back and are dropped. A
// step equal to the last one (a change that changed nothing) is kept once.
void push_back_step(Snapshot s) {
    History& h = history();
    h.forward.clear();
    if (h.back.empty() || h.back.back() != s) keep(h.back, std::move(s));
    show_state();
}

// The typing so far becomes a step of its own when it changed the project (snapshots
// leave out the caret and the marking); the project as it is now is the base of what
// is typed next.
void commit_typing() {
    History& h = history();
    if (!h.typing) return;
    Snapshot now;
    if (!kvProjectSnapshot(&now)) return;
    if (now != h.typing_base) push_back_step(std::move(h.typing_base));
    h.typing_base = std::move(now);
}

int16_t orientation_now() {
    int16_t style = masterProject.layoutStyle;
    return masterProject.layout[style >= 0 && style < MAX_LAYOUTS ? style : 0].Orientation;
}

// What of the screen depends on the project beyond its layers.
struct Shown {
    int16_t layoutStyle, borderInUse, currentSubProject, orientation;
    static Shown now() {
        return {masterProject.layoutStyle, masterProject.borderInUse, masterProject.currentSubProject,
                orientation_now()};
    }
};

// The restored project on the screen: the text boxes bound to its texts and, where it
// has another layout, frame or page than the one shown, the page fitted, the boxes
// placed and the page buttons set for it; the page painted again.
void show_restored(const Shown& before) {
    const Shown after = Shown::now();
    bool layout = after.layoutStyle != before.layoutStyle || after.borderInUse != before.borderInUse;
    curEditLayer = iLayerDefaultTxt;
    // The pattern tiles' printer resolution turns with the page, as the layout button turns it.
    if (after.orientation != before.orientation) updatePatternRes();
    if (layout) SetWorkAreaToCurrentLayout();
    SetTextDataToCurrentSubProject(FALSE);
    if (layout) SetTextWndsToCurrentLayout();
    if (after.currentSubProject != before.currentSubProject) ShowDesignWindows(FALSE);
    invalidate_work_area(FALSE);
    if (layout && designNewLayoutButt) InvalidateRect(designNewLayoutButt, nullptr, TRUE);
}

}  // namespace

void installHistoryHooks() {
    kvNoteChange = noteChange;
    kvNoteTextEditing = noteTextEditing;
    kvStepHistory = stepHistory;
}

void clearHistory() {
    History& h = history();
    h.back.clear();
    h.forward.clear();
    h.typing = false;
    h.typing_base.clear();
    show_state();
}

void noteChange() {
    History& h = history();
    if (h.stepping || !masterProject.type) return;
    commit_typing();
    Snapshot now;
    if (!kvProjectSnapshot(&now)) return;
    if (h.typing) h.typing_base = now;
    push_back_step(std::move(now));
}

void noteTextEditing(int16_t what) {
    History& h = history();
    if (h.stepping || !masterProject.type) return;
    switch (what) {
    case KV_TEXT_OPENED:
        // Another box opened while one was open: the first one's typing is its own step.
        commit_typing();
        h.typing = kvProjectSnapshot(&h.typing_base) != FALSE;
        break;
    case KV_TEXT_CLOSED:
        commit_typing();
        h.typing = false;
        h.typing_base.clear();
        break;
    default:
        break;
    }
}

BOOL stepHistory(int16_t direction) {
    History& h = history();
    if (h.stepping || !masterProject.type) return FALSE;
    commit_typing();
    std::deque<Snapshot>& from = direction < 0 ? h.back : h.forward;
    std::deque<Snapshot>& to = direction < 0 ? h.forward : h.back;
    Snapshot now;
    // The project as it is must be kept before another takes its place.
    if (!kvProjectSnapshot(&now)) return FALSE;
    // Steps that would change nothing are passed over.
    while (!from.empty() && from.back() == now) from.pop_back();
    if (from.empty()) {
        show_state();
        return FALSE;
    }
    Snapshot target = std::move(from.back());
    from.pop_back();
    h.stepping = true;
    const Shown before = Shown::now();
    BOOL ok = kvRestoreProjectBytes(target);
    if (ok) {
        // Going the other way shows the same page: the one on which the change was made.
        byteorder::put_i16(now.data() + PROJ_CURRENT_SUB_OFFSET, byteorder::get_i16(target.data() + PROJ_CURRENT_SUB_OFFSET));
        keep(to, std::move(now));
        masterProjectModified = TRUE;
    } else {
        // A snapshot refused or half rebuilt (an album gone): the project as it was.
        kvRestoreProjectBytes(now);
    }
    show_restored(before);
    h.stepping = false;
    if (h.typing) kvProjectSnapshot(&h.typing_base);
    show_state();
    return ok;
}

int16_t historyStepsBack() { return int16_t(history().back.size()); }
int16_t historyStepsForward() { return int16_t(history().forward.size()); }
