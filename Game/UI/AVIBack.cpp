/*
 * Runs a chain of movies from Update. Play only records the names and arms a countdown; once that
 * has run out and no movie is playing, ActOnFollowUp reads the follow-up and, where another film
 * is due, replaces it before starting that film. A follow-up that is itself a movie name thus
 * leads to that movie, then the closing movie, then the winner dialog.
 */
#include "UI/AVIBack.h"

#include <cstring>

#include "AI/WorldPlayer.h"
#include "Base/DialogIds.h"
#include "Gui/NGuiManager.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "UI/GameUiServices.h"
#include "UI/UIManager.h"
#include "UI/UiMovies.h"

namespace {

void ClearPendingSpin(World& world)
{
    if (WorldPlayer* player = world.CurrentPlayer())
        player->SetGoalState(WorldPlayer::kGoalNone);
}

}  // namespace

void AVIBack::Play(const char* movie, const char* followUp)
{
    m_movie = movie;
    m_followUp = followUp;
    m_countdown = 1;
}

void AVIBack::Start(const char* movie)
{
    NGuiManager::Get()->SetFocus(this);
    static_cast<void>(Services().menus.movies.PlayFramed(kFrameImage, movie, kFitMode, kFilmRect));
}

void AVIBack::Update()
{
    UIBase::Update();
    // Play sets 1: the first update makes it 2 and waits, the second makes it 3 and starts the
    // movie.
    if (m_countdown > 0) {
        ++m_countdown;
        if (m_countdown <= kFramesBeforeStart)
            return;
        m_countdown = 0;
        static_cast<void>(Services().menus.movies.PlayFramed(kFrameImage, m_movie, kFitMode, kFilmRect));
        return;
    }
    if (Services().menus.movies.IsPlaying())
        return;
    ActOnFollowUp();
}

void AVIBack::ActOnFollowUp()
{
    UIManager& ui = UIManager::GetInstance();
    World* world = ui.GetWorld();
    if (!world)
        return;
    const char* followUp = m_followUp;
    if (std::strcmp(followUp, kGoToMenu) == 0) {
        ui.HideCurrent();
        ui.RedrawBottomBar();
        ClearPendingSpin(*world);
        static_cast<void>(ui.ShowDialog(DialogIds::kWhoWonDlg));
    } else if (std::strcmp(followUp, kCredits) == 0) {
        // The follow-up is kept, so later updates end here too until Play sets another.
        return;
    } else if (std::strcmp(followUp, kEndGame) == 0) {
        m_followUp = kGoToMenu;
        Start(kClosingMovie);
    } else if (std::strcmp(followUp, kNoVideo) == 0) {
        ClearPendingSpin(*world);
        ui.HideCurrent();
        ui.RedrawBottomBar();
        if (TurnEngine* engine = world->Engine())
            engine->PayTrap();
    } else {
        // Copied first, because the next assignment overwrites the string that holds the movie's
        // name.
        const NSysString movie = m_followUp;
        m_followUp = kEndGame;
        Start(movie);
    }
}
