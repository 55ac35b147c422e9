// velk_rc: typed records at their offsets, string tables, dialog templates, icons and
// file resources; every script fault named by file and line.
#include <gtest/gtest.h>

#include "records.h"
#include "tools/library_fixture.h"

namespace {

using fixture::Bytes;

const ne_writer::Resource* find(const rc::Library& lib, const std::string& type, const std::string& name) {
    for (const auto& r : lib.resources)
        if ((r.type.is_number ? "#" + std::to_string(r.type.number) : r.type.text) == type &&
            (r.name.is_number ? "#" + std::to_string(r.name.number) : r.name.text) == name)
            return &r;
    return nullptr;
}

int16_t i16(const Bytes& b, size_t at) { return byteorder::get_i16(b.data() + at); }
std::string text(const Bytes& b, size_t at) { return reinterpret_cast<const char*>(b.data() + at); }

}  // namespace

TEST(RcRecords, FieldsLandAtTheirOffsets) {
    fixture::ScratchDir dir;
    rc::Library lib = rc::compile_script(dir.write_text("kv.rc", R"(
MODULE kv1Velk
BUTTON_INFO KORVEL_DESIGN_NEW
    x = 12
    y = -40
    trans = 1
    red = 0
    green = 255
    blue = 0x7F
    num_states = 3
    buttonText = "New"
    strX = 7
    strY = 8
    buttonFont = "Arial"
    buttonFontSize = 14
    wave_str = "click_snd"
    dib_str = "design_new"
END
RK_TEXT_INFO COPYRIGHT_STYLE
    type = 2
    text = "© Velk"
    font = "Times"
    align = 3
    isUnd = 1
END
RECT_STRUCT AREA
    left = 1.5
    top = 0.25
    right = 7
    bottom = "10.75"
END
RK_DEF_PROJ_INFO DEF imgInd = 4
COLOR_INFO SKY
    colorText = "sky"
    blue = 250
END
)"));
    EXPECT_EQ(lib.module_name, "kv1Velk");
    const auto* button = find(lib, "BUTTON_INFO", "KORVEL_DESIGN_NEW");
    ASSERT_TRUE(button);
    const Bytes& b = button->data;
    ASSERT_EQ(b.size(), 106u);
    EXPECT_EQ(i16(b, 0), 12);
    EXPECT_EQ(i16(b, 2), -40);
    EXPECT_EQ(i16(b, 8), 255);
    EXPECT_EQ(i16(b, 10), 0x7F);
    EXPECT_EQ(i16(b, 12), 3);
    EXPECT_EQ(text(b, 14), "New");
    EXPECT_EQ(i16(b, 40), 7);
    EXPECT_EQ(text(b, 44), "Arial");
    EXPECT_EQ(i16(b, 64), 14);
    EXPECT_EQ(text(b, 66), "click_snd");
    EXPECT_EQ(text(b, 86), "design_new");

    const Bytes& t = find(lib, "RK_TEXT_INFO", "COPYRIGHT_STYLE")->data;
    ASSERT_EQ(t.size(), 122u);
    EXPECT_EQ(i16(t, 0), 2);
    EXPECT_EQ(text(t, 2), "\xA9 Velk");  // Windows-1252
    EXPECT_EQ(text(t, 86), "Times");
    EXPECT_EQ(i16(t, 106), 3);
    EXPECT_EQ(i16(t, 120), 1);

    const Bytes& r = find(lib, "RECT_STRUCT", "AREA")->data;
    ASSERT_EQ(r.size(), 40u);
    EXPECT_EQ(text(r, 0), "1.5");
    EXPECT_EQ(text(r, 10), "0.25");
    EXPECT_EQ(text(r, 20), "7");
    EXPECT_EQ(text(r, 30), "10.75");

    const Bytes& d = find(lib, "RK_DEF_PROJ_INFO", "DEF")->data;
    EXPECT_EQ((std::vector<int16_t>{i16(d, 0), i16(d, 2), i16(d, 4)}), (std::vector<int16_t>{-1, -1, 4}));
    const Bytes& c = find(lib, "COLOR_INFO", "SKY")->data;
    EXPECT_EQ(text(c, 0), "sky");
    EXPECT_EQ(i16(c, 16), 250);
}

TEST(RcRecords, EveryTypeHasItsSize) {
    struct Case {
        const char* type;
        size_t size;
    };
    const Case cases[] = {{"SHORT", 2},      {"DIB_XY", 4},         {"RK_RECT_STRUCT", 8}, {"RECT_STRUCT", 40},
                          {"LAYOUT_AREA", 14}, {"SUBPROJECTDESC", 40}, {"BUTTON_INFO", 106}, {"COLOR_INFO", 18},
                          {"RK_TEXT_INFO", 122}, {"RK_DEF_PROJ_INFO", 6}};
    for (const Case& c : cases) {
        const records::RecordSpec* spec = records::find_record(c.type);
        ASSERT_TRUE(spec) << c.type;
        EXPECT_EQ(spec->size, c.size) << c.type;
        for (const auto& f : spec->fields) EXPECT_LE(f.offset + f.size, c.size) << c.type << "." << f.name;
    }
}

TEST(RcStrings, BlocksOfSixteenCountedStrings) {
    fixture::ScratchDir dir;
    rc::Library lib = rc::compile_script(dir.write_text("s.rc", "STRINGTABLE\n 1 \"ab\"\n 17 \"c\\n\"\nEND\n"));
    const auto* first = find(lib, "#6", "#1");
    const auto* second = find(lib, "#6", "#2");
    ASSERT_TRUE(first && second);
    Bytes expected_first(16, 0);
    expected_first.insert(expected_first.begin() + 2, {'a', 'b'});
    expected_first[1] = 2;
    EXPECT_EQ(first->data, expected_first);
    EXPECT_EQ(second->data.size(), 16u + 2);
    EXPECT_EQ(second->data[1], 2);
    EXPECT_EQ(second->data[3], '\n');
}

TEST(RcDialog, SixteenBitTemplateLayout) {
    fixture::ScratchDir dir;
    rc::Library lib = rc::compile_script(dir.write_text("d.rc", R"(
DIALOG ASK
    rect = 10, 20, 180, 90
    style = 0x80C80000
    caption = "Sheets"
    font = 8, "Helv"
    control = BUTTON, 1, 60, 70, 40, 14, 0x50010001, "OK"
    control = "AnimButton", 102, 1, 2, 3, 4, 0x50000000, ""
END
)"));
    const Bytes& d = find(lib, "#5", "ASK")->data;
    Bytes expected = {0x00, 0x00, 0xC8, 0x80 | 0x00, 2, 10, 0, 20, 0, 180, 0, 90, 0, 0, 0};
    expected[0] = 0x40;  // DS_SETFONT added by the font line
    for (char ch : std::string("Sheets")) expected.push_back(uint8_t(ch));
    expected.push_back(0);
    expected.insert(expected.end(), {8, 0, 'H', 'e', 'l', 'v', 0});
    expected.insert(expected.end(), {60, 0, 70, 0, 40, 0, 14, 0, 1, 0, 0x01, 0x00, 0x01, 0x50, 0x80, 'O', 'K', 0, 0});
    expected.insert(expected.end(), {1, 0, 2, 0, 3, 0, 4, 0, 102, 0, 0, 0, 0, 0x50});
    for (char ch : std::string("AnimButton")) expected.push_back(uint8_t(ch));
    expected.insert(expected.end(), {0, 0, 0});
    EXPECT_EQ(d, expected);
}

TEST(RcFiles, FileResourcesStoredAndChecked) {
    fixture::ScratchDir dir;
    Bytes dib = fixture::packed_dib8(5, 3, 16);
    dir.write("pic.bmp", fixture::bitmap_file(dib, 16));
    dir.write("pic.wmf", fixture::metafile(7));
    dir.write("snd.wav", fixture::wave_pcm(100));
    dir.write("app.ico", fixture::icon_file({16, 32}, false));
    rc::Library lib = rc::compile_script(dir.write_text("f.rc", R"(
DIB palette file = pic.bmp
WMF picture file = pic.wmf
WAVE click_snd file = snd.wav
ICON APP file = app.ico
MYDATA blob text = "hi"
)"));
    EXPECT_EQ(find(lib, "DIB", "PALETTE")->data, fixture::bitmap_file(dib, 16));
    EXPECT_EQ(find(lib, "WMF", "PICTURE")->data, fixture::metafile(7));
    EXPECT_EQ(find(lib, "WAVE", "CLICK_SND")->data, fixture::wave_pcm(100));
    EXPECT_EQ(find(lib, "MYDATA", "BLOB")->data, (Bytes{'h', 'i', 0}));
    const Bytes& group = find(lib, "#14", "APP")->data;
    ASSERT_EQ(group.size(), 6u + 2 * 14);
    EXPECT_EQ(byteorder::get_u16(group.data() + 4), 2);
    EXPECT_EQ(byteorder::get_u16(group.data() + 6 + 12), 1);       // first member: RT_ICON 1
    EXPECT_EQ(byteorder::get_u16(group.data() + 6 + 14 + 12), 2);  // second: RT_ICON 2
    EXPECT_TRUE(find(lib, "#3", "#1") && find(lib, "#3", "#2"));
}

TEST(RcErrors, EveryFaultNamesFileAndLine) {
    fixture::ScratchDir dir;
    dir.write_text("text.txt", "not a bitmap");
    dir.write("pic24.bmp", [] {
        Bytes dib = fixture::packed_dib8(2, 2, 0);
        fixture::put16(dib, 14, 24);
        return fixture::bitmap_file(dib, 0);
    }());
    struct Case {
        std::string script;
        std::string message;  // expected after "bad.rc:LINE: "
    };
    const Case cases[] = {
        {"SHORT A\n  value = 40000\nEND\n", "2: 40000 is outside"},
        {"SHORT A value = x\n", "1: 'x' is not a number"},
        {"BUTTON_INFO B\n  colour = 3\nEND\n", "2: BUTTON_INFO has no field colour"},
        {"COLOR_INFO C colorText = \"twelve chars\"\n", "1: colorText holds at most 11 characters"},
        {"RECT_STRUCT R\n left = abc\nEND\n", "2: 'abc' is not a decimal number"},
        {"SHORT A value = 1\n\nSHORT a value = 2\n", "3: SHORT A is defined twice"},
        {"SHORT A\n value = 1\n", "1: block without its END"},
        {"STRINGTABLE\n 5 \"x\"\n 5 \"y\"\nEND\n", "3: string 5 is defined twice"},
        {"STRINGTABLE\n 70000 \"x\"\nEND\n", "2: 70000 is outside"},
        {"WAVE S file = missing.wav\n", "1: cannot read"},
        {"WAVE S file = text.txt\n", "1: not a RIFF WAVE file"},
        {"WMF S file = text.txt\n", "1: not a metafile"},
        {"DIB S file = text.txt\n", "1: not a bitmap"},
        {"DIB S file = pic24.bmp\n", "1: the bitmap must have 8 bits per pixel"},
        {"ICON I file = text.txt\n", "1: not an icon file"},
        {"DIALOG D\n control = WIDGET, 1, 0, 0, 1, 1, 0, \"x\"\nEND\n", "2: unknown control class WIDGET"},
        {"SHORT A value = \"open\n", "1: text without its closing quote"},
        {"TEXT A text = \"\xE2\x82\xAC \xE4\xB8\xAD\"\n", "1: character U+4E2D has no Windows-1252 code"},
        {"MODULE\n", "1: MODULE takes one name"},
    };
    for (const Case& c : cases) {
        std::string error = fixture::compile_error(dir, c.script);
        EXPECT_NE(error.find("bad.rc:" + c.message), std::string::npos) << c.script << " gave: " << error;
    }
}
