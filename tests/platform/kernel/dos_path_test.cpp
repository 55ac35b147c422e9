#include <gtest/gtest.h>

#include <string>

#include "scratch_dir.h"
#include "windows.h"

namespace {

std::string to_native(const char* dos) {
    char out[_MAX_PATH];
    return platform_dos_to_native(dos, out, sizeof out) ? out : "<failed>";
}

std::string to_dos(const char* native) {
    char out[_MAX_PATH];
    return platform_native_to_dos(native, out, sizeof out) ? out : "<failed>";
}

TEST(DosPath, MapsOntoTheLinuxTreeKeepingCase) {
    struct Case {
        const char* dos;
        const char* native;
    } const cases[] = {
        {"C:\\HOME\\USER\\X.TXT", "/HOME/USER/X.TXT"},
        {"c:/tmp/a.ini", "/tmp/a.ini"},
        {"D:\\DATA\\\\FILE", "/DATA/FILE"},  // every drive is the same tree
        {"\\ROOT.TXT", "/ROOT.TXT"},
        {"SUB\\NAME.DLL", "SUB/NAME.DLL"},   // relative stays relative
        {"C:NAME.DLL", "NAME.DLL"},
        {"C:", "."},
        {"C:\\", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(to_native(c.dos), c.native) << c.dos;
}

TEST(DosPath, AbsolutePathsRoundTrip) {
    for (const char* dos : {"C:\\HOME\\USER\\X.TXT", "C:\\", "C:\\a b\\c.d\\", "C:\\Mixed\\Case.Ini"})
        EXPECT_EQ(to_dos(to_native(dos).c_str()), dos);
    for (const char* native : {"/home/user/x.txt", "/", "/tmp/velk/"})
        EXPECT_EQ(to_native(to_dos(native).c_str()), native);
}

TEST(DosPath, TooSmallBufferGivesZero) {
    char out[4];
    EXPECT_EQ(platform_dos_to_native("C:\\LONGER\\NAME", out, sizeof out), 0);
    EXPECT_STREQ(out, "");
}

TEST(DosPath, ExistingNamesAreFoundIgnoringCase) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.native("Album"));
    dir.write("Album/kv1Velk.dll", "x");
    char out[_MAX_PATH];
    ASSERT_GT(platform_dos_to_existing_native(dir.dos("ALBUM\\KV1VELK.DLL").c_str(), out, sizeof out), 0);
    EXPECT_EQ(std::string(out), dir.native("Album/kv1Velk.dll"));
    // A new name keeps the case it was given.
    platform_dos_to_existing_native(dir.dos("ALBUM\\NEW.TXT").c_str(), out, sizeof out);
    EXPECT_EQ(std::string(out), dir.native("Album/NEW.TXT"));
}

TEST(DosPath, CurrentDirectoryAndRelativePaths) {
    ScratchDir dir;
    char saved[_MAX_PATH];
    ASSERT_NE(platform_getcwd(saved, sizeof saved), nullptr);
    dir.write("here.txt", "1");
    ASSERT_EQ(platform_chdir(dir.dos("").c_str()), 0);
    char cwd[_MAX_PATH];
    platform_getcwd(cwd, sizeof cwd);
    EXPECT_EQ(std::string(cwd) + "\\", dir.dos(""));
    HFILE file = _lopen("HERE.TXT", OF_READ);
    EXPECT_NE(file, HFILE_ERROR);
    _lclose(file);
    EXPECT_EQ(platform_getdrive(), 3);
    EXPECT_EQ(platform_chdrive(3), 0);
    EXPECT_NE(platform_chdrive(0), 0);
    EXPECT_NE(platform_chdir("C:\\NO\\SUCH\\DIR\\AT\\ALL"), 0);
    platform_chdir(saved);
}

TEST(DosPath, SplitAndMake) {
    struct Case {
        const char* path;
        const char* drive;
        const char* dir;
        const char* fname;
        const char* ext;
    } const cases[] = {
        {"C:\\VELK\\DATA\\KV1VELK.DLL", "C:", "\\VELK\\DATA\\", "KV1VELK", ".DLL"},
        {"NAME", "", "", "NAME", ""},
        {"a/b.c/d", "", "a/b.c/", "d", ""},
        {"X:FILE.TAR.GZ", "X:", "", "FILE.TAR", ".GZ"},
    };
    for (const Case& c : cases) {
        char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
        platform_splitpath(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(fname, c.fname) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
        char joined[_MAX_PATH];
        platform_makepath(joined, drive, dir, fname, ext);
        EXPECT_STREQ(joined, c.path);
    }
    char made[_MAX_PATH];
    platform_makepath(made, "C", "\\VELK", "SETTINGS", "ini");
    EXPECT_STREQ(made, "C:\\VELK\\SETTINGS.ini");
}

TEST(ModuleFileName, ReportsTheProgramPathInDosForm) {
    platform_set_program_path("/opt/velk/bin/velk");
    char name[_MAX_PATH];
    EXPECT_EQ(GetModuleFileName(0, name, sizeof name), 20);
    EXPECT_STREQ(name, "C:\\opt\\velk\\bin\\velk");
    EXPECT_EQ(GetModuleFileName(0, name, 8), 7) << "cut to the buffer";
    EXPECT_STREQ(name, "C:\\opt\\");
    char dir[_MAX_PATH];
    platform_program_directory(dir, sizeof dir);
    EXPECT_STREQ(dir, "/opt/velk/bin/");
}

}  // namespace
