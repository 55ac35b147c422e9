// A real peer reads our libraries: icoutils' wrestool lists every resource of a library
// that holds every kind, with its type and name, and extracts each byte for byte (the
// stored length is the size rounded up to the 16-byte alignment, padded with zeros).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/library_fixture.h"

namespace {

using fixture::Bytes;

std::string run(const std::string& command) {
    std::string output;
    if (std::FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// wrestool's spelling of a type or name: a number as is, a string quoted.
std::string spelled(const ne_writer::Id& id) {
    return id.is_number ? std::to_string(id.number) : "'" + id.text + "'";
}
std::string argument(const ne_writer::Id& id) { return id.is_number ? std::to_string(id.number) : id.text; }

Bytes read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const char* kEveryKind = R"(
MODULE EVERYKIND
STRINGTABLE
    1 "one"
    20 "Velk Print Studio"
END
SHORT KV_NUM value = 5
DIB_XY KV_POINT x = 1
RK_RECT_STRUCT KV_RECT right = 9
RECT_STRUCT KV_INCHES left = 1.5
LAYOUT_AREA T_LAYOUT_0 Orientation = 1
SUBPROJECTDESC T_SUBPROJECT_0_DESC text = "Front"
BUTTON_INFO KV_BUTTON buttonText = "Go"
COLOR_INFO KV_COLOUR colorText = "red"
RK_TEXT_INFO KV_TEXT text = "Hello"
RK_DEF_PROJ_INFO KV_DEFAULT imgInd = 2
DIB palette file = pic.bmp
BITMAP plain file = pic.bmp
WMF credits file = pic.wmf
WAVE click_snd file = snd.wav
RCDATA 7 file = snd.wav
ICON KORVEL_ICON file = app.ico
CURSOR HAND file = hand.cur
DIALOG ASK
    rect = 0, 0, 100, 50
    caption = "Ask"
    control = BUTTON, 1, 10, 10, 30, 12, 0x50010001, "OK"
END
)";

}  // namespace

TEST(RcWrestoolPeer, ListsAndExtractsEveryResource) {
    ASSERT_NE(run("wrestool --version").find("wrestool"), std::string::npos) << "icoutils is not installed";
    fixture::ScratchDir dir;
    dir.write("pic.bmp", fixture::bitmap_file(fixture::packed_dib8(7, 5)));
    dir.write("pic.wmf", fixture::metafile(3));
    dir.write("snd.wav", fixture::wave_pcm(301));
    dir.write("app.ico", fixture::icon_file({16, 32}, false));
    dir.write("hand.cur", fixture::icon_file({32}, true));
    rc::Library lib = rc::compile_script(dir.write_text("every.rc", kEveryKind));
    std::string path = dir.write("every.dll", ne_writer::write_library(lib.module_name, lib.resources));

    std::istringstream listing(run("wrestool -l " + path));
    std::multiset<std::string> listed;
    for (std::string line; std::getline(listing, line);) listed.insert(line.substr(0, line.find(" [")));
    ASSERT_EQ(listed.size(), lib.resources.size()) << run("wrestool -l " + path);

    for (const ne_writer::Resource& r : lib.resources) {
        std::string selector = " -t " + argument(r.type) + " -n " + argument(r.name) + " " + path;
        std::string one = run("wrestool -l" + selector);
        std::string line = one.substr(0, one.find(" ["));
        EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 1) << selector;
        EXPECT_EQ(line.substr(0, line.find(" --name=")), "--type=" + spelled(r.type));
        // wrestool prints a named type's string for a string name too; the selection by
        // name above shows it reads the name itself.
        if (r.type.is_number || r.name.is_number) {
            EXPECT_EQ(line, "--type=" + spelled(r.type) + " --name=" + spelled(r.name));
        }
        std::string out = dir.file("extracted.bin");
        run("wrestool -x --raw -o " + out + selector);
        Bytes extracted = read_all(out);
        Bytes expected = r.data;
        expected.resize((r.data.size() + 15) / 16 * 16, 0);
        EXPECT_EQ(extracted, expected) << selector;
    }
}
