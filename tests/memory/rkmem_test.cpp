// Element arrays: creation, insertion order, growth by 100 records, removal, the
// 64 KB limit.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "memory/mem.h"
#include "memory/rkmem.h"

namespace {

struct Record {
    std::array<uint8_t, 20> bytes;
};

Record record_of(uint8_t value) {
    Record record;
    record.bytes.fill(value);
    return record;
}

class ElementArray : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(init_div_mem_basher()); }
    void TearDown() override {
        CheckAndGlobalFree(&array);
        shutdown_div_mem_basher();
        mem_bashed = FALSE;
    }
    void add(uint8_t value, int index = 0, BOOL at_end = TRUE) {
        Record record = record_of(value);
        ASSERT_TRUE(rkmemAddElement(&array, index, &record, sizeof record, at_end));
    }
    uint8_t value_at(int index) {
        Record record{};
        EXPECT_TRUE(rkmemGetElement(array, index, &record, sizeof record));
        return record.bytes[0];
    }
    HGLOBAL array = 0;
};

TEST_F(ElementArray, AddingToANullHandleCreatesTheArray) {
    Record record = record_of(7);
    ASSERT_TRUE(rkmemAddElement(&array, 5, &record, sizeof record, FALSE));
    ASSERT_NE(array, 0);
    EXPECT_EQ(rkmemNumElements(array), 1);
    EXPECT_EQ(value_at(0), 7);
    EXPECT_EQ(GlobalSize(array), 20u * 100 + 6);
    const uint8_t* bytes = static_cast<const uint8_t*>(GlobalLock(array));
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 1) << "numElements";
    EXPECT_EQ(bytes[2] | bytes[3] << 8, 20) << "dwElementSize";
    EXPECT_EQ(bytes[6], 7) << "record 0 follows the header";
    GlobalUnlock(array);
    EXPECT_EQ(rkmemSpaceUsed(array), 26u);
}

TEST_F(ElementArray, InsertingAtTheFrontMovesTheOthersUp) {
    add(1);
    add(2);
    add(3);
    add(9, 0, FALSE);
    EXPECT_EQ(value_at(0), 9);
    EXPECT_EQ(value_at(1), 1);
    EXPECT_EQ(value_at(3), 3);
    add(5, 2, FALSE);
    EXPECT_EQ(value_at(2), 5);
    EXPECT_EQ(value_at(3), 2);
}

TEST_F(ElementArray, TheHundredAndFirstRecordGrowsTheBlock) {
    for (int i = 0; i < 100; ++i) add(uint8_t(i));
    EXPECT_EQ(GlobalSize(array), 2006u);
    add(100);
    EXPECT_EQ(GlobalSize(array), 4006u);
    EXPECT_EQ(value_at(100), 100);
    EXPECT_EQ(value_at(37), 37);
    EXPECT_TRUE(dmm_check_handle(array));
}

TEST_F(ElementArray, RemovalAndIndexChecks) {
    EXPECT_FALSE(rkmemRemoveElement(0, 0, 20));
    add(1);
    add(2);
    add(3);
    ASSERT_TRUE(rkmemRemoveElement(array, 2, 20));
    EXPECT_EQ(GlobalSize(array), 2006u) << "the block never shrinks";
    ASSERT_TRUE(rkmemRemoveElement(array, 0, 20));
    EXPECT_EQ(value_at(0), 2);
    Record record = record_of(4);
    EXPECT_FALSE(rkmemGetElement(array, 1, &record, 20));
    EXPECT_FALSE(rkmemSetElement(array, -1, &record, 20));
    EXPECT_FALSE(rkmemRemoveElement(array, 1, 20));
    EXPECT_TRUE(rkmemSetElement(array, 0, &record, 20));
    EXPECT_EQ(value_at(0), 4);
    ASSERT_TRUE(rkmemRemoveElement(array, 0, 20));
    EXPECT_FALSE(rkmemRemoveElement(array, 0, 20)) << "empty array";
    EXPECT_EQ(rkmemSpaceUsed(array), 6u);
    EXPECT_EQ(rkmemSpaceUsed(0), 0u);
}

TEST_F(ElementArray, RefusesToPassSixtyFourKilobytes) {
    // 70-byte records: (65536 - 6) / 70 = 936 fit.
    std::array<uint8_t, 70> big{};
    int added = 0;
    while (rkmemAddElement(&array, 0, big.data(), int(big.size()), TRUE) && added < 2000) ++added;
    EXPECT_EQ(added, 936);
    EXPECT_LE(GlobalSize(array), 65536u);
    EXPECT_EQ(rkmemNumElements(array), 936) << "the refused insert changed nothing";
}

TEST_F(ElementArray, ALargerRecordThanTheBlockHoldsIsRefused) {
    add(1);
    std::array<uint8_t, 4000> oversized{};
    EXPECT_FALSE(rkmemGetElement(array, 0, oversized.data(), int(oversized.size())));
}

}  // namespace
