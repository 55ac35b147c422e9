// Line layout: breaks each paragraph into lines that fit the text rectangle,
// keeping the soft breaks (CR CR LF) in the buffer, measures every line with the
// real font of each run, places lines horizontally by the alignment and
// vertically below one another, and keeps a tracked position (the caret) in step.
#include <algorithm>

#include "memory/mem.h"
#include "memory/rkmem.h"
#include "text/rkchar.h"
#include "text/rkeinfo.h"
#include "text/rkfont.h"

namespace {

constexpr int kEolParagraph = 1;  // the line ended at a paragraph end (CR LF)
constexpr int kEolSoft = 2;       // the line ended at a soft break
constexpr int kSoftBreakBytes = 3;
constexpr int kParagraphEndBytes = 2;
constexpr int kNoWord = -1;

int16_t line_left(const EDITINFO& info) { return int16_t(info.rEdit.left + info.ltMgn + RKE_LEFT_INSET); }
int16_t line_right(const EDITINFO& info) { return int16_t(info.rEdit.right - info.rtMgn - RKE_RIGHT_INSET); }
int16_t line_height(const EDITLINE& line) { return int16_t(line.BaseHi + line.BelowBase); }

void start_line(EDITLINE& line, const RKFONTWALK& fonts) {
    line.nCount = 0;
    line.BaseHi = fonts.BaseHi;
    line.BelowBase = fonts.BelowBase;
    line.Wid = 0;
    line.JustWid = 0;
}

// One paragraph being laid out on a working copy of the state.
struct ParaLayout {
    HDC hdc;
    EDITINFO w;
    EDITPOS tracked;
    RKFONTWALK fonts;
    BYTE ch = 0;
    int16_t type = RKCH_END;
    int16_t width = 0;
    ABC abc = {0, 0, 0};
    ABC lastABC = {0, 0, 0};  // of the last printable byte kept on the line (not a removed break)
    int wordStart = kNoWord;
    EDITLINE savedLine = {};
    bool spaceSeen = false;
    int crCount = 0;
    int eolType = kEolSoft;
    bool caretOnLine = false;
    bool done = false;
    bool keptParagraphEnd = false;

    EDITLINE& line() { return w.CurLine; }
    int16_t index() const { return w.CurPos.i; }

    void measure() {
        ch = rkeByteAt(&w, index());
        type = rkeGetCharType(ch);
        width = rkeGetCharWidth(hdc, ch, &abc);
    }

    // Follows the run of the walk index, switching fonts at run changes (not for
    // the final NUL of a text that is not empty, which keeps the line's font).
    void follow_block() {
        if (!rkeFollowBlock(&w, TRUE)) return;
        BYTE next = rkeByteAt(&w, index());
        bool finalNul = rkeGetCharType(next) == RKCH_END && w.nCount > 1;
        if (!finalNul) rkeFontWalkSwitch(&fonts, &w);
    }

    // A printable byte fits when the line still has room for it; the first byte
    // of a line always fits, and line-end bytes never break a line.
    bool fits() const {
        if (type != RKCH_PRINTABLE || w.CurLine.nCount == 0) return true;
        return line_left(w) + w.CurLine.Wid + width <= line_right(w);
    }

    void remove_line_end_byte() {
        if (index() < tracked.i) tracked.i--;
        AdjustMarkedBlock(&w, SCP_REMOVING);
        w.CurBlock.nCount--;
        RemoveFromBuffer(&w, index());
    }

    // A paragraph end (CR LF) stays where it is: taking it out and putting it back
    // would move it between runs and would empty a marking that holds only it.
    void keep_paragraph_end() {
        if (tracked.i == index() + 1) {
            tracked.y = line().firstPos.y;
            tracked.x = line().Wid;
            caretOnLine = true;
        }
        line().nCount = int16_t(line().nCount + kParagraphEndBytes);
        w.CurPos.i = int16_t(w.CurPos.i + kParagraphEndBytes);
        done = true;
        eolType = kEolParagraph;
        keptParagraphEnd = true;
    }

    void note_printable() {
        if (ch == ' ') {
            spaceSeen = true;
        } else if (spaceSeen) {
            wordStart = index();
            savedLine = line();
            spaceSeen = false;
        }
        line().BaseHi = std::max(line().BaseHi, fonts.BaseHi);
        line().BelowBase = std::max(line().BelowBase, fonts.BelowBase);
    }

    void take_byte() {
        switch (type) {
        case RKCH_PRINTABLE:
            line().Wid = int16_t(line().Wid + width);
            line().JustWid = int16_t(line().JustWid + lastABC.abcC + width - abc.abcC);
            lastABC = abc;
            line().nCount++;
            w.CurPos.i++;
            crCount = 0;
            break;
        case RKCH_CR:
            if (crCount == 0 && rkeByteAt(&w, int16_t(index() + 1)) == RKCH_LF_BYTE) {
                keep_paragraph_end();
                break;
            }
            crCount++;
            remove_line_end_byte();
            break;
        case RKCH_LF:
            remove_line_end_byte();
            if (crCount == 1) {
                done = true;
                eolType = kEolParagraph;
            }
            // The LF closes its mark: the CRs of a soft break must not count
            // towards the paragraph end that may follow it.
            crCount = 0;
            break;
        case RKCH_END:
            line().nCount++;
            done = true;
            break;
        default:  // bytes that are never stored: kept on the line, never measured
            line().nCount++;
            w.CurPos.i++;
            break;
        }
    }

    // Step 2: takes bytes onto the line until one does not fit or the paragraph ends.
    void fill_line() {
        for (;;) {
            if (!fits()) return;
            if (type == RKCH_PRINTABLE) note_printable();
            if (index() == tracked.i) {
                tracked.y = line().firstPos.y;
                tracked.x = line().Wid;
                caretOnLine = true;
            }
            take_byte();
            if (index() >= w.nCount) done = true;
            if (done) return;
            follow_block();
            measure();
        }
    }

    // Step 3 for a printable byte that did not fit: the line breaks before the
    // word it belongs to, or before the byte itself.
    void back_to_word_start() {
        if (wordStart <= 0 || ch == ' ') return;
        w.CurPos.i = int16_t(wordStart);
        line() = savedLine;
        if (tracked.i >= wordStart) caretOnLine = false;
        wordStart = kNoWord;
        follow_block();
        lastABC = {0, 0, 0};
        measure();
    }

    int line_end_bytes() {
        if (type == RKCH_PRINTABLE && !done) {
            back_to_word_start();
            return kSoftBreakBytes;
        }
        if (keptParagraphEnd || (done && type == RKCH_END)) return 0;
        int inc = eolType == kEolParagraph ? kParagraphEndBytes : kSoftBreakBytes;
        if (eolType == kEolSoft && crCount != 2) {
            eolType = kEolParagraph;
            inc = kParagraphEndBytes;
            done = true;
        }
        return inc;
    }

    // Step 4: stores the line-end mark at the walk index.
    void insert_line_end(int inc) {
        for (int k = 0; k < inc; ++k) {
            BYTE mark = k == inc - 1 ? RKCH_LF_BYTE : RKCH_CR_BYTE;
            if (!InsertIntoBuffer(&w, index(), mark, TRUE)) return;
            line().nCount++;
            rkeCountInsertedInBlock(&w, TRUE);
            AdjustMarkedBlock(&w, SCP_INSERTED);
            bool moves = inc == kParagraphEndBytes ? tracked.i > index() : tracked.i >= index();
            if (moves) tracked.i++;
            w.CurPos.i++;
        }
    }

    // Step 5: justifies and stores the finished line.
    void store_line() {
        rkeSetBlock(w.hBlocks, w.CurBlock.blockNumber, &w.CurBlock);
        JustifyLine(&w, &line());
        if (caretOnLine) {
            tracked.x = int16_t(tracked.x + line().firstPos.x);
            caretOnLine = false;
        }
        line().bDirty = 1;
        if (!rkeInsertLine(&w.hLines, line().lineNumber, &line())) {
            done = true;
            return;
        }
        w.nLines++;
        w.CurPara.nLines++;
    }

    // Step 6: the next line of the paragraph starts at the walk index.
    void next_line() {
        EDITLINE& l = line();
        l.firstPos.i = index();
        l.firstPos.y = int16_t(l.firstPos.y + line_height(l));
        l.lineNumber++;
        start_line(l, fonts);
        lastABC = {0, 0, 0};
        spaceSeen = false;
        wordStart = kNoWord;
        crCount = 0;
    }

    void run() {
        while (!done) {
            fill_line();
            insert_line_end(line_end_bytes());
            store_line();
            if (!done) next_line();
        }
    }
};

int16_t remove_lines(LPEDITINFO lpInfo, int16_t first, int count) {
    for (int k = 0; k < count; ++k) {
        if (!rkmemRemoveElement(lpInfo->hLines, first, EDITLINE_SIZE)) return 0;
        lpInfo->nLines--;
    }
    return 1;
}

void free_array(HGLOBAL* ph) {
    if (*ph) div_GlobalFree(*ph);
    *ph = 0;
}

// Sum of the widths of the bytes from the current line's start up to `index`.
int16_t width_up_to(HDC hdc, LPEDITINFO lpInfo, int16_t index) {
    EDITINFO w = *lpInfo;
    w.CurPos.i = w.CurLine.firstPos.i;
    if (SyncCurPos(&w, SYNC_BLOCK) != SYNC_OK) return 0;
    RKFONTWALK fonts;
    rkeFontWalkBegin(&fonts, hdc, &w);
    int16_t x = 0;
    for (; w.CurPos.i < index; w.CurPos.i++) {
        if (rkeFollowBlock(&w, FALSE)) rkeFontWalkSwitch(&fonts, &w);
        BYTE ch = rkeByteAt(&w, w.CurPos.i);
        if (rkeGetCharType(ch) == RKCH_PRINTABLE) x = int16_t(x + rkeGetCharWidth(hdc, ch, nullptr));
    }
    rkeFontWalkEnd(&fonts);
    return x;
}

}  // namespace

int16_t rkeLineWidth(const EDITINFO* lpInfo) { return int16_t(line_right(*lpInfo) - line_left(*lpInfo)); }

int16_t CreateLinesInPara(HDC hdcWork, LPEDITINFO lpInfo, EDITPOS* currentPos) {
    ParaLayout layout{hdcWork, *lpInfo, *currentPos, {}};
    EDITINFO& w = layout.w;
    w.CurPos.i = w.CurLine.firstPos.i;
    SyncCurPos(&w, SYNC_BLOCK);
    rkeFontWalkBegin(&layout.fonts, hdcWork, &w);
    start_line(w.CurLine, layout.fonts);
    layout.measure();
    layout.run();
    *lpInfo = w;
    rkeSetPara(lpInfo->hParas, lpInfo->CurPara.paraNumber, &lpInfo->CurPara);
    rkeSetBlock(lpInfo->hBlocks, lpInfo->CurBlock.blockNumber, &lpInfo->CurBlock);
    lpInfo->CurPos = layout.tracked;
    *currentPos = layout.tracked;
    // The copies stand on the paragraph's last line and run; walk from there.
    if (SyncCurPos(lpInfo, SYNC_FROM_HERE) != SYNC_OK) SyncCurPos(lpInfo, SYNC_ALL);
    rkeFontWalkEnd(&layout.fonts);
    return 1;
}

void JustifyLine(LPEDITINFO lpInfo, LPEDITLINE lpLine) {
    int16_t room = int16_t(rkeLineWidth(lpInfo) - lpLine->JustWid);
    int16_t shift = 0;
    if (lpInfo->align == RKE_ALIGN_RIGHT)
        shift = room;
    else if (lpInfo->align != RKE_ALIGN_LEFT)
        shift = int16_t(room / 2);
    int16_t x = int16_t(line_left(*lpInfo) + shift);
    if (lpLine->lineNumber == lpInfo->CurLine.lineNumber)
        lpInfo->CurPos.x = int16_t(lpInfo->CurPos.x + x - lpLine->firstPos.x);
    lpLine->firstPos.x = x;
}

void JustifyLines(LPEDITINFO lpInfo) {
    for (int16_t k = 0; k < lpInfo->nLines; ++k) {
        EDITLINE line;
        if (!rkeGetLine(lpInfo->hLines, k, &line)) return;
        line.lineNumber = k;
        JustifyLine(lpInfo, &line);
        line.bDirty = 1;
        rkeSetLine(lpInfo->hLines, k, &line);
        if (k == lpInfo->CurLine.lineNumber) {
            lpInfo->CurLine.firstPos.x = line.firstPos.x;
            lpInfo->CurLine.bDirty = 1;
        }
    }
}

int16_t SetLineDimensions(HDC hdc, LPEDITINFO lpInfo, int16_t fParms) {
    EDITINFO w = *lpInfo;
    if (!SyncToStartOfLine(&w, lpInfo->CurLine.lineNumber)) return 0;
    EDITLINE& line = w.CurLine;
    RKFONTWALK fonts;
    rkeFontWalkBegin(&fonts, hdc, &w);
    start_line(line, fonts);
    ABC lastABC = {0, 0, 0};  // of the last printable byte kept on the line (not a removed break)
    for (; w.CurPos.i < w.nCount; w.CurPos.i++) {
        if (rkeFollowBlock(&w, FALSE)) rkeFontWalkSwitch(&fonts, &w);
        BYTE ch = rkeByteAt(&w, w.CurPos.i);
        int16_t type = rkeGetCharType(ch);
        line.nCount++;
        if (type == RKCH_LF || type == RKCH_END) break;
        if (type == RKCH_PRINTABLE) {
            ABC abc;
            int16_t width = rkeGetCharWidth(hdc, ch, &abc);
            line.Wid = int16_t(line.Wid + width);
            line.JustWid = int16_t(line.JustWid + lastABC.abcC + width - abc.abcC);
            lastABC = abc;
        }
        line.BaseHi = std::max(line.BaseHi, fonts.BaseHi);
        line.BelowBase = std::max(line.BelowBase, fonts.BelowBase);
    }
    rkeFontWalkEnd(&fonts);
    lpInfo->CurLine = line;
    JustifyLine(lpInfo, &lpInfo->CurLine);
    if (fParms & LINEDIM_STORE) rkeSetLine(lpInfo->hLines, lpInfo->CurLine.lineNumber, &lpInfo->CurLine);
    return 1;
}

int16_t SetLineFirstPos(LPEDITINFO lpInfo, int16_t startRef, int16_t stopRef) {
    int16_t stop = stopRef == -1 ? int16_t(lpInfo->nLines - 1) : stopRef;
    int16_t y = 0;
    int16_t i = 0;
    if (startRef > 0) {
        EDITLINE previous;
        if (!rkeGetLine(lpInfo->hLines, startRef - 1, &previous)) return 0;
        y = int16_t(previous.firstPos.y + line_height(previous));
        i = int16_t(previous.firstPos.i + previous.nCount);
    }
    for (int16_t k = std::max<int16_t>(startRef, 0); k <= stop; ++k) {
        EDITLINE line;
        if (!rkeGetLine(lpInfo->hLines, k, &line)) return 0;
        line.firstPos.y = y;
        line.firstPos.i = i;
        rkeSetLine(lpInfo->hLines, k, &line);
        if (k == lpInfo->CurLine.lineNumber) {
            lpInfo->CurLine.firstPos.y = y;
            lpInfo->CurLine.firstPos.i = i;
        }
        y = int16_t(y + line_height(line));
        i = int16_t(i + line.nCount);
    }
    return 1;
}

void MarkLinesDirty(LPEDITINFO lpInfo, int16_t start, int16_t stopRef) {
    int16_t stop = stopRef == -1 ? int16_t(lpInfo->nLines - 1) : stopRef;
    for (int16_t k = std::max<int16_t>(start, 0); k <= stop; ++k) {
        EDITLINE line;
        if (!rkeGetLine(lpInfo->hLines, k, &line)) return;
        line.bDirty = 1;
        rkeSetLine(lpInfo->hLines, k, &line);
        if (k == lpInfo->CurLine.lineNumber) lpInfo->CurLine.bDirty = 1;
    }
}

int16_t RedoLinesInPara(HDC hdc, LPEDITINFO lpInfo) {
    int16_t first = lpInfo->CurLine.lineNumber;
    int count = lpInfo->CurPara.firstLine + lpInfo->CurPara.nLines - first;
    if (!remove_lines(lpInfo, first, count)) return 0;
    lpInfo->CurPara.nLines = int16_t(first - lpInfo->CurPara.firstLine);
    return CreateLinesInPara(hdc, lpInfo, &lpInfo->CurPos);
}

int16_t RedoAllLinesInPara(HDC hdc, LPEDITINFO lpInfo) {
    EDITPOS saved = lpInfo->CurPos;
    int16_t firstLine = lpInfo->CurPara.firstLine;
    if (firstLine == lpInfo->CurLine.lineNumber) {
        lpInfo->CurPos.i = lpInfo->CurLine.firstPos.i;
        SyncCurPos(lpInfo, SYNC_BLOCK);
    } else {
        // The paragraph starts where the lines before the current one began.
        int16_t start = lpInfo->CurLine.firstPos.i;
        for (int16_t k = firstLine; k < lpInfo->CurLine.lineNumber; ++k) {
            EDITLINE line;
            if (!rkeGetLine(lpInfo->hLines, k, &line)) return 0;
            start = int16_t(start - line.nCount);
        }
        lpInfo->CurPos.i = start;
        if (SyncCurPos(lpInfo, SYNC_ALL) != SYNC_OK) return 0;
    }
    if (!remove_lines(lpInfo, lpInfo->CurLine.lineNumber, lpInfo->CurPara.nLines)) return 0;
    lpInfo->CurPara.nLines = 0;
    return CreateLinesInPara(hdc, lpInfo, &saved);
}

int16_t ReformatAllText(HDC hdc, LPEDITINFO lpInfo) {
    SetBlockPositions(lpInfo);
    lpInfo->CurPos.i = 0;
    if (lpInfo->nParas > 0) SyncCurPos(lpInfo, SYNC_ALL);
    else LoadBlockInfo(lpInfo, 0);
    free_array(&lpInfo->hLines);
    free_array(&lpInfo->hParas);
    lpInfo->nLines = 0;
    lpInfo->nParas = 0;
    lpInfo->CurBlock.firstPos.i = 0;
    EDITPARA para = {0, 0, 0};
    lpInfo->CurLine.lineNumber = 0;
    lpInfo->CurLine.firstPos.i = 0;
    lpInfo->CurLine.firstPos.y = 0;
    while (lpInfo->CurPos.i < lpInfo->nCount) {
        if (!rkeInsertPara(&lpInfo->hParas, para.paraNumber, &para)) return 0;
        lpInfo->nParas++;
        lpInfo->CurPara = para;
        int16_t linesBefore = lpInfo->nLines;
        CreateLinesInPara(hdc, lpInfo, &lpInfo->CurPos);
        EDITLINE last;
        if (lpInfo->nLines == linesBefore || !rkeGetLine(lpInfo->hLines, lpInfo->nLines - 1, &last)) return 0;
        para = {lpInfo->nParas, lpInfo->nLines, 0};
        lpInfo->CurPos.i = int16_t(last.firstPos.i + last.nCount);
        if (lpInfo->CurPos.i < lpInfo->nCount) {
            SyncCurPos(lpInfo, SYNC_BLOCK);
            lpInfo->CurLine.lineNumber = lpInfo->nLines;
            lpInfo->CurLine.firstPos.i = lpInfo->CurPos.i;
            lpInfo->CurLine.firstPos.y = int16_t(last.firstPos.y + line_height(last));
        }
    }
    lpInfo->CurPos.i = 0;
    SyncCurPos(lpInfo, SYNC_ALL);
    lpInfo->CurPos = lpInfo->CurLine.firstPos;
    return 1;
}

int16_t GetParaHi(LPEDITINFO lpInfo, int16_t iPara) {
    if (iPara < 0 || iPara >= lpInfo->nParas) return 0;
    int16_t firstLine = 0;
    EDITPARA para;
    for (int16_t k = 0; k <= iPara; ++k) {
        if (!rkeGetPara(lpInfo->hParas, k, &para)) return 0;
        if (k < iPara) firstLine = int16_t(firstLine + para.nLines);
    }
    int16_t height = 0;
    for (int16_t k = 0; k < para.nLines; ++k) {
        EDITLINE line;
        if (!rkeGetLine(lpInfo->hLines, firstLine + k, &line)) return 0;
        height = int16_t(height + line_height(line));
    }
    return height;
}

int16_t FindEol(HDC hdc, LPEDITINFO lpInfo, int16_t* iEol, BYTE* pch, int16_t* pcval) {
    int16_t start = lpInfo->CurLine.firstPos.i;
    if (pch) *pch = 0;
    if (pcval) *pcval = 0;
    if (start < 0 || start > lpInfo->nCount) {
        *iEol = 0;
        return 0;
    }
    *iEol = start;
    int16_t crs = 0;
    bool printable = false;
    for (int16_t i = start; i < lpInfo->nCount; ++i) {
        int16_t type = rkeGetCharType(rkeByteAt(lpInfo, i));
        if (type == RKCH_LF || type == RKCH_END) break;
        if (type == RKCH_PRINTABLE) {
            *iEol = i;
            printable = true;
        }
        if (type == RKCH_CR) crs++;
    }
    if ((pch || pcval) && printable) {
        EDITINFO w = *lpInfo;
        w.CurPos.i = *iEol;
        SyncCurPos(&w, SYNC_BLOCK);
        BYTE ch = rkeByteAt(&w, *iEol);
        if (pch) *pch = ch;
        RKFONTWALK fonts;
        rkeFontWalkBegin(&fonts, hdc, &w);
        ABC abc;
        rkeGetCharWidth(hdc, ch, &abc);
        rkeFontWalkEnd(&fonts);
        if (pcval) *pcval = abc.abcC;
    }
    return crs;
}

int16_t FindLineFromY(LPEDITINFO lpInfo, int16_t y, LPEDITLINE lpLineBuf) {
    EDITLINE line;
    if (!rkeGetLine(lpInfo->hLines, 0, &line)) return 0;
    int16_t top = 0;
    for (int16_t k = 0;; ++k) {
        int16_t bottom = int16_t(top + line_height(line));
        line.lineNumber = k;
        *lpLineBuf = line;
        if (bottom > y) return k;
        if (k + 1 >= lpInfo->nLines || !rkeGetLine(lpInfo->hLines, k + 1, &line)) return lpInfo->nLines;
        top = bottom;
    }
}

int16_t GetBottomYOfNextLine(LPEDITINFO lpInfo) {
    const EDITLINE& current = lpInfo->CurLine;
    int16_t bottom = int16_t(current.firstPos.y + line_height(current));
    if (current.lineNumber >= lpInfo->nLines - 1) return bottom;
    EDITLINE next;
    if (!rkeGetLine(lpInfo->hLines, current.lineNumber + 1, &next)) return 0;
    return int16_t(bottom + line_height(next));
}

int16_t MoveCaretTo_i(HDC hdc, LPEDITINFO lpInfo) {
    int16_t index = lpInfo->CurPos.i;
    if (SyncCurPos(lpInfo, SYNC_ALL) != SYNC_OK) return 0;
    int16_t y = 0;
    for (int16_t k = 0; k < lpInfo->CurLine.lineNumber; ++k) {
        EDITLINE line;
        if (!rkeGetLine(lpInfo->hLines, k, &line)) return 0;
        y = int16_t(y + line_height(line));
    }
    lpInfo->CurPos.y = y;
    lpInfo->CurPos.x = int16_t(lpInfo->CurLine.firstPos.x + width_up_to(hdc, lpInfo, index));
    return 1;
}
