/*
 * Prices an accusation, takes the player's pick and plays the films that follow. Setup works out
 * each suspect's clue state and leaves enabled the ones the player can afford; a click on a
 * suspect stores it in m_accused and brings up the accuse button, which passes it to the player's
 * AskCurrentSuspect. PlaySuccessMovies and PlayBungledMovie carry out the result: they pick the
 * films by area and suspect and hand them to the movie dialog.
 */
#include "UI/TrapSusDlg.h"

#include "AI/WorldPlayer.h"
#include "Base/DialogIds.h"
#include "Base/GameCounts.h"
#include "Gui/NGuiManager.h"
#include "Rules/World.h"
#include "UI/AVIBack.h"
#include "UI/ControlLookup.h"
#include "UI/UIManager.h"

namespace {

constexpr int32_t kCluesPerSuspect = 3;
// A pressed button's look.
constexpr int32_t kPressedLook = 2;

constexpr const char* kSuccessMovies[] = {
    "rufkin_trapfunhouse_success.avi",      "rufkin_trapmidway_success.avi",       "rufkin_traplogflume_success.avi",
    "rufkin_trapferriswheel_success.avi",   "rufkin_trapbumpercars_success.avi",   "rufkin_trappirateship_success.avi",
    "rufkin_traprollercoaster_success.avi", "rufkin_trapmerrygoround_success.avi", "rufkin_trapminiworld_success.avi"};
constexpr const char* kBungledMovies[] = {
    "rufkin_trapfunhouse_bungled.avi",      "rufkin_trapmidway_bungled.avi",       "rufkin_traplogflume_bungled.avi",
    "rufkin_trapferriswheel_bungled.avi",   "rufkin_trapbumpercars_bungled.avi",   "rufkin_trappirateship_bungled.avi",
    "rufkin_traprollercoaster_bungled.avi", "rufkin_trapmerrygoround_bungled.avi", "rufkin_trapminiworld_bungled.avi"};
constexpr const char* kUnveilingMovies[] = {"rufkin_unveiling_securityguard.avi", "rufkin_unveiling_magician.avi",
                                            "rufkin_unveiling_farmer.avi",        "rufkin_unveiling_groundskeeper.avi",
                                            "rufkin_unveiling_clown.avi",         "rufkin_unveiling_banker.avi"};

template <size_t N>
const char* Pick(const char* const (&table)[N], int32_t index) noexcept
{
    return index >= 0 && size_t(index) < N ? table[index] : "";
}

WorldPlayer* CurrentPlayer()
{
    const World* world = UIManager::GetInstance().GetWorld();
    return world ? world->CurrentPlayer() : nullptr;
}

// The movie dialog, shown, starting the film and then the follow-up.
void PlayOnMovieDialog(const char* movie, const char* followUp)
{
    if (auto* movies = dynamic_cast<AVIBack*>(UIManager::GetInstance().ShowDialog(DialogIds::kAVIBack)))
        movies->Play(movie, followUp);
}

int32_t CurrentArea()
{
    const World* world = UIManager::GetInstance().GetWorld();
    return world ? world->CurrentArea() : kNoArea;
}

}  // namespace

// Clue numbers run three to a suspect, so clue 7 counts for suspect 2 (7 / 3). Two of the three
// found leave 1 missing and a state of 2; none found gives 4, which is kNoClueState. The sum holds
// as long as FoundClues lists a clue once.
int32_t TrapSusDlg::ClueState(const PlayerHoldings& player, int32_t suspect)
{
    int32_t missing = kCluesPerSuspect;
    for (int32_t clue : player.FoundClues()) {
        if (clue / kCluesPerSuspect == suspect)
            --missing;
    }
    return 1 + missing;
}

const char* TrapSusDlg::SuccessMovie(int32_t area) noexcept
{
    return Pick(kSuccessMovies, area);
}

const char* TrapSusDlg::BungledMovie(int32_t area) noexcept
{
    return Pick(kBungledMovies, area);
}

const char* TrapSusDlg::UnveilingMovie(int32_t suspect) noexcept
{
    return Pick(kUnveilingMovies, suspect);
}

void TrapSusDlg::Setup()
{
    m_accused = kNoSuspect;
    // Update forces the pressed look on the chosen button, so it is taken back here while the
    // pointer is still known.
    if (m_chosen)
        m_chosen->SetVisualState(0);
    m_chosen = nullptr;
    ShowControl(kAccuse, false);
    for (int32_t id = kFirstClueState; id < kFirstClueState + kCluesPerSuspect * kSuspects; ++id)
        ShowControl(id, false);
    for (int32_t suspect = 0; suspect < kSuspects; ++suspect)
        EnableControl(kFirstSuspect + suspect, true);
    const WorldPlayer* player = CurrentPlayer();
    for (int32_t suspect = 0; suspect < kSuspects; ++suspect) {
        // Without a player every suspect gets kNoClueState and leaves the loop body early, so
        // player is not null further down.
        const int32_t state = player ? ClueState(*player, suspect) : kNoClueState;
        if (state == kNoClueState) {
            EnableControl(kFirstSuspect + suspect, false);
            continue;
        }
        // States 1 to 3 pick one of the suspect's three pictures: suspect 2 in state 1 shows
        // kFirstClueState + 6, in state 3 kFirstClueState + 8.
        ShowControl(kFirstClueState - 1 + kCluesPerSuspect * suspect + state, true);
        if (player->Snacks() < state)
            EnableControl(kFirstSuspect + suspect, false);
    }
}

void TrapSusDlg::OnControl(int32_t id, int32_t, int32_t)
{
    if (id >= kFirstSuspect && id < kFirstSuspect + kSuspects) {
        if (m_chosen)
            NGuiManager::Get()->EnableWindow(m_chosen, true);
        m_chosen = FindControl(this, id);
        m_accused = id - kFirstSuspect;
        PlayWhoIsSuspectVoice(m_accused);
        ShowControl(kAccuse, true);
        return;
    }
    if (id == kCancel) {
        UIManager::GetInstance().HideCurrent();
        return;
    }
    if (id == kAccuse) {
        // The choice is copied first because both members are reset before the player's handler
        // runs with it.
        const int32_t accused = m_accused;
        m_accused = kNoSuspect;
        m_chosen = nullptr;
        if (WorldPlayer* player = CurrentPlayer())
            player->AskCurrentSuspect(accused);
    }
}

void TrapSusDlg::Update()
{
    // The base goes first so that the pressed look is set last and stands.
    UIBase::Update();
    if (m_chosen)
        m_chosen->SetVisualState(kPressedLook);
}

void TrapSusDlg::PlaySuccessMovies(int32_t suspect)
{
    PlayOnMovieDialog(SuccessMovie(CurrentArea()), UnveilingMovie(suspect));
}

void TrapSusDlg::PlayBungledMovie(int32_t suspect)
{
    m_accused = suspect;
    // One pointer serves for both the payment and the loss of the parts, so they fall on the same
    // player. With one clue found the clue state is 3, and 3 snacks go.
    WorldPlayer* player = CurrentPlayer();
    if (player)
        player->AddSnacks(-ClueState(*player, suspect));
    PlayOnMovieDialog(BungledMovie(CurrentArea()), AVIBack::kNoVideo);
    if (player)
        player->DropAllTrapComponents(false);
}
