#pragma once

#include "UI/UiConnection.h"
#include "UI/UiCursor.h"
#include "UI/UiFolders.h"
#include "UI/UiMessages.h"
#include "UI/UiMovies.h"
#include "UI/UiSettings.h"
#include "UI/UiSound.h"
#include "UI/UiVolumes.h"

class AppMenus;
class MovieHost;

// The shell's objects as the menus and dialogs reach them. Each call goes to
// the shell's singleton of the moment (the sound manager, the film player,
// the info settings, the folders), which the game application makes and
// tears down around the menus; what does not exist yet is silently skipped.
class ShellUiServices : public UiFolders,
                        public UiSound,
                        public UiMovies,
                        public UiCursor,
                        public UiSettings,
                        public UiVolumes,
                        public UiConnection,
                        public UiMessages {
public:
    // The film player is made over host and menus on its first use.
    ShellUiServices(MovieHost& host, AppMenus& menus) noexcept : m_host(host), m_menus(menus) {}

    NSysString SaveGamesDir() const override;

    void PlaySample(int32_t wave) override;
    void PlayStream(int32_t wave) override;
    void StopStream(int32_t wave) override;
    void StopAll() override;
    void ShowMessage(const char* text, uint32_t milliseconds) override;
    void PlayCdTrack(int32_t track) override;

    bool PlayFile(const char* fileName, int32_t mode) override;
    bool PlayFramed(const char* frameImage, const char* fileName, int32_t mode, const NGfxRect& rect) override;
    bool IsPlaying() const override;
    void Update() override;

    void ShowCursor(bool on) override;
    void SetCursorImage(int32_t image) override;

    void SetHelpHints(bool on) override;
    void SetShading(bool on) override;
    void SetWalking(bool on) override;
    void SetShadows(bool on) override;
    int32_t GetAppliedEffectsVolume() const override;
    void SetAppliedEffectsVolume(int32_t volume) override;

    void SetCdVolume(int32_t volume) override;
    void SetMasterVolume(int32_t volume) override;

    // The page is the registry file's value kOnlineServicePageValue.
    void SetServiceProvider(int32_t provider) override;
    [[nodiscard]] bool OpenOnlineServicePage() override;
    NetSession* Session() override;
    uint32_t StopwatchElapsed() const override;

    static constexpr const char* kOnlineServicePageValue = "OnlineServicePage";

private:
    MovieHost& m_host;
    AppMenus& m_menus;
};
