/*
 * Checks that one thread can enter the section twice and that two threads exclude each other.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Sys/NSysCriticalSection.h"

TEST(NSysCriticalSection, IsRecursiveAndExcludesOtherThreads)
{
    NSysCriticalSection section;
    section.Enter();
    {
        NSysCriticalSection::Guard again(section);
    }
    EXPECT_EQ(section.Leave(), 0);

    // A plain integer: overlapping increments would lose counts and miss 200000.
    int64_t counter = 0;
    auto work = [&] {
        for (int i = 0; i < 100000; ++i) {
            NSysCriticalSection::Guard guard(section);
            ++counter;
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(counter, 200000);
}
