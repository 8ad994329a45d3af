#pragma once

// What the turn phases have already shown or played in the current turn, so
// that a phase run once per frame does each once. Each game starts, and each
// load resumes, with all clear.
struct WorldTurnPhaseFlags {
    bool startVoicePlayed = false;
    bool funWheelOfferShown = false;
    bool chaosDialogShown = false;
    bool chaosAssignShown = false;
};
