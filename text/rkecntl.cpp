// The edit control's window: its class, the commands the design screen and the text
// tab send, the keyboard, the mouse marking, scrolling and the notifications to the
// server window.
#include "text/rkecntl.h"

#include <algorithm>
#include <cstring>

#include "base/error.h"
#include "base/globals.h"
#include "memory/mem.h"
#include "text/rkchar.h"
#include "text/rkecntl_internal.h"
#include "text/rkedraw.h"
#include "text/rkfont.h"

const char szRkEditDataProp[] = "RkEdit Information";
EDITBLOCK curEditBlock = {};
BOOL bIsNewSizeBaby = FALSE;

using namespace rkecntl;

namespace {

// The active control's bookkeeping.
HWND serverWnd = 0;
RECT crClient = {0, 0, 0, 0};
RECT viewRect = {0, 0, 0, 0};
POINT ptBeg = {0, 0}, ptEnd = {0, 0};
EDITPOS posShiftDown = {0, 0, 0};
BOOL fCapturing = FALSE, fBlocking = FALSE, fCaret = FALSE, fInFocus = FALSE, fShiftDown = FALSE;
// The DC of the message being handled.
HDC hdc = 0;
// What LockEditState saved, and whether Insert changed the mode.
int16_t saveMode = 1;
EDITPOS savePos = {0, 0, 0};
EDITBLOCK saveBlock = {};
int16_t nSaveBlocks = 0;
BOOL bModeToggled = FALSE;

void notify(WPARAM code, LPARAM lParam = 0) {
    if (serverWnd) PostMessage(serverWnd, WM_COMMAND, code, lParam);
}
void notify_style() { notify(EDITNOTIFY_STYLE, platform_pointer_to_lparam(&curEditBlock)); }

void compute_view(const EDITINFO* lpInfo) {
    viewRect = RECT{lpInfo->nHscrollPos, lpInfo->nVscrollPos, int16_t(lpInfo->nHscrollPos + crClient.right),
                    int16_t(lpInfo->nVscrollPos + crClient.bottom)};
}

void insert_block(LPEDITINFO lpInfo) { GetInsertBlock(lpInfo, &curEditBlock); }

void CheckForHScrolling(HWND hWnd, const EDITINFO* lpInfo);

// The caret at its place in the window as the window stands (a paint, a scroll the
// child made with the bars).
void set_caret_pos(const EDITINFO* lpInfo) {
    SetCaretPos(lpInfo->CurPos.x - viewRect.left,
                lpInfo->CurLine.firstPos.y + lpInfo->CurLine.BaseHi - curEditBlock.BaseHi - viewRect.top);
}

// The caret put at its place, and the window after it sideways where the box is wider
// (a centred line may lie beyond the window when the box opens).
void place_caret(HWND hWnd, const EDITINFO* lpInfo) {
    set_caret_pos(lpInfo);
    CheckForHScrolling(hWnd, lpInfo);
}

void recreate_caret(HWND hWnd, const EDITINFO* lpInfo) {
    if (!fInFocus) return;
    DestroyCaret();
    CreateCaret(hWnd, 0, 0, std::max(1, curEditBlock.BaseHi + curEditBlock.BelowBase));
    place_caret(hWnd, lpInfo);
}

void show_caret(HWND hWnd) {
    if (!fInFocus) return;
    ShowCaret(hWnd);
    fCaret = TRUE;
}

void hide_caret(HWND hWnd) {
    if (fCaret) HideCaret(hWnd);
    fCaret = FALSE;
}

void SetScrollingInfo(HWND hWnd, LPEDITINFO lpInfo) {
    GetClientRect(hWnd, &crClient);
    int16_t textW = int16_t(lpInfo->rEdit.right - lpInfo->rEdit.left), textH = int16_t(lpInfo->rEdit.bottom - lpInfo->rEdit.top);
    lpInfo->nHscrollMax = int16_t(std::max(0, textW - crClient.right));
    lpInfo->nVscrollMax = int16_t(std::max(0, textH - crClient.bottom));
    lpInfo->nHscrollPos = std::min(lpInfo->nHscrollPos, lpInfo->nHscrollMax);
    lpInfo->nVscrollPos = std::min(lpInfo->nVscrollPos, lpInfo->nVscrollMax);
    SetScrollRange(hWnd, SB_HORZ, 0, lpInfo->nHscrollMax, FALSE);
    SetScrollPos(hWnd, SB_HORZ, lpInfo->nHscrollPos, TRUE);
    SetScrollRange(hWnd, SB_VERT, 0, lpInfo->nVscrollMax, FALSE);
    SetScrollPos(hWnd, SB_VERT, lpInfo->nVscrollPos, TRUE);
    GetClientRect(hWnd, &crClient);
    compute_view(lpInfo);
}

int16_t line_top(const EDITINFO* lpInfo, int16_t k) {
    int16_t y = 0;
    for (int16_t j = 0; j < k; ++j) {
        EDITLINE line;
        if (!line_at(lpInfo, j, &line)) break;
        y = int16_t(y + line_height(line));
    }
    return y;
}

int16_t top_line_height(const EDITINFO* lpInfo) {
    EDITLINE line;
    FindLineFromY(const_cast<LPEDITINFO>(lpInfo), lpInfo->nVscrollPos, &line);
    return line_height(line);
}

// The window scrolls sideways to put the caret in its middle when the caret leaves it or
// comes into its outer eighth on a side the box goes on beyond, so that what follows
// the caret is seen too.
void CheckForHScrolling(HWND hWnd, const EDITINFO* lpInfo) {
    int16_t half = int16_t((viewRect.right - viewRect.left) / 2), edge = int16_t(half / 4);
    int x = lpInfo->CurPos.x;
    bool more_right = viewRect.left < lpInfo->nHscrollMax, more_left = viewRect.left > 0;
    if (more_right ? x >= viewRect.right - edge : x > viewRect.right)
        PostMessage(hWnd, WM_HSCROLL, SB_THUMBPOSITION, MAKELONG(std::min<int>(lpInfo->nHscrollMax, x - half), 0));
    else if (x < viewRect.left + (more_left ? edge : 0))
        PostMessage(hWnd, WM_HSCROLL, SB_THUMBPOSITION, MAKELONG(std::max(0, x - half), 0));
}

void CheckForScrolling(HWND hWnd, const EDITINFO* lpInfo) {
    CheckForHScrolling(hWnd, lpInfo);
    const EDITLINE& line = lpInfo->CurLine;
    int16_t top = line.firstPos.y, bottom = int16_t(top + line_height(line));
    if (bottom > viewRect.bottom) {
        int step = std::max<int>(line_height(line), top_line_height(lpInfo));
        PostMessage(hWnd, WM_VSCROLL, SB_THUMBPOSITION,
                    MAKELONG(std::min<int>(lpInfo->nVscrollMax, lpInfo->nVscrollPos + step), 0));
    } else if (top < viewRect.top) {
        PostMessage(hWnd, WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(top, 0));
    }
}

// The locked state of a control and the control's DC; null when it has none.
LPEDITINFO LockEditState(HWND hWnd, HGLOBAL* phInfo) {
    *phInfo = rkeGetEditInfo(hWnd);
    if (!*phInfo || GlobalSize(*phInfo) < EDITINFO_SIZE) return nullptr;
    auto* lpInfo = static_cast<LPEDITINFO>(div_GlobalLock(*phInfo));
    if (!lpInfo) return nullptr;
    hdc = GetDC(hWnd);
    if (controlPalette) {
        SelectPalette(hdc, controlPalette, FALSE);
        RealizePalette(hdc);
    }
    saveMode = lpInfo->bInsertMode;
    savePos = lpInfo->CurPos;
    nSaveBlocks = lpInfo->nBlocks;
    GetInsertBlock(lpInfo, &saveBlock);
    bModeToggled = FALSE;
    hide_caret(hWnd);
    return lpInfo;
}

void release_dc(HWND hWnd) {
    if (hdc) ReleaseDC(hWnd, hdc);
    hdc = 0;
}

void CompareAndUnlockEditState(HWND hWnd, LPEDITINFO lpInfo, HGLOBAL hInfo) {
    if (!bModeToggled) lpInfo->bInsertMode = saveMode;
    if (DrawDirtyLines(hdc, lpInfo, &viewRect)) notify(EDITNOTIFY_CHANGED);
    insert_block(lpInfo);
    bool posted = false;
    if (curEditBlock.blockNumber != saveBlock.blockNumber || lpInfo->nBlocks != nSaveBlocks) {
        notify_style();
        recreate_caret(hWnd, lpInfo);
        posted = true;
    }
    if (lpInfo->fNewBlock && lpInfo->CurPos.i != savePos.i) {
        lpInfo->fNewBlock = 0;
        if (!posted) {
            notify_style();
            recreate_caret(hWnd, lpInfo);
        }
    }
    place_caret(hWnd, lpInfo);
    CheckForScrolling(hWnd, lpInfo);
    div_GlobalUnlock(hInfo);
    release_dc(hWnd);
}

// Removes an existing marking, the caret standing where it is.
void drop_marking(HWND hWnd, LPEDITINFO lpInfo) {
    if (lpInfo->MarkedBlock.nCount == 0 && !lpInfo->hrgnMarked) return;
    notify(EDITNOTIFY_MARK_END);
    InvertShiftBlock(hdc, lpInfo, lpInfo->CurPos, &viewRect);
    lpInfo->MarkedBlock.nCount = 0;
    insert_block(lpInfo);
    recreate_caret(hWnd, lpInfo);
}

// ---- Keyboard -----------------------------------------------------------------------

void key_down(HWND hWnd, WPARAM key) {
    if (!bEditWnd || dontAllowClicks || key == VK_ESCAPE) return;
    if (key >= 'A' && key <= 'Z' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
        // The modifiers go with the key: they may be up again by the time it arrives.
        notify(EDITNOTIFY_CONTROL_KEY, MAKELONG(WORD(key), GetKeyState(VK_SHIFT) < 0 ? 1 : 0));
        return;
    }
    if (key >= 'A' && key <= 'Z' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
        // The modifiers go with the key: they may be up again by the time it arrives.
        notify(EDITNOTIFY_CONTROL_KEY, MAKELONG(WORD(key), GetKeyState(VK_SHIFT) < 0 ? 1 : 0));
        return;
    }
    HGLOBAL hInfo;
    LPEDITINFO lpInfo = LockEditState(hWnd, &hInfo);
    if (!lpInfo) return;
    SyncCurPos(lpInfo, SYNC_ALL);
    bool moved = false;
    switch (key) {
    case VK_SHIFT: posShiftDown = lpInfo->CurPos; break;
    case VK_END: {
        EDITLINE line = lpInfo->CurLine;
        if (line.Wid > 0) place_caret_at(hdc, lpInfo, line_text_end(lpInfo, line));
        moved = true;
        break;
    }
    case VK_HOME:
        place_caret_at(hdc, lpInfo, lpInfo->CurLine.firstPos.i);
        moved = true;
        break;
    case VK_LEFT: MoveCaretDir(hdc, lpInfo, 0), moved = true; break;
    case VK_UP: MoveCaretDir(hdc, lpInfo, 1), moved = true; break;
    case VK_RIGHT: MoveCaretDir(hdc, lpInfo, 2), moved = true; break;
    case VK_DOWN: MoveCaretDir(hdc, lpInfo, 3), moved = true; break;
    case VK_INSERT:
        lpInfo->bInsertMode = !lpInfo->bInsertMode;
        bModeToggled = TRUE;
        break;
    case VK_DELETE:
        if (lpInfo->MarkedBlock.nCount > 0) {
            RemoveMarkedBlock(hdc, lpInfo);
            lpInfo->MarkedBlock.nCount = 0;
        } else {
            RemoveChar(hdc, lpInfo);
        }
        break;
    default: break;
    }
    if (moved) {
        if (GetKeyState(VK_SHIFT) < 0) {
            if (!fShiftDown) {
                notify(EDITNOTIFY_MARK_BEGIN);
                fShiftDown = TRUE;
            }
            InvertShiftBlock(hdc, lpInfo, posShiftDown, &viewRect);
        } else {
            lpInfo->fNewBlock = 0;
            fShiftDown = FALSE;
            drop_marking(hWnd, lpInfo);
        }
    }
    CompareAndUnlockEditState(hWnd, lpInfo, hInfo);
    if (!fShiftDown || lpInfo->MarkedBlock.nCount == 0) show_caret(hWnd);
}

void key_up(HWND hWnd, WPARAM key) {
    if (key != VK_SHIFT || !fShiftDown) return;
    HGLOBAL hInfo;
    LPEDITINFO lpInfo = LockEditState(hWnd, &hInfo);
    if (!lpInfo) return;
    fShiftDown = FALSE;
    lpInfo->fNewBlock = 0;
    notify(EDITNOTIFY_MARK_END);
    InvertShiftBlock(hdc, lpInfo, posShiftDown, &viewRect);
    bool nothing = lpInfo->MarkedBlock.nCount == 0;
    if (nothing) {
        notify_style();
        insert_block(lpInfo);
    }
    div_GlobalUnlock(hInfo);
    release_dc(hWnd);
    if (nothing) {
        recreate_caret(hWnd, lpInfo);
        show_caret(hWnd);
    }
}

// One typed character; FALSE when the text refused it (it is full).
BOOL type_one(LPEDITINFO lpInfo, BYTE ch) {
    switch (ch) {
    case 8:  // Backspace
        if (lpInfo->CurPos.i == 0) return TRUE;
        if (lpInfo->CurPos.i == lpInfo->CurLine.firstPos.i && lpInfo->CurLine.lineNumber != lpInfo->CurPara.firstLine)
            MoveCaretDir(hdc, lpInfo, 0);  // over the soft break
        MoveCaretDir(hdc, lpInfo, 0);
        RemoveChar(hdc, lpInfo);
        return TRUE;
    case 9:
        for (int k = 0; k < 5; ++k)
            if (!InsertChar(hdc, lpInfo, ' ')) return FALSE;
        return TRUE;
    case 13: return InsertNewLine(hdc, lpInfo, 1) != 0;
    default:
        if (rkeGetCharType(ch) != RKCH_PRINTABLE || ch == 0x7F) return TRUE;  // DEL is no character
        return InsertChar(hdc, lpInfo, ch) != 0;
    }
}

void char_typed(HWND hWnd, WPARAM code, LPARAM lParam) {
    show_caret(hWnd);
    BOOL ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
    if (code == VK_ESCAPE || dontAllowClicks || shutdown_korvel || (ctrl != alt)) return;
    HGLOBAL hInfo;
    LPEDITINFO lpInfo = LockEditState(hWnd, &hInfo);
    if (!lpInfo) return;
    SyncCurPos(lpInfo, SYNC_ALL);
    if (bEditWnd && lpInfo->MarkedBlock.nCount > 0 && code != 8 && !lpInfo->bReadOnly) {
        // Typing over a marking replaces it, in the marked range's style.
        EDITBLOCK style = lpInfo->MarkedBlock;
        RemoveMarkedBlock(hdc, lpInfo);
        lpInfo->MarkedBlock = style;
        lpInfo->MarkedBlock.nCount = 0;
        lpInfo->bInsertMode = 1;
        bModeToggled = TRUE;
        lpInfo->fNewBlock = 1;
        insert_block(lpInfo);
        recreate_caret(hWnd, lpInfo);
    } else if (bEditWnd && lpInfo->MarkedBlock.nCount > 0 && code == 8) {
        RemoveMarkedBlock(hdc, lpInfo);
        lpInfo->MarkedBlock.nCount = 0;
        code = 0;
    }
    if (bEditWnd && !lpInfo->bReadOnly && code) {
        int repeat = std::max(1, int(LOWORD(lParam)));
        for (int k = 0; k < repeat; ++k)
            if (!type_one(lpInfo, BYTE(code))) {
                MessageBeep(0);  // the text is full: the character is refused
                break;
            }
    }
    CompareAndUnlockEditState(hWnd, lpInfo, hInfo);
    recreate_caret(hWnd, lpInfo);
    show_caret(hWnd);
}

// ---- Mouse -----------------------------------------------------------------------------

POINT text_point(LPARAM lParam) {
    return POINT{int16_t(LOWORD(lParam) + viewRect.left), int16_t(HIWORD(lParam) + viewRect.top)};
}

void mouse_down(HWND hWnd, LPARAM lParam) {
    if (shutdown_korvel || dontAllowClicks) return;
    SetFocus(hWnd);
    HGLOBAL hInfo;
    LPEDITINFO lpInfo = LockEditState(hWnd, &hInfo);
    if (!lpInfo) return;
    POINT pt = text_point(lParam);
    if (lpInfo->MarkedBlock.nCount > 0 || lpInfo->hrgnMarked) {
        InvertBlock(hdc, lpInfo, pt, pt, &viewRect);
        lpInfo->MarkedBlock.nCount = 0;
    }
    if (!fBlocking && pt.y < lpInfo->rEdit.bottom) {
        hide_caret(hWnd);
        fBlocking = bEditWnd;
        notify(EDITNOTIFY_MARK_BEGIN);
        lpInfo->CurPos.x = int16_t(pt.x);
        lpInfo->CurPos.y = int16_t(pt.y);
        MoveCaretTo_xy(hdc, lpInfo);
        ptBeg = ptEnd = pt;
        lpInfo->fNewBlock = 0;
        insert_block(lpInfo);
        notify_style();
    }
    place_caret(hWnd, lpInfo);
    div_GlobalUnlock(hInfo);
    release_dc(hWnd);
    if (!fBlocking) {
        recreate_caret(hWnd, lpInfo);
        show_caret(hWnd);
    }
}

void scroll_to(HWND hWnd, int bar, int position);

void MouseScrolling(HWND hWnd, const EDITINFO* lpInfo, POINT client) {
    int viewW = viewRect.right - viewRect.left;
    if (client.x >= crClient.right)
        scroll_to(hWnd, SB_HORZ, std::min<int>(lpInfo->nHscrollMax, viewRect.left + viewW / 4));
    else if (client.x < 0)
        scroll_to(hWnd, SB_HORZ, std::max<int>(0, viewRect.left - viewW / 4));
    if (client.y >= crClient.bottom)
        scroll_to(hWnd, SB_VERT, std::min<int>(lpInfo->nVscrollMax, lpInfo->nVscrollPos + top_line_height(lpInfo)));
    else if (client.y < 0)
        scroll_to(hWnd, SB_VERT, std::max<int>(0, lpInfo->nVscrollPos + client.y));
}

void mouse_move(HWND hWnd, LPARAM lParam) {
    POINT client = {int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
    bool inside = client.x >= 0 && client.y >= 0 && client.x < crClient.right && client.y < crClient.bottom;
    if (!fCapturing) {
        SetCapture(hWnd);
        fCapturing = TRUE;
    }
    SetCursor(LoadCursor(0, inside ? IDC_IBEAM : IDC_ARROW));
    if (!inside && !fBlocking) {
        ReleaseCapture();
        fCapturing = FALSE;
        return;
    }
    if (!fBlocking) return;
    HGLOBAL hInfo;
    LPEDITINFO lpInfo = LockEditState(hWnd, &hInfo);
    if (!lpInfo) return;
    if (!inside) MouseScrolling(hWnd, lpInfo, client);
    ptEnd = text_point(lParam);
    InvertBlock(hdc, lpInfo, ptBeg, ptEnd, &viewRect);
    notify(EDITNOTIFY_MARK_BEGIN);
    div_GlobalUnlock(hInfo);
    release_dc(hWnd);
}

void mouse_up(HWND hWnd, LPARAM lParam) {
    if (fCapturing) {
        ReleaseCapture();
        fCapturing = FALSE;
    }
    if (!fBlocking) return;
    fBlocking = FALSE;
    HGLOBAL hInfo;
    LPEDITINFO lpInfo = LockEditState(hWnd, &hInfo);
    if (!lpInfo) return;
    lpInfo->fNewBlock = 0;
    notify(EDITNOTIFY_MARK_END);
    ptEnd = text_point(lParam);
    InvertBlock(hdc, lpInfo, ptBeg, ptEnd, &viewRect);
    lpInfo->CurPos.x = int16_t(ptEnd.x);
    lpInfo->CurPos.y = int16_t(ptEnd.y);
    MoveCaretTo_xy(hdc, lpInfo);
    bool nothing = lpInfo->MarkedBlock.nCount == 0;
    if (nothing) {
        notify_style();
        insert_block(lpInfo);
    }
    place_caret(hWnd, lpInfo);
    div_GlobalUnlock(hInfo);
    release_dc(hWnd);
    if (nothing) {
        recreate_caret(hWnd, lpInfo);
        show_caret(hWnd);
    }
}

// ---- Scrolling ---------------------------------------------------------------------------

void scroll_to(HWND hWnd, int bar, int position) {
    PostMessage(hWnd, bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(position, 0));
}

void h_scroll(HWND hWnd, WPARAM code, LPARAM lParam) {
    HGLOBAL hInfo = rkeGetEditInfo(hWnd);
    auto* lpInfo = hInfo ? static_cast<LPEDITINFO>(div_GlobalLock(hInfo)) : nullptr;
    if (!lpInfo) return;
    int step = 0;
    switch (code) {
    case SB_LINELEFT: step = -crClient.right / 50; break;
    case SB_LINERIGHT: step = crClient.right / 50; break;
    case SB_PAGELEFT: step = -crClient.right / 4; break;
    case SB_PAGERIGHT: step = crClient.right / 4; break;
    case SB_THUMBPOSITION: step = int16_t(LOWORD(lParam)) - lpInfo->nHscrollPos; break;
    default: break;
    }
    step = std::clamp(lpInfo->nHscrollPos + step, 0, int(lpInfo->nHscrollMax)) - lpInfo->nHscrollPos;
    if (step != 0) {
        lpInfo->nHscrollPos = int16_t(lpInfo->nHscrollPos + step);
        compute_view(lpInfo);
        ScrollWindow(hWnd, -step, 0, nullptr, nullptr);
        SetScrollPos(hWnd, SB_HORZ, lpInfo->nHscrollPos, TRUE);
        if (fInFocus) set_caret_pos(lpInfo);  // the caret moves with the text
        UpdateWindow(hWnd);
    }
    div_GlobalUnlock(hInfo);
}

void v_scroll(HWND hWnd, WPARAM code, LPARAM lParam) {
    HGLOBAL hInfo = rkeGetEditInfo(hWnd);
    auto* lpInfo = hInfo ? static_cast<LPEDITINFO>(div_GlobalLock(hInfo)) : nullptr;
    if (!lpInfo) return;
    EDITLINE top;
    int16_t k = FindLineFromY(lpInfo, lpInfo->nVscrollPos, &top);
    EDITLINE above{};
    int up = -1;
    if (k > 0 && line_at(lpInfo, int16_t(k - 1), &above)) up = -line_height(above);
    int step = 0;
    switch (code) {
    case SB_LINEUP: step = up; break;
    case SB_LINEDOWN: step = line_height(top); break;
    case SB_PAGEUP: step = std::min<int>(up, -crClient.bottom); break;
    case SB_PAGEDOWN: step = std::max<int>(line_height(top), crClient.bottom); break;
    case SB_THUMBPOSITION: step = int16_t(LOWORD(lParam)) - lpInfo->nVscrollPos; break;
    case SB_TOP: step = -lpInfo->nVscrollPos; break;
    case SB_BOTTOM: step = lpInfo->nVscrollMax - lpInfo->nVscrollPos; break;
    default: break;
    }
    int target = std::clamp(lpInfo->nVscrollPos + step, 0, int(lpInfo->nVscrollMax));
    // Positions are line tops, except the maximum.
    EDITLINE snapped;
    int16_t line = FindLineFromY(lpInfo, int16_t(target), &snapped);
    int snappedTop = line >= lpInfo->nLines ? lpInfo->nVscrollMax : line_top(lpInfo, line);
    if (target != lpInfo->nVscrollMax) {
        target = snappedTop;
        if (target == lpInfo->nVscrollPos && step > 0) target = lpInfo->nVscrollMax;
    }
    int diff = target - lpInfo->nVscrollPos;
    if (diff != 0) {
        lpInfo->nVscrollPos = int16_t(target);
        compute_view(lpInfo);
        ScrollWindow(hWnd, 0, -diff, nullptr, nullptr);
        SetScrollPos(hWnd, SB_VERT, lpInfo->nVscrollPos, TRUE);
        UpdateWindow(hWnd);
    }
    div_GlobalUnlock(hInfo);
}

// ---- Commands -------------------------------------------------------------------------------

void attach(HWND hWnd, HGLOBAL hInfo) {
    SetProp(hWnd, szRkEditDataProp, hInfo);
    auto* lpInfo = static_cast<LPEDITINFO>(div_GlobalLock(hInfo));
    if (lpInfo) {
        SetScrollingInfo(hWnd, lpInfo);
        lpInfo->MarkedBlock.nCount = 0;
        div_GlobalUnlock(hInfo);
    }
    InvalidateRect(hWnd, nullptr, TRUE);
}

void delete_cache(LPEDITINFO lpInfo) {
    if (lpInfo->hbmpScrn) DeleteObject(lpInfo->hbmpScrn);
    lpInfo->hbmpScrn = 0;
}

void set_rect(HWND hWnd, LPEDITINFO lpInfo, const RECT& r) {
    lpInfo->rEdit = r;
    SetScrollingInfo(hWnd, lpInfo);
    ReformatAllText(hdc, lpInfo);
    delete_cache(lpInfo);
    DrawDirtyLines(hdc, lpInfo, &viewRect);
}

void set_style(HWND hWnd, LPEDITINFO lpInfo, const MSG_SET_BLOCK* msg) {
    if (lpInfo->bReadOnly) {
        lpInfo->MarkedBlock = lpInfo->CurBlock;
    }
    SetBlock(hdc, lpInfo, &msg->eb, msg->fChanges);
    if (lpInfo->MarkedBlock.nCount > 0) {
        if (lpInfo->bReadOnly) lpInfo->MarkedBlock.nCount = 0;
        if (DrawDirtyLines(hdc, lpInfo, &viewRect)) {
            notify(EDITNOTIFY_CHANGED);
            if (IsWindowVisible(hWnd)) SetFocus(hWnd);
        }
    } else {
        MakeBlockChange(&curEditBlock, &msg->eb, msg->fChanges);
        if (serverWnd && IsWindowVisible(hWnd)) {
            SetFocus(hWnd);
            if (bIsNewSizeBaby) {
                MakeBlockChange(&curEditBlock, &msg->eb, msg->fChanges);
                bIsNewSizeBaby = FALSE;
            }
        }
        lpInfo->fNewBlock = 1;
        if (lpInfo->nCount <= 1) {
            // An empty text takes the style at once (it has nothing to mark).
            insert_block(lpInfo);
            lpInfo->fNewBlock = 0;
        }
    }
    recreate_caret(hWnd, lpInfo);
}

void align(HWND hWnd, LPEDITINFO lpInfo, uint16_t how) {
    lpInfo->align = how;
    JustifyLines(lpInfo);
    if (DrawDirtyLines(hdc, lpInfo, &viewRect)) notify(EDITNOTIFY_CHANGED);
    SetFocus(hWnd);
}

void deactivate(HWND hWnd, LPEDITINFO lpInfo) {
    lpInfo->fNewBlock = 0;
    if (lpInfo->MarkedBlock.nCount > 0 || lpInfo->hrgnMarked) {
        InvertShiftBlock(hdc, lpInfo, lpInfo->CurPos, &viewRect);
        insert_block(lpInfo);
        lpInfo->MarkedBlock.nCount = 0;
    }
    hide_caret(hWnd);
    DestroyCaret();
    fInFocus = FALSE;
    lpInfo->CurPos.i = 0;
    MoveCaretTo_i(hdc, lpInfo);
    GetInsertBlock(lpInfo, &curEditBlock);
}

// Commands that act without an attached state.
bool command_without_state(HWND hWnd, WPARAM cmd, LPARAM lParam) {
    switch (cmd) {
    case EDITCMD_SET_INFO:
        // Only a whole edit state is attached: a smaller block would be read past its end.
        if (LOWORD(lParam) && GlobalSize(HGLOBAL(LOWORD(lParam))) >= EDITINFO_SIZE) attach(hWnd, HGLOBAL(LOWORD(lParam)));
        return true;
    case EDITCMD_NEW_INFO: {
        HDC dc = GetDC(hWnd);
        HGLOBAL hInfo = 0;
        if (!CreateEditInfo(dc, &hInfo) && hInfo) {
            div_GlobalFree(hInfo);
            hInfo = 0;
        }
        ReleaseDC(hWnd, dc);
        if (hInfo) attach(hWnd, hInfo);
        if (auto* out = static_cast<HGLOBAL*>(platform_lparam_to_pointer(lParam))) *out = hInfo;
        return true;
    }
    case EDITCMD_DETACH: RemoveProp(hWnd, szRkEditDataProp); return true;
    case EDITCMD_SET_SERVER: serverWnd = HWND(LOWORD(lParam)); return true;
    default: return false;
    }
}

void command(HWND hWnd, WPARAM cmd, LPARAM lParam) {
    if (command_without_state(hWnd, cmd, lParam)) return;
    HGLOBAL hInfo;
    LPEDITINFO lpInfo = LockEditState(hWnd, &hInfo);
    if (!lpInfo) return;
    void* arg = platform_lparam_to_pointer(lParam);
    switch (cmd) {
    case EDITCMD_DRAW_DIRTY: DrawDirtyLines(hdc, lpInfo, &viewRect); break;
    case EDITCMD_SET_STYLE:
        if (arg) set_style(hWnd, lpInfo, static_cast<const MSG_SET_BLOCK*>(arg));
        break;
    case EDITCMD_GET_STYLE:
        if (arg)
            *static_cast<EDITBLOCK*>(arg) =
                (lpInfo->MarkedBlock.nCount > 0 || lpInfo->fNewBlock) ? lpInfo->MarkedBlock : lpInfo->CurBlock;
        break;
    case EDITCMD_SET_RECT:
        if (arg) set_rect(hWnd, lpInfo, *static_cast<const RECT*>(arg));
        break;
    case EDITCMD_ALIGN_LEFT: align(hWnd, lpInfo, RKE_ALIGN_LEFT); break;
    case EDITCMD_ALIGN_CENTER: align(hWnd, lpInfo, RKE_ALIGN_CENTER); break;
    case EDITCMD_ALIGN_RIGHT: align(hWnd, lpInfo, RKE_ALIGN_RIGHT); break;
    case EDITCMD_GET_INFO:
        if (arg) *static_cast<HGLOBAL*>(arg) = hInfo;
        break;
    case EDITCMD_COPY_INFO:
        if (arg) {
            HGLOBAL copy = div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, EDITINFO_SIZE, "RkEditWndProc");
            if (void* p = copy ? div_GlobalLock(copy) : nullptr) {
                std::memcpy(p, lpInfo, EDITINFO_SIZE);
                div_GlobalUnlock(copy);
            }
            *static_cast<HGLOBAL*>(arg) = copy;
        }
        break;
    case EDITCMD_SET_RECT_INCHES:
        if (arg) {
            const auto* d = static_cast<const tagDOUBLERECT*>(arg);
            int px = GetDeviceCaps(hdc, LOGPIXELSX), py = GetDeviceCaps(hdc, LOGPIXELSY);
            int l = int(d->left * px), t = int(d->top * py), r = int(d->right * px), b = int(d->bottom * py);
            set_rect(hWnd, lpInfo, RECT{0, 0, int16_t(r - l), int16_t(b - t)});
        }
        break;
    case EDITCMD_FREE_INFO:
        div_GlobalUnlock(hInfo);
        FreeEditInfo(hInfo);
        if (div_GlobalFree(hInfo) != 0) korvelErr(hWnd, p1Instance, 48, 222, "RkEditWndProc");
        RemoveProp(hWnd, szRkEditDataProp);
        release_dc(hWnd);
        return;
    case EDITCMD_DEACTIVATE: deactivate(hWnd, lpInfo); break;
    case EDITCMD_SET_EMPTY_STYLE:
        if (arg && lpInfo->nCount <= 1) {
            const auto* eb = static_cast<const EDITBLOCK*>(arg);
            SetBlockFont(hdc, lpInfo, eb, int16_t(lpInfo->nBlocks - 1));
            curEditBlock.Color = eb->Color;
            curEditBlock.lf = eb->lf;
            curEditBlock.BaseHi = eb->BaseHi;
            curEditBlock.BelowBase = eb->BelowBase;
            curEditBlock.PointSize = eb->PointSize;
            recreate_caret(hWnd, lpInfo);
        }
        break;
    case EDITCMD_RESIZE:
        SetScrollingInfo(hWnd, lpInfo);
        delete_cache(lpInfo);
        break;
    default: break;
    }
    compute_view(lpInfo);
    place_caret(hWnd, lpInfo);
    div_GlobalUnlock(hInfo);
    release_dc(hWnd);
    if (fInFocus) show_caret(hWnd);
}

void paint(HWND hWnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hWnd, &ps);
    dontAllowClicks = TRUE;
    HPALETTE oldPal = controlPalette ? SelectPalette(dc, controlPalette, FALSE) : 0;
    if (controlPalette) RealizePalette(dc);
    RECT client;
    GetClientRect(hWnd, &client);
    FillRect(dc, &client, HBRUSH(GetStockObject(WHITE_BRUSH)));
    HGLOBAL hInfo = rkeGetEditInfo(hWnd);
    if (auto* lpInfo = hInfo ? static_cast<LPEDITINFO>(div_GlobalLock(hInfo)) : nullptr) {
        compute_view(lpInfo);
        rkeDrawBuf(dc, lpInfo, &viewRect);
        if (fInFocus) set_caret_pos(lpInfo);
        div_GlobalUnlock(hInfo);
    }
    if (oldPal) SelectPalette(dc, oldPal, FALSE);
    EndPaint(hWnd, &ps);
    dontAllowClicks = FALSE;
}

void set_focus(HWND hWnd) {
    fCapturing = fBlocking = fShiftDown = FALSE;
    fInFocus = TRUE;
    HGLOBAL hInfo = rkeGetEditInfo(hWnd);
    auto* lpInfo = hInfo ? static_cast<LPEDITINFO>(div_GlobalLock(hInfo)) : nullptr;
    if (!lpInfo) return;
    GetClientRect(hWnd, &crClient);
    compute_view(lpInfo);
    insert_block(lpInfo);
    if (lpInfo->MarkedBlock.nCount == 0) {
        CreateCaret(hWnd, 0, 0, std::max(1, curEditBlock.BaseHi + curEditBlock.BelowBase));
        place_caret(hWnd, lpInfo);
        ShowCaret(hWnd);
        fCaret = TRUE;
    }
    div_GlobalUnlock(hInfo);
}

}  // namespace

HGLOBAL rkeGetEditInfo(HWND hWnd) { return HGLOBAL(GetProp(hWnd, szRkEditDataProp)); }

BOOL rkeInitEditClass(HINSTANCE hInstance) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = RkEditWndProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(0, IDI_APPLICATION);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = "RkEditMenu";
    wc.lpszClassName = RKEDIT_CLASS;
    return RegisterClass(&wc) != 0;
}

LRESULT RkEditWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: command(hWnd, wParam, lParam); return 0;
    case WM_DESTROY: RemoveProp(hWnd, szRkEditDataProp); return 0;
    case WM_SIZE: {
        HGLOBAL hInfo = rkeGetEditInfo(hWnd);
        GetClientRect(hWnd, &crClient);
        if (auto* lpInfo = hInfo ? static_cast<LPEDITINFO>(div_GlobalLock(hInfo)) : nullptr) {
            SetScrollingInfo(hWnd, lpInfo);
            div_GlobalUnlock(hInfo);
        }
        return 0;
    }
    case WM_SETFOCUS: set_focus(hWnd); return 0;
    case WM_KILLFOCUS:
        hide_caret(hWnd);
        DestroyCaret();
        fInFocus = FALSE;
        return 0;
    case WM_PAINT: paint(hWnd); return 0;
    case WM_ERASEBKGND:
        if (controlPalette) {
            SelectPalette(HDC(wParam), controlPalette, FALSE);
            RealizePalette(HDC(wParam));
        }
        return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_SHOWWINDOW:
        if (wParam) dontAllowClicks = TRUE;
        return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_CLOSE: return 0;
    case WM_KEYDOWN: key_down(hWnd, wParam); return 0;
    case WM_KEYUP: key_up(hWnd, wParam); return 0;
    case WM_CHAR: char_typed(hWnd, wParam, lParam); return 0;
    case WM_HSCROLL: h_scroll(hWnd, wParam, lParam); return 0;
    case WM_VSCROLL: v_scroll(hWnd, wParam, lParam); return 0;
    case WM_MOUSEMOVE: mouse_move(hWnd, lParam); return 0;
    case WM_LBUTTONDOWN: mouse_down(hWnd, lParam); return 0;
    case WM_LBUTTONUP: mouse_up(hWnd, lParam); return 0;
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}
