#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>

#include "Base/DialogIds.h"
#include "Sys/NSysMap.h"
#include "UI/AppUi.h"
#include "UI/GameUiServices.h"
#include "UI/SpinWindows.h"

class BottomBar;
class ChatArea;
class IsoViewWindow;
class NGuiWindow;
class SpinWheelDlg;
class UIBase;
struct NSysClassInfo;

// The in-game windows: the playfield, the bottom bar, the chat area of a
// network game and the dialogs, each made from its "Menu.ini" section the
// first time its id is asked for and kept for the game. At most one dialog
// is current; ShowDialog decides by the turn state, the seat, the current
// player's kind and the dialog already up whether a request shows.
// Main thread only.
class UIManager final : public AppUi {
public:
    static constexpr int32_t kBarTop = 424;

    struct Row {
        int32_t id;
        // Null while the dialog's class is still to come: the id then yields
        // no dialog, as an unknown one does.
        const NSysClassInfo* record;
        const char* section;
    };
    static std::span<const Row> Table();

    static UIManager& GetInstance();
    static void DestroyInstance();

    UIManager();
    ~UIManager() override;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // The game application's objects, before the first game.
    void SetServices(const MenuServices& menus, UiMessages& messages);
    const GameUiServices& Services() const { return *m_services; }
    World* GetWorld() const noexcept { return m_world; }

    // The window of the id, made hidden on first request; null for an id
    // outside the table, a class still to come, or a window that cannot be
    // made.
    NGuiWindow* GetDialog(int32_t id);
    // The window of the id, shown and made current only when the rules let
    // it; callers set it up either way.
    NGuiWindow* ShowDialog(int32_t id);
    void HideCurrent();
    UIBase* GetCurrent() const noexcept { return m_current; }
    // False for the system dialogs (escape, options, saving, rules and the
    // exit confirmation), which open only while the turn waits for an action.
    static bool IsGameplayDialog(int32_t id) noexcept;
    BottomBar* GetBar() const noexcept { return m_bar; }
    ChatArea* GetChat() const noexcept { return m_chat; }
    IsoViewWindow* GetPlayfield() const noexcept { return m_playfield; }
    // Kept by the bar's update: a dialog was current at its last run.
    bool DialogSeenLastFrame() const noexcept { return m_dialogSeenLastFrame; }
    void SetDialogSeenLastFrame(bool seen) noexcept { m_dialogSeenLastFrame = seen; }
    // The spin dialogs not destroyed yet.
    const SpinWindows& Spins() const noexcept { return m_spins; }
    // The loading picture of the seat, only when no dialog is current.
    bool ShowLoadPicture(int32_t seat);

    // AppUi.
    void Init(World& world) override;
    void ShowHud() override;
    void DestroyAll() override;
    void RefreshCurrent() override;
    void ShadeCurrent() override;
    void FocusChat() override;
    void ShowCursorHint(int32_t character, int32_t area) override;

    // GameUi.
    bool DialogCurrent() const override { return m_current != nullptr; }
    void HideCurrentDialog() override { HideCurrent(); }
    int32_t CurrentDialogId() const override;
    void AddChatLine(const char* text) override;
    void ClearHintFreeze() override;
    TurnDisplay& Bar() override;
    PlatRect ViewRect() const override;
    void ShowLoadScreen(int32_t seat) override { static_cast<void>(ShowLoadPicture(seat)); }
    void RedrawBottomBar() override;
    void ShowMessage(const char* text, int32_t ms) override;
    bool IsHelpShown() const override { return CurrentDialogId() == DialogIds::kMopsaHelpDlg; }
    bool IsLostTurnShown() const override { return CurrentDialogId() == DialogIds::kLostTurnDlg; }
    void ShowLostTurn() override { static_cast<void>(ShowDialog(DialogIds::kLostTurnDlg)); }
    // Through the accusation dialog, which plays the films.
    void PlaySuccessMovies(int32_t suspect) override;
    void PlayBungledMovie(int32_t suspect) override;
    void ShowWheel(SharedRandom::Wheel wheel) override;
    bool IsWheelSpinning() const override;
    void StartWheelSpin(SharedRandom::Wheel wheel) override;
    void ShowWheelQuestion(int32_t mode) override;
    void DestroyLeftWindow() override { m_spins.DestroyLeft(m_current); }
    // The player's update and the chase wait while a topic is unshown, so a
    // topic that nothing will show (a network game, a computer's turn, no
    // help dialog) counts as shown: the wait would never end.
    bool WasHelpTopicShown(int32_t topic) const override;
    void ShowHelpTopic(int32_t topic) override;
    void ShowAskSuspect(int32_t seat, int32_t suspect) override;
    void ShowChaseText(int32_t stage) override;
    bool IsChaseTextShown() const override;
    bool IsChaseTextDone() const override;
    void CloseChaseTextIfCurrent() override;

private:
    // The children of the trap dialog and the ask-for-trap dialog: one per
    // area, each made hidden from its section.
    static void AddTrapDiagrams(UIBase& dialog);
    static void AddAskTrapPages(UIBase& dialog);
    // The window made and built from its row (or the section given),
    // hidden, or null.
    NGuiWindow* Build(const Row& row, const char* section = nullptr);
    // A new spin dialog of the row's wheel for the segment the world draws
    // now (and logs): every machine of a network game draws it alike.
    SpinWheelDlg* MakeSpin(const Row& row);
    // The spin dialog built from the segment's section, keeping its outcome.
    SpinWheelDlg* SetWheelResult(const Row& row, int32_t segment);
    bool Refused(int32_t id) const;
    // The window of the id when it was made already.
    NGuiWindow* Made(int32_t id) const;
    // The world lets go of the dialog: the open flag clears and the area's
    // suspect acts again.
    void ReleaseWorld();

    std::optional<GameUiServices> m_services;
    ChatArea* m_chat = nullptr;
    NSysMap<uint32_t, NGuiWindow*> m_dialogs;
    World* m_world = nullptr;
    UIBase* m_current = nullptr;
    BottomBar* m_bar = nullptr;
    IsoViewWindow* m_playfield = nullptr;
    bool m_dialogSeenLastFrame = false;
    // Topics asked for while no help dialog could be made.
    std::set<int32_t> m_helpTopicsShown;
    SpinWindows m_spins;
};
