/*
 * Runs the clue book over three kinds of controls: clue pictures, biography pages and, in a
 * hot-seat game, book buttons. AddBiographies builds the pages, hidden; Setup ties the book to a
 * player and must come before clues can show. Outside a hot-seat game it shows them all at once,
 * otherwise BookPressed and BookReleased show and hide them. ShowClues picks the picture to blink,
 * PreDraw makes it blink, and HideClues stops it.
 */
#include "UI/SuspectMenu.h"

#include "AI/Player_AI.h"
#include "Base/GameInstance.h"
#include "Gui/NGuiManager.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysStopwatch.h"
#include "UI/ControlLookup.h"
#include "UI/CreateDialogFromClass.h"
#include "UI/GameUiServices.h"
#include "UI/SuspectBio.h"
#include "UI/UIManager.h"

namespace {

// The suspect, not the place in the table, sets the page's id: the first entry, suspect 4, becomes
// kFirstBio + 4.
struct Biography {
    int32_t suspect;
    const char* section;
    const char* line;
};

// The order the pages are made in.
constexpr Biography kBiographies[] = {
    {4, "ClownInfoWindow", "Loading ClownInfo\n"},       {2, "FarmerInfoWindow", "Loading FarmerInfo\n"},
    {1, "MagicianInfoWindow", "Loading MagicianInfo\n"}, {0, "GuardInfoWindow", "Loading GuardInfo\n"},
    {5, "BankerInfoWindow", "Loading BankerInfo\n"},     {3, "GroundskeeperInfoWindow", "Loading GroundskeeperInfo\n"},
};

}  // namespace

void SuspectMenu::AddBiographies()
{
    NGuiManager* gui = NGuiManager::Get();
    for (const Biography& page : kBiographies) {
        NSysLog("%s", page.line);
        NGuiWindow* window =
            CreateDialogFromClass(&SuspectBio::s_classRecord, 0, 0, NGfxRect{}, this, kFirstBio + page.suspect);
        auto* bio = dynamic_cast<SuspectBio*>(window);
        // A window of another class is destroyed at once, and the loop goes on to the next page.
        if (!bio) {
            if (window)
                gui->DestroyNow(window);
            continue;
        }
        static_cast<void>(bio->CreateFromTemplate(page.section));
        gui->ShowWindow(bio, 0);
    }
}

void SuspectMenu::Setup(Player_AI* player)
{
    m_player = player;
    // Clues of an earlier opening (another player, or one that has gone)
    // must not stay on show.
    for (int32_t suspect = 0; suspect < kSuspects; ++suspect)
        HideClues(suspect);
    const bool hotSeat = Services().menus.setup.GetGameMode() == GameInstance::modeHotSeat;
    // Every control numbered from kFirstBook up to kHotSeatCaption is switched here, so a new id
    // in between follows along.
    for (int32_t id = kFirstBook; id < kHotSeatCaption; ++id)
        ShowControl(id, hotSeat);
    ShowControl(kHotSeatCaption, hotSeat);
    ShowControl(kAllBooks, hotSeat);
    if (!hotSeat) {
        for (int32_t suspect = 0; suspect < kSuspects; ++suspect)
            ShowClues(suspect);
    }
}

void SuspectMenu::ShowClues(int32_t suspect)
{
    if (!m_player)
        return;
    const ClueRecord& record = m_player->GetClueRecord(suspect);
    for (int32_t slot = 0; slot < ClueRecord::kClues; ++slot) {
        const int32_t clue = record.clue[static_cast<size_t>(slot)];
        if (clue == kNoClue)
            continue;
        // Pictures run suspect by suspect: slot 1 of suspect 2 is kFirstClue + 2 * kClues + 1.
        const int32_t picture = kFirstClue + ClueRecord::kClues * suspect + slot;
        ShowControl(picture, true);
        if (clue == m_player->GetLastClue()) {
            m_blinking = picture;
            m_lastBlink = Now();
        }
    }
}

void SuspectMenu::HideClues(int32_t suspect)
{
    for (int32_t slot = 0; slot < ClueRecord::kClues; ++slot)
        ShowControl(kFirstClue + ClueRecord::kClues * suspect + slot, false);
    // The blink stops whichever suspect is hidden; ShowClues starts it again when the newest clue
    // is next shown.
    if (m_blinking != 0)
        ShowControl(m_blinking, false);
    m_blinking = 0;
}

// An id that is neither kAllBooks nor a single suspect's button does nothing.
template <class Action>
void SuspectMenu::ForBook(int32_t book, Action action)
{
    if (book == DialogIds::SuspectMenu::kAllBooks) {
        for (int32_t suspect = 0; suspect < kSuspects; ++suspect)
            action(suspect);
    } else if (book >= DialogIds::SuspectMenu::kFirstBook && book < DialogIds::SuspectMenu::kFirstBook + kSuspects) {
        action(book - DialogIds::SuspectMenu::kFirstBook);
    }
}

void SuspectMenu::BookPressed(int32_t book)
{
    ForBook(book, [this](int32_t suspect) { ShowClues(suspect); });
}

void SuspectMenu::BookReleased(int32_t book)
{
    ForBook(book, [this](int32_t suspect) { HideClues(suspect); });
}

void SuspectMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0 || id < kFirstSuspectButton || id >= kFirstSuspectButton + kSuspects)
        return;
    const int32_t suspect = id - kFirstSuspectButton;
    PlaySuspectCluesVoice(suspect);
    // All pages go first, so one biography at most is open.
    for (int32_t bio = 0; bio < kSuspects; ++bio)
        ShowControl(kFirstBio + bio, false);
    ShowControl(kFirstBio + suspect, true);
}

void SuspectMenu::PreDraw(NGfxSurface* surface)
{
    UIBase::PreDraw(surface);
    for (int32_t bio = 0; bio < kSuspects; ++bio) {
        // Pages that could not be made are passed over.
        if (NGuiWindow* window = FindControl(this, kFirstBio + bio))
            window->Invalidate();
    }
    if (m_blinking == 0)
        return;
    // Unsigned difference: the stopwatch may wrap in a very long session.
    const uint32_t now = Now();
    // At 400 ms exactly the picture keeps its state; it flips on the first draw after that.
    if (now - m_lastBlink <= kBlinkMs)
        return;
    m_lastBlink = now;
    ShowControl(m_blinking, !ControlShown(m_blinking));
}

uint32_t SuspectMenu::Now()
{
    World* world = UIManager::GetInstance().GetWorld();
    return world ? world->Services().stopwatch.Elapsed() : 0;
}
