// Stored text blocks: the bytes of a known state against a fixture laid out by
// hand, round trips through narrow and wide rectangles, blocks refused for
// disagreeing chunks, and the file transfers.
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "byteorder.h"
#include "memory/mem.h"
#include "memory/rkmem.h"
#include "text/rkchar.h"
#include "text/rkedfile.h"
#include "text/rkfont.h"
#include "text_fixture.h"

namespace {

using TextStored = TextTest;

struct Fixture {
    std::vector<uint8_t> b;
    explicit Fixture(size_t size) : b(size, 0) {}
    void text(size_t at, const char* s) { std::memcpy(b.data() + at, s, std::strlen(s) + 1); }
    void i16(size_t at, int16_t v) { byteorder::put_i16(b.data() + at, v); }
    void u32(size_t at, uint32_t v) { byteorder::put_u32(b.data() + at, v); }
};

// Two runs of the text "Hi" CR LF "A" NUL, built field by field without layout.
EDITBLOCK arial_run() {
    EDITBLOCK run{};
    run.firstPos = {11, 0, 0};
    run.Color = 0x02000000;
    run.lf.lfHeight = -16;
    run.lf.lfWeight = 700;
    run.lf.lfCharSet = 1;
    run.lf.lfPitchAndFamily = 2;
    std::strcpy(run.lf.lfFaceName, "Arial");
    run.BaseHi = 15;
    run.BelowBase = 4;
    run.PointSize = 12;
    run.nCount = 4;
    return run;
}

EDITBLOCK times_run() {
    EDITBLOCK run{};
    run.blockNumber = 1;
    run.firstPos = {11, 19, 4};
    run.Color = 0x020000FF;
    run.lf.lfHeight = -32;
    run.lf.lfItalic = 2;
    run.lf.lfCharSet = 1;
    run.lf.lfPitchAndFamily = 2;
    std::strcpy(run.lf.lfFaceName, "Times");
    run.BaseHi = 30;
    run.BelowBase = 7;
    run.PointSize = 24;
    run.nCount = 2;
    return run;
}

HGLOBAL known_state() {
    HGLOBAL hInfo = div_GlobalAlloc(GHND, EDITINFO_SIZE, "test");
    auto* info = static_cast<LPEDITINFO>(div_GlobalLock(hInfo));
    info->bReadOnly = 1;
    info->CurPos = {11, 0, 0};
    info->CurLine = {0, {11, 0, 0}, 15, 4, 14, 14, 4, 1};
    info->CurPara = {0, 0, 1};
    info->CurBlock = arial_run();
    info->rEdit = {0, 0, 200, 100};
    info->bInsertMode = 1;
    info->ltMgn = 5;
    info->rtMgn = 10;
    info->align = 6;
    info->MarkedBlock = times_run();
    info->MarkedBlock.nCount = 0;
    info->nCount = 6;
    info->nLines = 2;
    info->nParas = 2;
    info->nBlocks = 2;
    const char text[] = "Hi\r\nA";
    for (int k = 0; k < 6; ++k) InsertIntoBuffer(info, int16_t(k), BYTE(text[k]), FALSE);
    info->nCount = 6;
    EDITBLOCK first = arial_run(), second = times_run();
    rkeInsertBlock(&info->hBlocks, 0, &first);
    rkeInsertBlock(&info->hBlocks, 1, &second);
    div_GlobalUnlock(hInfo);
    return hInfo;
}

void free_state(HGLOBAL hInfo) {
    FreeEditInfo(hInfo);
    div_GlobalFree(hInfo);
}

// The fixture, offsets worked out by hand: n = 6 bytes, b = 2 runs.
std::vector<uint8_t> known_bytes(uint16_t hBuffer, uint16_t hBlocks) {
    Fixture f(417);             // 10 + 30 + 224 + (n + 1) + (6 + 70 b)
    f.text(0, "RKED");          // container id
    f.u32(6, 407);              // container size: 30 + 224 + 7 + 146
    f.text(10, "RKBI");         // state chunk
    f.u32(16, 224);
    f.i16(20 + 0, 1);           // bReadOnly
    f.i16(20 + 4, 11);          // CurPos.x
    f.i16(20 + 10 + 2, 11);     // CurLine.firstPos.x
    f.i16(20 + 10 + 8, 15);     // CurLine.BaseHi
    f.i16(20 + 10 + 10, 4);     // CurLine.BelowBase
    f.i16(20 + 10 + 12, 14);    // CurLine.Wid
    f.i16(20 + 10 + 14, 14);    // CurLine.JustWid
    f.i16(20 + 10 + 16, 4);     // CurLine.nCount
    f.i16(20 + 10 + 18, 1);     // CurLine.bDirty
    f.i16(20 + 30 + 4, 1);      // CurPara.nLines
    // CurBlock at 20 + 36 = 56: the Arial run
    f.i16(56 + 2, 11);          // firstPos.x
    f.u32(56 + 8, 0x02000000);  // Color
    f.i16(56 + 12, -16);        // lfHeight
    f.i16(56 + 20, 700);        // lfWeight
    f.b[56 + 25] = 1;           // lfCharSet
    f.b[56 + 29] = 2;           // lfPitchAndFamily
    f.text(56 + 30, "Arial");   // lfFaceName
    f.i16(56 + 62, 15);         // BaseHi
    f.i16(56 + 64, 4);          // BelowBase
    f.i16(56 + 66, 12);         // PointSize
    f.i16(56 + 68, 4);          // nCount
    f.i16(20 + 110, 200);       // rEdit.right
    f.i16(20 + 112, 100);       // rEdit.bottom
    f.i16(20 + 116, 1);         // bInsertMode
    f.i16(20 + 126, 5);         // ltMgn
    f.i16(20 + 128, 10);        // rtMgn
    f.i16(20 + 130, 6);         // align
    // MarkedBlock at 20 + 132 = 152: the Times run with count 0
    f.i16(152 + 0, 1);          // blockNumber
    f.i16(152 + 2, 11);         // firstPos.x
    f.i16(152 + 4, 19);         // firstPos.y
    f.i16(152 + 6, 4);          // firstPos.i
    f.u32(152 + 8, 0x020000FF); // Color
    f.i16(152 + 12, -32);       // lfHeight
    f.b[152 + 22] = 2;          // lfItalic
    f.b[152 + 25] = 1;          // lfCharSet
    f.b[152 + 29] = 2;          // lfPitchAndFamily
    f.text(152 + 30, "Times");  // lfFaceName
    f.i16(152 + 62, 30);        // BaseHi
    f.i16(152 + 64, 7);         // BelowBase
    f.i16(152 + 66, 24);        // PointSize
    f.i16(20 + 208, 6);         // nCount
    f.i16(20 + 210, int16_t(hBuffer));  // hBuffer as it was in memory
    f.i16(20 + 212, 2);         // nLines
    f.i16(20 + 216, 2);         // nParas
    f.i16(20 + 220, 2);         // nBlocks
    f.i16(20 + 222, int16_t(hBlocks));  // hBlocks as it was in memory
    f.text(244, "RKCH");        // characters chunk
    f.u32(250, 7);              // n + 1
    std::memcpy(f.b.data() + 254, "Hi\r\nA\0\0", 7);
    f.text(261, "RKBL");        // runs chunk at 255 + n
    f.u32(267, 146);            // 6 + 70 b
    f.i16(271, 2);              // numElements
    f.u32(273, 70);             // dwElementSize
    // first run at 277
    f.i16(277 + 2, 11);
    f.u32(277 + 8, 0x02000000);
    f.i16(277 + 12, -16);
    f.i16(277 + 20, 700);
    f.b[277 + 25] = 1;
    f.b[277 + 29] = 2;
    f.text(277 + 30, "Arial");
    f.i16(277 + 62, 15);
    f.i16(277 + 64, 4);
    f.i16(277 + 66, 12);
    f.i16(277 + 68, 4);
    // second run at 347
    f.i16(347 + 0, 1);
    f.i16(347 + 2, 11);
    f.i16(347 + 4, 19);
    f.i16(347 + 6, 4);
    f.u32(347 + 8, 0x020000FF);
    f.i16(347 + 12, -32);
    f.b[347 + 22] = 2;
    f.b[347 + 25] = 1;
    f.b[347 + 29] = 2;
    f.text(347 + 30, "Times");
    f.i16(347 + 62, 30);
    f.i16(347 + 64, 7);
    f.i16(347 + 66, 24);
    f.i16(347 + 68, 2);
    return f.b;
}

std::vector<uint8_t> serialise(HGLOBAL hInfo) {
    HGLOBAL hData = 0;
    DWORD size = 0;
    EXPECT_EQ(rkeConvertEditToBlocks(hInfo, &hData, &size), 1);
    std::vector<uint8_t> out = bytes_of(hData, size);
    div_GlobalFree(hData);
    return out;
}

TEST_F(TextStored, KnownStateSerialisesToTheHandMadeFixture) {
    HGLOBAL hKnown = known_state();
    auto* known = static_cast<LPEDITINFO>(div_GlobalLock(hKnown));
    std::vector<uint8_t> expected = known_bytes(known->hBuffer, known->hBlocks);
    div_GlobalUnlock(hKnown);
    std::vector<uint8_t> actual = serialise(hKnown);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < actual.size(); ++k) EXPECT_EQ(int(actual[k]), int(expected[k])) << "byte " << k;
    EXPECT_TRUE(rkeCheckStoredBlock(actual));
    free_state(hKnown);
}

TEST_F(TextStored, EmptyTextIs342Bytes) {
    new_state(300);
    div_GlobalUnlock(hInfo);
    std::vector<uint8_t> bytes = serialise(hInfo);
    div_GlobalLock(hInfo);
    ASSERT_EQ(bytes.size(), 342u);
    EXPECT_EQ(byteorder::get_u32(bytes.data() + 6), 332u);
    EXPECT_EQ(byteorder::get_u32(bytes.data() + 16), 224u);
    EXPECT_EQ(byteorder::get_u32(bytes.data() + 250), 2u);
    EXPECT_EQ(byteorder::get_u32(bytes.data() + 262), 76u);
}

TEST_F(TextStored, NarrowTextLoadedWideKeepsParagraphsAndGetsNewBreaks) {
    new_state(1000);
    type("hello world again\nsecond");
    EDITBLOCK red{};
    red.Color = 0x020000FF;
    put_caret(0);
    SetBlock(hdc, info, &red, BLOCK_CHANGE_COLOR);
    type("R");
    info->rEdit.right = int16_t(31 + width_of("hello "));
    ReformatAllText(hdc, info);
    ASSERT_GT(info->nLines, 3);
    div_GlobalUnlock(hInfo);
    std::vector<uint8_t> bytes = serialise(hInfo);
    div_GlobalLock(hInfo);

    HGLOBAL hData = block_of(bytes);
    HGLOBAL hLoaded = 0;
    RECT wide = {0, 0, 1000, 400};
    ASSERT_EQ(rkeCreateEditInfoFromBlocks(hdc, &hLoaded, hData, &wide), 1);
    auto* loaded = static_cast<LPEDITINFO>(div_GlobalLock(hLoaded));
    std::string text;
    for (int16_t k = 0; k < loaded->nCount - 1; ++k) text += char(rkeByteAt(loaded, k));
    EXPECT_EQ(text, "Rhello world again\r\nsecond");
    EXPECT_EQ(loaded->nParas, 2);
    EXPECT_EQ(loaded->nLines, 2);
    EXPECT_EQ(loaded->CurPos.i, 0);
    EXPECT_EQ(loaded->MarkedBlock.nCount, 0);
    EDITBLOCK first;
    ASSERT_TRUE(rkeGetBlock(loaded->hBlocks, 0, &first));
    EXPECT_EQ(uint32_t(first.Color), 0x020000FFu);
    EXPECT_EQ(first.nCount, 1);
    div_GlobalUnlock(hLoaded);
    free_state(hLoaded);
    div_GlobalFree(hData);
}

TEST_F(TextStored, BlocksWhoseChunksDisagreeAreRefusedWithoutAState) {
    HGLOBAL hKnown = known_state();
    std::vector<uint8_t> good = serialise(hKnown);
    free_state(hKnown);
    struct Case {
        const char* what;
        size_t at;
        int width;  // 1, 2 or 4 bytes
        uint32_t value;
    } cases[] = {
        {"container id letter 1", 0, 1, 'X'},     {"container id letter 4", 3, 1, 'X'},
        {"container one byte too long", 6, 4, 408}, {"state chunk not 224", 16, 4, 223},
        {"characters size not n + 1", 250, 4, 8},   {"runs chunk past container", 267, 4, 147},
        {"runs size not 6 + 70 b", 267, 4, 76},     {"run array count", 271, 2, 3},
        {"run record size", 273, 4, 68},            {"count past characters", 228, 2, 7},
        {"runs not covering the text", 277 + 68, 2, 3}, {"negative run", 347 + 68, 2, 0xFFFF},
        {"byte never stored", 254, 1, 9},           {"no final NUL", 259, 1, 'x'},
        {"zero count", 228, 2, 0},                  {"no runs", 240, 2, 0},
        {"point size past the largest", 277 + 66, 2, RKE_MAX_POINTS + 1},
        {"point size of a 4096-pixel font", 347 + 66, 2, 3072},
        {"negative point size", 277 + 66, 2, 0xFFF4},
        {"marking's point size", 20 + 132 + 66, 2, 3072},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        if (c.width == 1) bad[c.at] = uint8_t(c.value);
        if (c.width == 2) byteorder::put_u16(bad.data() + c.at, uint16_t(c.value));
        if (c.width == 4) byteorder::put_u32(bad.data() + c.at, c.value);
        EXPECT_FALSE(rkeCheckStoredBlock(bad)) << c.what;
        HGLOBAL hData = block_of(bad);
        int before = dmm_records_in_use();
        HGLOBAL hLoaded = 7;
        EXPECT_EQ(rkeCreateEditInfoFromBlocks(hdc, &hLoaded, hData, nullptr), 0) << c.what;
        EXPECT_EQ(hLoaded, 0) << c.what;
        EXPECT_EQ(dmm_records_in_use(), before) << c.what;
        div_GlobalFree(hData);
    }
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(rkeCheckStoredBlock(std::span<const uint8_t>(good.data(), size))) << size;
}

// The device height a block carries is rebuilt from its point size: a stored one
// means nothing, however large.
TEST_F(TextStored, StoredFontHeightsAreRebuiltFromTheirPointSizes) {
    HGLOBAL hKnown = known_state();
    std::vector<uint8_t> bytes = serialise(hKnown);
    free_state(hKnown);
    byteorder::put_u16(bytes.data() + 277 + 12, uint16_t(-4096));  // lfHeight of the first run
    byteorder::put_u16(bytes.data() + 277 + 66, RKE_MAX_POINTS);
    byteorder::put_u16(bytes.data() + 20 + 132 + 12, uint16_t(-4096));  // of the marking
    HGLOBAL hData = block_of(bytes);
    HGLOBAL hLoaded = 0;
    ASSERT_EQ(rkeCreateEditInfoFromBlocks(hdc, &hLoaded, hData, nullptr), 1);
    auto* loaded = static_cast<LPEDITINFO>(div_GlobalLock(hLoaded));
    EDITBLOCK first;
    ASSERT_TRUE(rkeGetBlock(loaded->hBlocks, 0, &first));
    EXPECT_EQ(first.PointSize, RKE_MAX_POINTS);
    EXPECT_EQ(first.lf.lfHeight, -rkePointsToPixels(RKE_MAX_POINTS, rkeScreenPixelsPerInch()));
    EXPECT_EQ(loaded->MarkedBlock.lf.lfHeight, -rkePointsToPixels(loaded->MarkedBlock.PointSize, rkeScreenPixelsPerInch()));
    EXPECT_EQ(rkeCheckConsistency(loaded), nullptr);
    div_GlobalUnlock(hLoaded);
    free_state(hLoaded);
    div_GlobalFree(hData);
}

class TextStoredFile : public TextStored {
protected:
    void TearDown() override {
        std::remove(path.c_str());
        TextStored::TearDown();
    }
    // One file per test and process: the suite runs its tests side by side.
    std::string path = ::testing::TempDir() + "rkedfile_test_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                       std::to_string(getpid()) + ".bin";
};

TEST_F(TextStoredFile, BlocksGoToAFileAndComeBack) {
    HGLOBAL hKnown = known_state();
    HGLOBAL hData = 0;
    DWORD size = 0;
    ASSERT_EQ(rkeConvertEditToBlocks(hKnown, &hData, &size), 1);
    HFILE out = _lcreat(path.c_str(), 0);
    ASSERT_NE(out, HFILE_ERROR);
    EXPECT_EQ(SaveBlock(out, hData, size), 1);
    _lclose(out);

    HFILE in = _lopen(path.c_str(), OF_READ);
    HGLOBAL hRead = 0;
    DWORD readSize = 0;
    ASSERT_EQ(ReadBlock(in, &hRead, &readSize), 1);
    EXPECT_EQ(readSize, size);
    EXPECT_EQ(bytes_of(hRead, readSize), bytes_of(hData, size));
    EXPECT_EQ(ReadBlock(in, &hRead, &readSize), 0);  // nothing more in the file
    _lclose(in);
    div_GlobalFree(hRead);
    div_GlobalFree(hData);
    free_state(hKnown);
}

TEST_F(TextStoredFile, ShortFilesAndLargeBlocksFail) {
    HFILE out = _lcreat(path.c_str(), 0);
    uint8_t header[10] = {'R', 'K', 'E', 'D', 0, 0, 100, 0, 0, 0};  // promises 100 bytes
    _lwrite(out, header, 10);
    _lwrite(out, "short", 5);
    HGLOBAL big = div_GlobalAlloc(GHND, 32768, "test");
    EXPECT_EQ(SaveBlock(out, big, 32768), 0);
    EXPECT_EQ(SaveBlock(0, big, 10), 0);
    _lclose(out);
    div_GlobalFree(big);

    HFILE in = _lopen(path.c_str(), OF_READ);
    int before = dmm_records_in_use();
    HGLOBAL hRead = 0;
    DWORD size = 0;
    EXPECT_EQ(ReadBlock(in, &hRead, &size), 0);
    EXPECT_EQ(dmm_records_in_use(), before);
    _lclose(in);
}

}  // namespace
