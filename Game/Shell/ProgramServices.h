#pragma once

#include <memory>

#include "AI/GameApp.h"
#include "Rules/GameServices.h"
#include "UI/SurfaceDrawTarget.h"

class AppUi;
class RufkinApp;
class WorldSound;

// What the program gives each game controller: the process's own setup
// record, options, generator, settings, session and stopwatch, the sound of
// the sound manager, the playfield drawn into the back page, and the
// application's side (cursor, movies, resource groups, a frame now, the
// installed folders).
class ProgramServices final : public GameApp {
public:
    explicit ProgramServices(RufkinApp& app);
    ~ProgramServices() override;
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    // Puts the world's frame sounds and light sources in place (the sound
    // manager exists by then), and takes them away; each only once.
    void Install();
    void Remove();
    // The shade maps go with each game, so their light sources are put in
    // place again before the next one loads, and away when they go.
    void InstallLights();
    void RemoveLights();

    GameServices Make(AppUi& ui);

    // GameApp.
    void ShowCursor(bool show) override;
    bool CursorShown() const override;
    bool MoviePlaying() const override;
    void SetResourceGroup(int32_t group) override;
    bool UnloadResourceGroup(int32_t group) override;
    void PresentFrame() override;
    NSysString LevelsFolder() const override;
    NSysString SaveGamesFolder() const override;

private:
    RufkinApp& m_app;
    std::unique_ptr<WorldSound> m_sound;
    SurfaceDrawTarget m_target;
};
