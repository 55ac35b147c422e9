// The single-instance rule: a second copy finds the lock, asks the running copy to come
// to the front and is told to end; the rule can be turned off.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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
    // kvInstanceClaim when told to; its answer.
    struct SecondCopy {
        SecondCopy() {
            if (pipe(go) != 0) return;
            child = fork();
            if (child != 0) return;
            char c;
            _exit(read(go[0], &c, 1) == 1 && kvInstanceClaim() ? 1 : 0);
        }
        bool may_run() {
            if (write(go[1], "g", 1) != 1) return false;
            int status = 0;
            waitpid(child, &status, 0);
            close(go[0]), close(go[1]);
            return WIFEXITED(status) && WEXITSTATUS(status) == 1;
        }
        int go[2] = {-1, -1};
        pid_t child = -1;
    };
    static bool second_copy_may_run() { return SecondCopy().may_run(); }
    std::filesystem::path dir;
};

TEST_F(ShellInstance, SecondCopyAsksTheFirstToComeForward) {
    SecondCopy second;
    ASSERT_TRUE(kvInstanceClaim());
    EXPECT_TRUE(kvInstanceHeld());
    EXPECT_FALSE(second.may_run());
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "InstanceTestWindow";
    RegisterClass(&wc);
    const HWND main_wnd = CreateWindow("InstanceTestWindow", "", WS_POPUP, 0, 0, 4, 4, 0, 0, 0, nullptr);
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
