#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiSliderCtrl.h"
#include "Gui/NGuiStaticText.h"
#include "Shell/SoundManager.h"
#include "Support/ProgramDriver.h"
#include "Support/QuickGame.h"
#include "UI/ControlLookup.h"
#include "UI/CreateDialogFromClass.h"
#include "UI/PrefsFile.h"
#include "UI/RufkinMenu.h"
#include "UI/SpinChaosWheelDlg.h"
#include "UI/SpinFunWheelDlg.h"
#include "UI/TextViewMenu.h"
#include "UI/UIBase.h"
#include "UI/UIManager.h"

namespace {

// Clicks the control of the current menu and waits for the menu it leads to,
// which must be on the presented frame.
void Go(ProgramDriver& program, int32_t control, int32_t menu)
{
    SCOPED_TRACE("control " + std::to_string(control) + " to menu " + std::to_string(menu));
    ASSERT_TRUE(program.ClickMenu(control)) << "in menu " << program.CurrentMenuId();
    ASSERT_TRUE(program.WaitForMenu(menu));
    program.Pass(1);
    EXPECT_TRUE(program.Presented(*program.CurrentMenu()));
}

struct Page {
    int32_t from;
    int32_t button;
    // The text that shows and scrolls in the text view.
    int32_t text;
};

const Page kPages[] = {
    {8700, 8702, 8760}, {8700, 8703, 8761}, {8700, 8704, 8762}, {8700, 8705, 8763}, {8700, 8706, 8764},
    {8700, 8707, 8765}, {8800, 8801, 8771}, {8800, 8802, 8772}, {8800, 8803, 8774},
};

// Every page of the rules and the credits through its button, scrolled by a
// click on the slider's track, and back.
void ReadPages(ProgramDriver& program, int32_t from)
{
    for (const Page& page : kPages) {
        if (page.from != from)
            continue;
        SCOPED_TRACE("page " + std::to_string(page.button));
        Go(program, page.button, MenuIds::kTextViewMenu);
        RufkinMenu* view = program.CurrentMenu();
        EXPECT_TRUE(ProgramDriver::Visible(view, page.text));
        auto* text = FindControlAs<NGuiStaticText>(view, page.text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetTextBlock().GetFirstLine(), 0);
        if (text->GetLineCount() > 8) {
            ASSERT_TRUE(program.ClickInside(view, TextViewMenu::kSlider, 0.5, 0.9));
            program.Pass(1);
            EXPECT_GT(text->GetTextBlock().GetFirstLine(), 0);
        }
        if (page.button == 8803) {
            // The page opens on its first tab, the leftmost.
            const auto left = [&](int32_t tab) { return FindControl(view, tab)->GetWindowRect().left; };
            EXPECT_LT(left(8770), left(8768));
            EXPECT_LT(left(8770), left(8769));
            // The tabs swap the tabbed text.
            for (const auto& [tab, shown] : {std::pair{8768, 8773}, {8769, 8775}, {8770, 8774}}) {
                ASSERT_TRUE(program.ClickMenu(tab));
                program.Pass(1);
                EXPECT_TRUE(ProgramDriver::Visible(view, shown)) << tab;
            }
        }
        Go(program, 8753, from);
    }
}

TEST(MenusEndToEndTest, EveryFrontEndMenuShowsOnTheFrameAndLeadsOnAndBack)
{
    ProgramDriver program;
    program.Run([](ProgramDriver& p) {
        ASSERT_TRUE(p.WaitForMenu(MenuIds::kMainMenu));
        p.Pass(1);
        EXPECT_TRUE(p.Presented(*p.CurrentMenu()));

        Go(p, 7002, 8800);
        ReadPages(p, 8800);
        Go(p, 8804, MenuIds::kMainMenu);

        Go(p, 7003, 8700);
        ReadPages(p, 8700);
        Go(p, 8701, MenuIds::kMainMenu);

        // Load with no saved game lists nothing.
        Go(p, 7008, 8900);
        for (int32_t slot = 8901; slot <= 8908; ++slot)
            EXPECT_FALSE(ProgramDriver::Visible(p.CurrentMenu(), slot)) << slot;
        Go(p, 8909, MenuIds::kMainMenu);

        // The connection menu, the hot seat's count, and back each time.
        Go(p, 7006, 8200);
        Go(p, 8204, 8650);
        Go(p, 8652, 8200);
        Go(p, 8205, MenuIds::kMainMenu);

        EXPECT_EQ(p.TemplateProblems(), std::vector<std::string>{});
    });
}

TEST(MenusEndToEndTest, OptionsTakeEverySwitchAndBothSlidersAndDoneWritesThemAll)
{
    ProgramDriver program;
    program.Run([](ProgramDriver& p) {
        ASSERT_TRUE(p.WaitForMenu(MenuIds::kMainMenu));
        Go(p, 7004, 8600);
        RufkinMenu* options = p.CurrentMenu();
        // Each switch is a pair of buttons of which one shows; a click shows
        // the other. First-run defaults: hints, walking and shadows on,
        // shading off.
        const std::pair<int32_t, int32_t> switches[] = {{8603, 8604}, {8606, 8605}, {8607, 8608}, {8609, 8610}};
        for (const auto& [shown, other] : switches) {
            ASSERT_TRUE(ProgramDriver::Visible(options, shown)) << shown;
            ASSERT_TRUE(p.ClickMenu(shown));
            p.Pass(1);
            EXPECT_FALSE(ProgramDriver::Visible(options, shown)) << shown;
            EXPECT_TRUE(ProgramDriver::Visible(options, other)) << shown;
        }
        for (int32_t id : {8611, 8612}) {
            auto* slider = FindControlAs<NGuiSliderCtrl>(options, id);
            ASSERT_NE(slider, nullptr);
            const int32_t before = slider->GetPos();
            ASSERT_TRUE(p.ClickInside(options, id, 0.05, 0.5));
            p.Pass(1);
            EXPECT_NE(slider->GetPos(), before) << id;
        }
        Go(p, 8601, MenuIds::kMainMenu);
        EXPECT_EQ(p.TemplateProblems(), std::vector<std::string>{});
    });
    const std::string written = program.harness.park.Folder().ReadFile(PrefsFile::kFile);
    ASSERT_EQ(written.size(), 12u);
    EXPECT_EQ(written.substr(0, 4), std::string("\x00\x01\x00\x00", 4));
}

// A typed name starts inside its box, off its edge: no ink in the box's
// first columns.
TEST(MenusEndToEndTest, ATypedNameKeepsOffTheEdgeOfItsBox)
{
    ProgramDriver program;
    program.Run([](ProgramDriver& p) {
        ASSERT_TRUE(p.WaitForMenu(MenuIds::kMainMenu));
        Go(p, 7007, 7200);
        ASSERT_TRUE(p.ClickMenu(7210));
        p.Type("Wilma");
        p.Pass(1);
        const NGuiWindow* box = FindControl(p.CurrentMenu(), 7202);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(ProgramDriver::Visible(p.CurrentMenu(), 7202));
        const NGfxRect rect = box->GetScreenRect();
        const uint16_t fill = p.Pixel(rect.right - 1, rect.bottom - 1);
        // Pixels of the box from its left to column right that are not its fill.
        const auto ink = [&](int32_t right) {
            int32_t count = 0;
            for (int32_t y = rect.top; y < rect.bottom; ++y)
                for (int32_t x = rect.left; x < right; ++x)
                    count += p.Pixel(x, y) != fill ? 1 : 0;
            return count;
        };
        EXPECT_EQ(ink(rect.left + 3), 0);
        EXPECT_GT(ink(rect.right), 0) << "the name shows";
    });
}

}  // namespace

namespace {

// Each wheel's dialog from the section of every segment, made and let go.
void BuildEveryWheelSegment(const NSysClassInfo* record, const SpinWheelDlg::Kind& kind)
{
    constexpr int32_t kSegments = 12;
    for (int32_t segment = 1; segment <= kSegments; ++segment) {
        const std::string section = kind.section + std::to_string(segment);
        auto* dialog = dynamic_cast<UIBase*>(CreateDialogFromClass(record, 0, 0, NGfxRect{}, nullptr, kind.id));
        ASSERT_NE(dialog, nullptr) << section;
        EXPECT_TRUE(dialog->CreateFromTemplate(section.c_str())) << section;
        NGuiManager::Get()->DestroyNow(dialog);
    }
}

TEST(MenusEndToEndTest, EveryInGameDialogAndEveryWheelSegmentIsBuiltOnAParkWorld)
{
    ProgramDriver program("-windowed -skipintro -skipleadin");
    program.Run([](ProgramDriver& p) {
        StartQuickGame(p);
        UIManager& ui = UIManager::GetInstance();
        for (const UIManager::Row& row : UIManager::Table()) {
            if (row.id != DialogIds::kSpinFunWheelDlg && row.id != DialogIds::kSpinChaosWheelDlg) {
                EXPECT_NE(ui.GetDialog(row.id), nullptr) << row.section;
            }
        }
        BuildEveryWheelSegment(&SpinFunWheelDlg::s_classRecord, SpinFunWheelDlg::kKind);
        BuildEveryWheelSegment(&SpinChaosWheelDlg::s_classRecord, SpinChaosWheelDlg::kKind);
        p.Pass(2);
        EXPECT_EQ(p.TemplateProblems(), std::vector<std::string>{});
    });
}

// The sound device keeps real time under a stepped clock: while a voice
// plays each pass lasts a frame of real time, so that a computer's turn that
// waits on a suspect's answer ends within a bound in passes however fast the
// passes run (spinning, they overran the bound on a loaded machine).
TEST(MenusEndToEndTest, ASteppedPassLastsARealFrameWhileAVoicePlays)
{
    // A suspect's line of three syllables: some 800 ms.
    constexpr int32_t kVoice = 278;
    constexpr int32_t kPasses = 5;
    ProgramDriver program;
    program.Run([](ProgramDriver& p) {
        ASSERT_TRUE(p.WaitForMenu(MenuIds::kMainMenu));
        SoundManager* sound = SoundManager::Get();
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(sound->PlayTransient(kVoice, false, 0, 0), nullptr);
        const auto start = std::chrono::steady_clock::now();
        p.Pass(kPasses);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(sound->IsTransientPlaying(kVoice)) << "the voice ended before the passes did";
        // A frame each, but for the moment the voice took to start.
        EXPECT_GE(elapsed, std::chrono::milliseconds((kPasses - 1) * ProgramDriver::kFrameMs));
    });
}

}  // namespace
