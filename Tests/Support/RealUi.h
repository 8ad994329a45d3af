#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "AI/GameUi.h"
#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Gui/NGuiManager.h"
#include "Support/FilmShell.h"
#include "Support/MachineUi.h"
#include "Support/MemSurfaces.h"

class SampleUiFactory;
class UIManager;

// The program's in-game interface for a GameMachine: the real UI manager with
// its bar, dialogs and chat area, made from the park's "Menu.ini" and art, in
// a window manager with a 640 x 480 desktop that draws into a memory page
// every frame; films come from a shell whose films last a few frames, sounds
// are recorded by it. The park (written with its interface) must be the
// working folder. One at a time in a process: the window manager and the UI
// manager are singletons.
//
// The wheels, the accusation's movies and the chaos-spin notice are played by
// stand-ins while their dialog classes are still to come: the spin dialog
// draws its segment when shown, stays current for its real 18 s (fun) or 12 s
// (chaos) on the game's stopwatch, then its outcome takes effect; a right
// accusation plays the closing film in the real movie dialog, which ends in
// the winner dialog; a wrong one costs its snacks and the trap, and its film
// returns to the game. Once a class lands, its calls go to the UI manager.
class RealUi final : public MachineUi, public GameUi {
public:
    static constexpr int32_t kFunSpinMs = 18000;
    static constexpr int32_t kChaosSpinMs = 12000;
    static constexpr const char* kBungledFilm = "bungled.avi";

    // uiFolder: the host path of the park's UI folder.
    explicit RealUi(const std::string& uiFolder);
    ~RealUi() override;
    RealUi(const RealUi&) = delete;
    RealUi& operator=(const RealUi&) = delete;

    // False while the id's dialog class is still to come.
    static bool HasDialog(int32_t id);

    static UIManager& Manager();
    NGfxSurface& Page() noexcept { return *m_page; }
    // The seat whose winner dialog showed, 4 before.
    int32_t Winner() const noexcept { return m_winner; }
    // A person's click at a point of the screen: the pointer moves there and
    // the left button goes down and up, for the next frame to dispatch to the
    // window under it.
    void Click(int32_t x, int32_t y);
    // The current dialog's control id when it shows and takes clicks, else
    // null.
    static const NGuiWindow* ClickableControl(int32_t id);

    // MachineUi.
    GameUi& Ui() override { return *this; }
    void Begin(World& world) override;
    void Frame() override;
    void End() override;

    // GameUi.
    bool DialogCurrent() const override;
    void HideCurrentDialog() override;
    int32_t CurrentDialogId() const override;
    void ShowWheel(SharedRandom::Wheel wheel) override;
    bool IsWheelSpinning() const override;
    void AddChatLine(const char* text) override;
    void StartWheelSpin(SharedRandom::Wheel wheel) override;
    void ClearHintFreeze() override;
    TurnDisplay& Bar() override;
    PlatRect ViewRect() const override;
    bool WasHelpTopicShown(int32_t topic) const override;
    void ShowHelpTopic(int32_t topic) override;
    void ShowLoadScreen(int32_t seat) override;
    void RedrawBottomBar() override;
    void PlaySuccessMovies(int32_t suspect) override;
    void PlayBungledMovie(int32_t suspect) override;
    void ShowMessage(const char* text, int32_t ms) override;
    bool IsHelpShown() const override;
    void DestroyLeftWindow() override;
    void ShowAskSuspect(int32_t seat, int32_t suspect) override;
    void ShowWheelQuestion(int32_t mode) override;
    bool IsLostTurnShown() const override;
    void ShowLostTurn() override;
    void ShowChaseText(int32_t stage) override;
    bool IsChaseTextShown() const override;
    bool IsChaseTextDone() const override;
    void CloseChaseTextIfCurrent() override;

    FilmShell shell;

private:
    struct Spin {
        SharedRandom::Wheel wheel;
        int32_t outcome;
        uint32_t startedAt;
        uint32_t lasts;
        bool shown;
    };
    // The movie dialog, current, playing film then acting on followUp.
    void PlayFilm(const char* film, const char* followUp);
    uint32_t Now() const;

    // The menu manager's own: it reads the templates, nothing else.
    GameInstance m_menuSetup;
    CommandLineOptions m_menuOptions;
    std::unique_ptr<SampleUiFactory> m_factory;
    NGuiManager m_gui;
    MemSurfaces m_surfaces;
    MemSurfaces::Surface m_page;
    World* m_world = nullptr;
    std::optional<Spin> m_spin;
    int32_t m_winner = 4;
};
