// Test entry: every test runs on the virtual clock, so timing is deterministic.
#include <gtest/gtest.h>

#include "windows.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    platform_clock_set_virtual(TRUE);
    return RUN_ALL_TESTS();
}
