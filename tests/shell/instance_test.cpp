// The single-instance rule: a second copy finds the lock, asks the running copy to come
// to the front or hands it a file, and is told to end; what is not a request is left
// out; the rule can be turned off.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "shell/instance.h"
#include "shell/main.h"

namespace {

class ShellInstance : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("velk_instance_" + std::to_string(getpid()));
        setenv("VELK_INSTANCE_DIR", dir.c_str(), 1);
        unsetenv("VELK_SINGLE_INSTANCE");
    }
    void TearDown() override {
        kvInstanceRelease();
        unsetenv("VELK_INSTANCE_DIR");
        std::filesystem::remove_all(dir);
    }
    // Another process, started before this one claims anything, that calls
    // kvInstanceClaim (handing over `file`) when told to; its answer.
    struct SecondCopy {
        enum Answer { kRefusedUnheard = 0, kMayRun = 1, kRefusedHeard = 2 };
        explicit SecondCopy(const std::string& file = "") {
            if (pipe(go) != 0) return;
            child = fork();
            if (child != 0) return;
            char c;
            BOOL reached = FALSE;
            if (read(go[0], &c, 1) != 1) _exit(kRefusedUnheard);
            if (kvInstanceClaim(file, &reached)) _exit(kMayRun);
            _exit(reached ? kRefusedHeard : kRefusedUnheard);
        }
        int answer() {
            if (write(go[1], "g", 1) != 1) return -1;
            int status = 0;
            waitpid(child, &status, 0);
            close(go[0]), close(go[1]);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        bool may_run() { return answer() == kMayRun; }
        int go[2] = {-1, -1};
        pid_t child = -1;
    };
    // A datagram as it stands to the running copy's socket.
    void send_raw(const std::string& bytes) const {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::string path = (dir / "velk.sock").string();
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr),
                  ssize_t(bytes.size()));
        close(fd);
    }
    static HWND make_main_window() {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "InstanceTestWindow";
        RegisterClass(&wc);
        return CreateWindow("InstanceTestWindow", "", WS_POPUP, 0, 0, 4, 4, 0, 0, 0, nullptr);
    }
    static int raises_waiting(HWND hwnd) {
        int n = 0;
        MSG msg;
        while (PeekMessage(&msg, hwnd, KV_MSG_RAISE, KV_MSG_RAISE, PM_REMOVE)) n += msg.wParam == KV_RAISE_WPARAM;
        return n;
    }
    static bool second_copy_may_run() { return SecondCopy().may_run(); }
    std::filesystem::path dir;
};

TEST_F(ShellInstance, SecondCopyAsksTheFirstToComeForward) {
    SecondCopy second;
    ASSERT_TRUE(kvInstanceClaim());
    EXPECT_TRUE(kvInstanceHeld());
    EXPECT_FALSE(second.may_run());
    const HWND main_wnd = make_main_window();
    EXPECT_EQ(kvInstancePoll(main_wnd), 1);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, KV_MSG_RAISE, KV_MSG_RAISE, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, main_wnd);
    EXPECT_EQ(msg.wParam, KV_RAISE_WPARAM);
    EXPECT_EQ(kvInstancePoll(main_wnd), 0);
    DestroyWindow(main_wnd);
    kvInstanceRelease();
    EXPECT_TRUE(second_copy_may_run()) << "the lock goes with the copy that held it";
}

// A second copy with a file hands it over: the path arrives byte for byte whatever it
// holds, each request also brings the window to the front, and the files wait in
// order for the main window.
TEST_F(ShellInstance, FilesHandedOverArriveAsTheyWereNamed) {
    SecondCopy second("/home/ada/My Projects/card one.vgc");
    ASSERT_TRUE(kvInstanceClaim());
    EXPECT_EQ(second.answer(), SecondCopy::kRefusedHeard);
    const std::string paths[] = {
        "/home/ada/My Projects/card one.vgc",
        "/tmp/two\nlines\tand a tab.vgc",
        "/tmp/Gr\xC3\xBC\xC3\x9F" "e f\xC3\xBCr Oma.vgc",
        "/tmp/\"quoted\" and \\back\\slashed 'too'.vgc",
        "/tmp/" + std::string(PATH_MAX - 16, 'x') + ".vgc",
    };
    for (size_t i = 1; i < std::size(paths); ++i) EXPECT_TRUE(kvInstanceHandOver(paths[i])) << i;
    EXPECT_TRUE(kvInstanceHandOver("")) << "a plain wish to come forward";
    const HWND main_wnd = make_main_window();
    EXPECT_EQ(kvInstancePoll(main_wnd), int(std::size(paths)) + 1);
    EXPECT_EQ(raises_waiting(main_wnd), int(std::size(paths)) + 1);
    for (const std::string& path : paths) {
        std::string file;
        ASSERT_TRUE(kvInstanceTakeFile(&file));
        EXPECT_EQ(file, path);
    }
    EXPECT_FALSE(kvInstanceFileWaiting());
    DestroyWindow(main_wnd);
}

// What is not a request of ours is left out: nothing opens, nothing comes forward.
TEST_F(ShellInstance, RequestsThatAreNoneAreLeftOut) {
    ASSERT_TRUE(kvInstanceClaim());
    using namespace std::string_literals;
    const std::string junk[] = {
        "",
        "open",
        "open\0"s,
        "open\0relative/card.vgc"s,
        "open\0/tmp/a\0b.vgc"s,
        "open /tmp/card.vgc",
        "raise\0"s,
        "raisex",
        "open\0/"s + std::string(PATH_MAX + 100, 'y'),
    };
    for (const std::string& j : junk) send_raw(j);
    const HWND main_wnd = make_main_window();
    EXPECT_EQ(kvInstancePoll(main_wnd), 0);
    EXPECT_EQ(raises_waiting(main_wnd), 0);
    EXPECT_FALSE(kvInstanceFileWaiting());
    DestroyWindow(main_wnd);
}

// A running copy whose socket is gone cannot take the file: the second copy is told.
TEST_F(ShellInstance, ACopyThatCannotBeReachedIsSaidSo) {
    SecondCopy second("/tmp/card.vgc");
    ASSERT_TRUE(kvInstanceClaim());
    std::filesystem::remove(dir / "velk.sock");
    EXPECT_EQ(second.answer(), SecondCopy::kRefusedUnheard);
    EXPECT_FALSE(kvInstanceHandOver("/tmp/card.vgc"));
}

TEST_F(ShellInstance, RuleTurnedOff) {
    setenv("VELK_SINGLE_INSTANCE", "0", 1);
    EXPECT_EQ(kvInstanceDirectory(), "");
    EXPECT_TRUE(kvInstanceClaim());
    EXPECT_FALSE(kvInstanceHeld());
    EXPECT_TRUE(second_copy_may_run());
}

TEST_F(ShellInstance, DirectoryOthersCanWriteIsNotTrusted) {
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::all);
    EXPECT_TRUE(kvInstanceClaim()) << "the program still starts";
    EXPECT_FALSE(kvInstanceHeld()) << "but takes no lock and opens no socket there";
    EXPECT_FALSE(std::filesystem::exists(dir / "velk.sock"));
}

}  // namespace
