/*
 * Checks that the base exception offers no message text, and that its Delete call spares objects
 * made with an auto-delete argument of 0 or -1.
 */
#include <gtest/gtest.h>

#include "Sys/NSysException.h"

TEST(NSysException, BaseGetMessageTextHasNoMessage)
{
    const struct {
        bool withBuffer;
        uint32_t maxLength;
        // Text expected afterwards, null where no buffer is passed. With maxLength 0 not even a
        // terminator fits, so "xyz" must survive.
        const char* left;
    } cases[] = {
        {true, 8, ""},
        {true, 1, ""},
        {true, 0, "xyz"},
        {false, 8, nullptr},
    };
    for (const auto& c : cases) {
        char buffer[8] = "xyz";
        uint32_t helpContext = 7;
        NSysException e;
        EXPECT_FALSE(e.GetMessageText(c.withBuffer ? buffer : nullptr, c.maxLength, &helpContext));
        EXPECT_EQ(helpContext, 0u);
        if (c.left) {
            EXPECT_STREQ(buffer, c.left) << c.maxLength;
        }
    }
    EXPECT_FALSE(NSysException().GetMessageText(nullptr, 0, nullptr));
}

TEST(NSysException, DeleteEndsOnlyAutoDeletedExceptions)
{
    for (int32_t autoDelete : {0, -1}) {
        auto* kept = new NSysException(autoDelete);
        // Must leave the object alive: the calls after it still use it.
        kept->Delete();
        EXPECT_STREQ(kept->GetClassName(), "NSysException");
        delete kept;
    }
    try {
        throw new NSysException;
    } catch (NSysException* e) {
        e->Delete();
    }
}
