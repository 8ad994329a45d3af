/*
 * Checks that a sink receives debug text unchanged, and that putting back the previous one, empty
 * by default, ends the delivery.
 */
#include <gtest/gtest.h>

#include <string>

#include "Plat/PlatDebugOutput.h"

TEST(PlatDebugOutput, SinkTakesTheTextAndIsRestored)
{
    std::string seen;
    const PlatDebugOutput::Sink host = PlatDebugOutput::SetSink([&](const char* text) { seen += text; });
    EXPECT_FALSE(host);
    PlatDebugOutput::Write("NORVO: one\n");
    PlatDebugOutput::Write("two");
    EXPECT_EQ(seen, "NORVO: one\ntwo");
    EXPECT_TRUE(PlatDebugOutput::SetSink(host));
    PlatDebugOutput::Write("three");
    EXPECT_EQ(seen, "NORVO: one\ntwo");
}
