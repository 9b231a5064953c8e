#include "app/MemoryCheck.h"

#include <gtest/gtest.h>

// Without a test budget the check asks the system, which has far less than a
// petabyte free and some bytes.
TEST(MemoryCheck, AsksTheSystemWhenNoBudgetIsSet)
{
    SetMemoryBudgetForTests(-1);
    EXPECT_TRUE(HaveMemoryFor(4096));
    EXPECT_FALSE(HaveMemoryFor(qint64(1) << 50));
    EXPECT_FALSE(HaveMemoryFor(-1));
}

TEST(MemoryCheck, ATestBudgetIsTheLimit)
{
    SetMemoryBudgetForTests(100);
    EXPECT_TRUE(HaveMemoryFor(100));
    EXPECT_FALSE(HaveMemoryFor(101));
    SetMemoryBudgetForTests(-1);
}
