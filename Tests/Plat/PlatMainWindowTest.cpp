/*
 * Checks how the main window is made, replaced and destroyed, and what is reported when that
 * cannot be done. Video is shared by all the tests here and is started and stopped by hand, so
 * each test first brings it into the state it needs.
 */
#include <gtest/gtest.h>

#include "Plat/PlatMainWindow.h"
#include "Plat/PlatVideo.h"
#include "Support/ScopedEnvironment.h"

// The suite runs with SDL_VIDEODRIVER=dummy.
TEST(PlatMainWindow, CreatesAHiddenWindowAtItsClientRectangle)
{
    ASSERT_TRUE(PlatVideo::Start());
    int width = 0, height = 0;
    PlatVideo::DesktopSize(width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);

    PlatMainWindow window;
    // The numbers are edges, not sizes: 10 to 330 by 20 to 260 is a client area of 320 by 240.
    const PlatRect client{10, 20, 330, 260};
    ASSERT_TRUE(window.Create("Rufkin-Tam 0.1.0", client));
    EXPECT_TRUE(window.Exists());
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(window.ClientRect(), client);

    // A second Create replaces the window.
    const PlatRect moved{-5, 0, 635, 480};
    ASSERT_TRUE(window.Create("Rufkin-Tam", moved));
    EXPECT_EQ(window.ClientRect(), moved);

    window.Destroy();
    EXPECT_FALSE(window.Exists());
    EXPECT_EQ(window.ClientRect(), PlatRect{});
    PlatVideo::Stop();
}

TEST(PlatMainWindow, RefusesWhatCannotBeAWindow)
{
    PlatMainWindow window;
    PlatVideo::Stop();
    EXPECT_FALSE(window.Create("x", PlatRect{0, 0, 640, 480}));
    EXPECT_EQ(window.ErrorNumber(), -1);

    ASSERT_TRUE(PlatVideo::Start());
    // No width, right before left, bottom before top, and a width of INT32_MAX - INT32_MIN, which
    // does not fit in 32 bits.
    const PlatRect bad[] = {
        {0, 0, 0, 480},
        {100, 0, 50, 480},
        {0, 480, 640, 0},
        {INT32_MIN, 0, INT32_MAX, 480},
    };
    for (const PlatRect& rect : bad) {
        EXPECT_FALSE(window.Create("x", rect)) << rect.left << "," << rect.right;
        EXPECT_FALSE(window.Exists());
        EXPECT_EQ(window.ErrorNumber(), -1);
    }
    PlatVideo::Stop();
}

TEST(PlatVideo, DesktopIs640By480WhenVideoCannotStart)
{
    // Video that already runs would not need the driver named below, so it has to stop first for
    // the start to fail.
    PlatVideo::Stop();
    ScopedEnvironment driver("SDL_VIDEODRIVER", "no-such-driver");
    int width = 0, height = 0;
    PlatVideo::DesktopSize(width, height);
    EXPECT_FALSE(PlatVideo::Started());
    EXPECT_FALSE(PlatVideo::LastError().empty());
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}
