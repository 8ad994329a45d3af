#pragma once

#include "AI/TurnContext.h"
#include "AI/TurnDisplay.h"
#include "Rules/TurnEngine.h"

class NSysFile;

// An engine's rules in a network game: the turn waits in state 8 while the
// machines wait for each other, the owner's announced end of turn is
// remembered, and a saved game holds nothing of the engine.
template <class Engine>
class NetworkTurnEngine : public Engine {
public:
    using Engine::Engine;

    bool IsTurnEndAnnounced() const override { return m_turnEndAnnounced; }
    void SetTurnEndAnnounced(bool announced) override { m_turnEndAnnounced = announced; }

    void Pause() override
    {
        m_savedState = this->State();
        this->SetStateDirectly(TurnEngine::statePaused);
        this->Context().Display().SetPaused(true);
    }

    void Resume() override
    {
        if (m_savedState != kNoneSaved) {
            this->SetStateDirectly(m_savedState);
            m_savedState = kNoneSaved;
        }
        this->Context().Display().SetPaused(false);
    }

    // Paused, the turn goes on only when nothing is saved to resume and no
    // dialog is up; otherwise as the engine's rules.
    void Step() override
    {
        if (this->State() != TurnEngine::statePaused) {
            Engine::Step();
            return;
        }
        if (!this->Context().DialogCurrent() && m_savedState == kNoneSaved)
            this->SetStateDirectly(TurnEngine::stateWaiting);
    }

    [[nodiscard]] bool Load(NSysFile&) override { return true; }
    [[nodiscard]] bool Save(NSysFile&) override { return true; }

private:
    static constexpr int32_t kNoneSaved = TurnEngine::stateNotStarted;

    int32_t m_savedState = kNoneSaved;
    bool m_turnEndAnnounced = false;
};
