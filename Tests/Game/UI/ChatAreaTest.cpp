/*
 * Checks how chat text is wrapped, scrolled and expired. Wrap is tested on its own as a split into
 * two parts; AddLine and ReceiveLines are then tested on a real ChatArea built from its template.
 * Time comes from s_tick, which SetUp resets and a test moves by hand, so expiry is exact to the
 * tick.
 */
#include <gtest/gtest.h>

#include <string>

#include "Base/DialogIds.h"
#include "Plat/PlatClock.h"
#include "Support/GuiDriver.h"
#include "UI/ChatArea.h"
#include "UI/CreateDialogFromClass.h"
#include "UI/UIManager.h"

namespace {

uint32_t s_tick = 0;

uint32_t FakeTick()
{
    return s_tick;
}

// The park's chat box on the real window manager, its line times from a
// tick count the test sets.
class ChatAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The earlier tick source is kept so that TearDown can put it back; otherwise later tests
        // in the same process would read the fake clock.
        m_previous = PlatClock::SetTickSource(&FakeTick);
        s_tick = 100000;
        UIManager::GetInstance().SetServices(driver.Services(), driver.shell);
        chat = dynamic_cast<ChatArea*>(
            CreateDialogFromClass(&ChatArea::s_classRecord, 0, 0, NGfxRect{}, nullptr, DialogIds::kChatArea));
        ASSERT_NE(chat, nullptr);
        ASSERT_TRUE(chat->CreateFromTemplate("ChatArea"));
    }
    void TearDown() override
    {
        UIManager::DestroyInstance();
        PlatClock::SetTickSource(m_previous);
    }

    std::string Line(int32_t line) const { return static_cast<const char*>(chat->LineText(line)); }

    GuiDriver driver;
    ChatArea* chat = nullptr;

private:
    PlatClock::Source32 m_previous = nullptr;
};

TEST_F(ChatAreaTest, LongLinesBreakAtTheirLastSpaceWithinFiftyCharacters)
{
    const std::string noSpace(120, 'x');
    // 45 + 1 + 14 makes 60 characters, so the text must break at the space at index 45. The second
    // part keeps that space after an indent of four, which gives the five spaces expected below.
    const std::string spaced = std::string(45, 'a') + " " + std::string(14, 'b');
    struct Case {
        std::string text;
        std::string first;
        std::string second;
    };
    const Case cases[] = {
        {"short", "short", ""},
        {std::string(50, 'c'), std::string(50, 'c'), ""},
        {noSpace, "", "    " + noSpace},
        {spaced, std::string(45, 'a'), "     " + std::string(14, 'b')},
    };
    for (const Case& c : cases) {
        const auto [first, second] = ChatArea::Wrap(c.text);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(second, c.second) << c.text;
    }
    // The empty first part leaves the first line free for the second part.
    chat->AddLine("");
    chat->AddLine(("    " + noSpace).c_str());
    EXPECT_EQ(Line(0), "    " + noSpace);
    EXPECT_EQ(Line(1), "");
}

TEST_F(ChatAreaTest, AFourthLineScrollsAndLinesExpireAfterTenSeconds)
{
    for (const char* text : {"one", "two", "three", "four"})
        chat->AddLine(text);
    EXPECT_EQ(Line(0), "two");
    EXPECT_EQ(Line(1), "three");
    EXPECT_EQ(Line(2), "four");
    // Exactly 10000 ticks after it was added a line still shows; it goes at 10001.
    s_tick += 10000;
    chat->ReceiveLines();
    EXPECT_EQ(Line(0), "two");
    // The lines were added at the same tick, yet one call to ReceiveLines removes just the top
    // one: "three" moves up and the last row empties.
    s_tick += 1;
    chat->ReceiveLines();
    EXPECT_EQ(Line(0), "three");
    EXPECT_EQ(Line(2), "");
    // The box never takes the mouse: clicks reach the playfield beneath.
    EXPECT_FALSE(chat->HitTest(20, 20));
}

}  // namespace
