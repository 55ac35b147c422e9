// The records of an edit state in their stored form, and their element arrays.
// Lines and paragraphs live only in memory and sit in their arrays as they are;
// style runs are stored in project files, so their array holds the stored form,
// written and read field by field.
#include <cstring>

#include "byteorder.h"
#include "memory/rkmem.h"
#include "text/rkeinfo.h"

namespace {

// Sequential little-endian writer over one record.
class FieldWriter {
public:
    explicit FieldWriter(uint8_t* out) : p_(out) {}
    void i16(int16_t v) { byteorder::put_i16(take(2), v); }
    void u16(uint16_t v) { byteorder::put_u16(take(2), v); }
    void u32(uint32_t v) { byteorder::put_u32(take(4), v); }
    void u8(uint8_t v) { *take(1) = v; }
    void bytes(const void* src, size_t n) { std::memcpy(take(n), src, n); }
    size_t written() const { return written_; }

private:
    uint8_t* take(size_t n) {
        uint8_t* at = p_ + written_;
        written_ += n;
        return at;
    }
    uint8_t* p_;
    size_t written_ = 0;
};

// Sequential little-endian reader over one record the caller has bounded.
class FieldReader {
public:
    explicit FieldReader(const uint8_t* in) : p_(in) {}
    int16_t i16() { return byteorder::get_i16(take(2)); }
    uint16_t u16() { return byteorder::get_u16(take(2)); }
    uint32_t u32() { return byteorder::get_u32(take(4)); }
    uint8_t u8() { return *take(1); }
    void bytes(void* dst, size_t n) { std::memcpy(dst, take(n), n); }

private:
    const uint8_t* take(size_t n) {
        const uint8_t* at = p_ + read_;
        read_ += n;
        return at;
    }
    const uint8_t* p_;
    size_t read_ = 0;
};

void write_pos(FieldWriter& w, const EDITPOS& pos) {
    w.i16(pos.x);
    w.i16(pos.y);
    w.i16(pos.i);
}

EDITPOS read_pos(FieldReader& r) {
    EDITPOS pos;
    pos.x = r.i16();
    pos.y = r.i16();
    pos.i = r.i16();
    return pos;
}

void write_logfont(FieldWriter& w, const LOGFONT& lf) {
    w.i16(lf.lfHeight);
    w.i16(lf.lfWidth);
    w.i16(lf.lfEscapement);
    w.i16(lf.lfOrientation);
    w.i16(lf.lfWeight);
    w.u8(lf.lfItalic);
    w.u8(lf.lfUnderline);
    w.u8(lf.lfStrikeOut);
    w.u8(lf.lfCharSet);
    w.u8(lf.lfOutPrecision);
    w.u8(lf.lfClipPrecision);
    w.u8(lf.lfQuality);
    w.u8(lf.lfPitchAndFamily);
    w.bytes(lf.lfFaceName, LF_FACESIZE);
}

LOGFONT read_logfont(FieldReader& r) {
    LOGFONT lf;
    lf.lfHeight = r.i16();
    lf.lfWidth = r.i16();
    lf.lfEscapement = r.i16();
    lf.lfOrientation = r.i16();
    lf.lfWeight = r.i16();
    lf.lfItalic = r.u8();
    lf.lfUnderline = r.u8();
    lf.lfStrikeOut = r.u8();
    lf.lfCharSet = r.u8();
    lf.lfOutPrecision = r.u8();
    lf.lfClipPrecision = r.u8();
    lf.lfQuality = r.u8();
    lf.lfPitchAndFamily = r.u8();
    r.bytes(lf.lfFaceName, LF_FACESIZE);
    lf.lfFaceName[LF_FACESIZE - 1] = 0;  // a stored name may lack its terminator
    return lf;
}

void write_block(FieldWriter& w, const EDITBLOCK& b) {
    w.i16(b.blockNumber);
    write_pos(w, b.firstPos);
    w.u32(b.Color);
    write_logfont(w, b.lf);
    w.i16(b.BaseHi);
    w.i16(b.BelowBase);
    w.i16(b.PointSize);
    w.i16(b.nCount);
}

EDITBLOCK read_block(FieldReader& r) {
    EDITBLOCK b;
    b.blockNumber = r.i16();
    b.firstPos = read_pos(r);
    b.Color = r.u32();
    b.lf = read_logfont(r);
    b.BaseHi = r.i16();
    b.BelowBase = r.i16();
    b.PointSize = r.i16();
    b.nCount = r.i16();
    return b;
}

void write_line(FieldWriter& w, const EDITLINE& l) {
    w.i16(l.lineNumber);
    write_pos(w, l.firstPos);
    w.i16(l.BaseHi);
    w.i16(l.BelowBase);
    w.i16(l.Wid);
    w.i16(l.JustWid);
    w.i16(l.nCount);
    w.i16(l.bDirty);
}

EDITLINE read_line(FieldReader& r) {
    EDITLINE l;
    l.lineNumber = r.i16();
    l.firstPos = read_pos(r);
    l.BaseHi = r.i16();
    l.BelowBase = r.i16();
    l.Wid = r.i16();
    l.JustWid = r.i16();
    l.nCount = r.i16();
    l.bDirty = r.i16();
    return l;
}

void write_para(FieldWriter& w, const EDITPARA& p) {
    w.i16(p.paraNumber);
    w.i16(p.firstLine);
    w.i16(p.nLines);
}

EDITPARA read_para(FieldReader& r) {
    EDITPARA p;
    p.paraNumber = r.i16();
    p.firstLine = r.i16();
    p.nLines = r.i16();
    return p;
}

// Whether an array of records of `size` bytes can take `extra` more records.
bool array_has_room(HGLOBAL hArray, int size, int extra) {
    DWORD used = hArray ? rkmemSpaceUsed(hArray) : RKMEM_HEADER_SIZE;
    return used + DWORD(extra) * DWORD(size) <= RKMEM_MAX_BYTES;
}

}  // namespace

void rkePackBlock(const EDITBLOCK* lpBlock, uint8_t* out) {
    FieldWriter w(out);
    write_block(w, *lpBlock);
}

void rkeUnpackBlock(const uint8_t* in, EDITBLOCK* lpBlock) {
    FieldReader r(in);
    *lpBlock = read_block(r);
}

void rkePackEditInfo(const EDITINFO* lpInfo, uint8_t* out) {
    const EDITINFO& e = *lpInfo;
    FieldWriter w(out);
    w.i16(e.bReadOnly);
    w.i16(e.fSpecialDraw);
    write_pos(w, e.CurPos);
    write_line(w, e.CurLine);
    write_para(w, e.CurPara);
    write_block(w, e.CurBlock);
    w.i16(e.rEdit.left);
    w.i16(e.rEdit.top);
    w.i16(e.rEdit.right);
    w.i16(e.rEdit.bottom);
    w.i16(e.bOverFlow);
    w.i16(e.bInsertMode);
    w.i16(e.nHscrollMax);
    w.i16(e.nHscrollPos);
    w.i16(e.nVscrollMax);
    w.i16(e.nVscrollPos);
    w.i16(e.ltMgn);
    w.i16(e.rtMgn);
    w.u16(e.align);
    write_block(w, e.MarkedBlock);
    w.u16(e.hrgnMarked);
    w.i16(e.fNewBlock);
    w.u16(e.hbmpScrn);
    w.i16(e.nCount);
    w.u16(e.hBuffer);
    w.i16(e.nLines);
    w.u16(e.hLines);
    w.i16(e.nParas);
    w.u16(e.hParas);
    w.i16(e.nBlocks);
    w.u16(e.hBlocks);
}

void rkeUnpackEditInfo(const uint8_t* in, EDITINFO* lpInfo) {
    EDITINFO& e = *lpInfo;
    FieldReader r(in);
    e.bReadOnly = r.i16();
    e.fSpecialDraw = r.i16();
    e.CurPos = read_pos(r);
    e.CurLine = read_line(r);
    e.CurPara = read_para(r);
    e.CurBlock = read_block(r);
    e.rEdit.left = r.i16();
    e.rEdit.top = r.i16();
    e.rEdit.right = r.i16();
    e.rEdit.bottom = r.i16();
    e.bOverFlow = r.i16();
    e.bInsertMode = r.i16();
    e.nHscrollMax = r.i16();
    e.nHscrollPos = r.i16();
    e.nVscrollMax = r.i16();
    e.nVscrollPos = r.i16();
    e.ltMgn = r.i16();
    e.rtMgn = r.i16();
    e.align = r.u16();
    e.MarkedBlock = read_block(r);
    e.hrgnMarked = r.u16();
    e.fNewBlock = r.i16();
    e.hbmpScrn = r.u16();
    e.nCount = r.i16();
    e.hBuffer = r.u16();
    e.nLines = r.i16();
    e.hLines = r.u16();
    e.nParas = r.i16();
    e.hParas = r.u16();
    e.nBlocks = r.i16();
    e.hBlocks = r.u16();
}

BOOL rkeGetLine(HGLOBAL hLines, int iLine, EDITLINE* lpLine) {
    return rkmemGetElement(hLines, iLine, lpLine, EDITLINE_SIZE);
}

BOOL rkeSetLine(HGLOBAL hLines, int iLine, const EDITLINE* lpLine) {
    return rkmemSetElement(hLines, iLine, lpLine, EDITLINE_SIZE);
}

BOOL rkeInsertLine(HGLOBAL* phLines, int iLine, const EDITLINE* lpLine) {
    return rkmemAddElement(phLines, iLine, lpLine, EDITLINE_SIZE, FALSE);
}

BOOL rkeGetPara(HGLOBAL hParas, int iPara, EDITPARA* lpPara) {
    return rkmemGetElement(hParas, iPara, lpPara, EDITPARA_SIZE);
}

BOOL rkeSetPara(HGLOBAL hParas, int iPara, const EDITPARA* lpPara) {
    return rkmemSetElement(hParas, iPara, lpPara, EDITPARA_SIZE);
}

BOOL rkeInsertPara(HGLOBAL* phParas, int iPara, const EDITPARA* lpPara) {
    return rkmemAddElement(phParas, iPara, lpPara, EDITPARA_SIZE, FALSE);
}

BOOL rkeGetBlock(HGLOBAL hBlocks, int iBlock, EDITBLOCK* lpBlock) {
    uint8_t stored[EDITBLOCK_SIZE];
    if (!rkmemGetElement(hBlocks, iBlock, stored, EDITBLOCK_SIZE)) return FALSE;
    rkeUnpackBlock(stored, lpBlock);
    return TRUE;
}

BOOL rkeSetBlock(HGLOBAL hBlocks, int iBlock, const EDITBLOCK* lpBlock) {
    uint8_t stored[EDITBLOCK_SIZE];
    rkePackBlock(lpBlock, stored);
    return rkmemSetElement(hBlocks, iBlock, stored, EDITBLOCK_SIZE);
}

BOOL rkeInsertBlock(HGLOBAL* phBlocks, int iBlock, const EDITBLOCK* lpBlock) {
    uint8_t stored[EDITBLOCK_SIZE];
    rkePackBlock(lpBlock, stored);
    return rkmemAddElement(phBlocks, iBlock, stored, EDITBLOCK_SIZE, FALSE);
}

BOOL rkeHasRoomFor(const EDITINFO* lpInfo, int extraBytes, int extraLines, int extraBlocks) {
    // The stored characters chunk holds the count plus one byte; keep it 16-bit.
    if (int(lpInfo->nCount) + extraBytes + 1 > INT16_MAX) return FALSE;
    return array_has_room(lpInfo->hLines, EDITLINE_SIZE, extraLines) &&
           array_has_room(lpInfo->hParas, EDITPARA_SIZE, extraLines) &&
           array_has_room(lpInfo->hBlocks, EDITBLOCK_SIZE, extraBlocks);
}
