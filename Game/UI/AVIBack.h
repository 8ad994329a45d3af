#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "Gfx/NGfxRect.h"
#include "Sys/NSysString.h"
#include "UI/UIBase.h"

// The black screen behind the end-of-game movies. Play starts a movie two
// frames after the call (the dialog first appears); when a movie ends the
// follow-up decides what comes next: another movie, the closing movie
// ("ENDGAME"), the winner ("GOTOMENU"), nothing ("CREDITS"), or, after a
// bungled trap, back to the game ("NOVIDEO").
class AVIBack : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(AVIBack, UIBase);

    static constexpr const char* kNoVideo = "NOVIDEO";
    static constexpr const char* kEndGame = "ENDGAME";
    static constexpr const char* kGoToMenu = "GOTOMENU";
    static constexpr const char* kCredits = "CREDITS";
    static constexpr const char* kClosingMovie = "rufkin_closing.avi";
    // The movie player's mode that fits the film into its rectangle.
    static constexpr int32_t kFitMode = 2;
    // The frame drawn around a film, and the window in it that the film fits.
    static constexpr const char* kFrameImage = "UIRes\\AVIwindow_small.img";
    static constexpr NGfxRect kFilmRect{160, 120, 480, 400};
    // Frames the dialog gets to appear before its movie starts.
    static constexpr int32_t kFramesBeforeStart = 2;

    void Play(const char* movie, const char* followUp);
    const NSysString& GetFollowUp() const noexcept { return m_followUp; }
    void Update() override;

private:
    // Plays the movie in its frame; one that does not open leaves the
    // follow-up to act at the next update.
    void Start(const char* movie);
    void ActOnFollowUp();

    NSysString m_movie;
    NSysString m_followUp;
    int32_t m_countdown = 0;
};
