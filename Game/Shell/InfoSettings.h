#pragma once

#include <cstdint>

#include "AI/GameSettings.h"
#include "Base/DialogIds.h"
#include "Shell/FpsCounter.h"
#include "Sys/NSysString.h"

// The player's display switches on this machine and the information
// readouts that F1 toggles (seed, frames per second, flip and lighting
// times) with short timed messages, all as LED texts.
class InfoSettings : public GameSettings {
public:
    static constexpr int32_t kCreateFailedMessage = 3;
    static constexpr uint32_t kHintTime = 3500;
    // The bottom bar, which takes character 7 as its escape action.
    static constexpr int32_t kCdVolumeStep = 10;

    // Made on first use; when it cannot be made, the fatal exit with message
    // kCreateFailedMessage.
    static InfoSettings& Get();
    static void Destroy();

    void SetInfoShown(bool on);
    bool IsInfoShown() const noexcept { return m_infoShown; }
    void ShowSeed(bool on);
    bool IsSeedShown() const noexcept { return m_seedItem >= 0; }
    void ShowFlip(bool on);
    void SetFlipTime(uint32_t milliseconds);
    bool IsFlipShown() const noexcept { return m_flipItem >= 0; }
    // Shows 0 until the first timed lighting pass sets the time.
    void ShowShade(bool on);
    void SetShadeTime(uint32_t milliseconds);
    bool IsShadeShown() const noexcept { return m_shadeItem >= 0; }
    void SetFpsShown(bool on);
    bool IsFpsShown() const noexcept { return m_fpsShown; }
    // Once per frame.
    void Tick();
    // Only while the information is shown.
    void ShowMessage(const char* text, uint32_t milliseconds);
    // Switching shading off sets the display mode again: the software
    // lighting pass, which wants its pages in system memory, is off.
    void SetShading(bool on);
    // Only while a game runs: the bottom bar's escape action.
    void ShowEscapeMenu();
    void RaiseCdVolume();
    void LowerCdVolume();

    void SetShadows(bool on) noexcept { m_shadows = on; }
    void SetHelpHints(bool on) noexcept { m_helpHints = on; }
    // Nothing sets it on this platform: there is no hardware lighting.
    bool Is3DHardware() const noexcept { return m_hardware3D; }
    int32_t GetEffectsVolume() const noexcept { return m_effectsVolume; }
    void SetEffectsVolume(int32_t volume) noexcept { m_effectsVolume = volume; }
    // Item indices of the readouts, -1 for none.
    int32_t GetSeedItem() const noexcept { return m_seedItem; }
    int32_t GetFlipItem() const noexcept { return m_flipItem; }
    int32_t GetShadeItem() const noexcept { return m_shadeItem; }
    int32_t GetFpsItem() const noexcept { return m_fps.GetItem(); }

    // GameSettings.
    bool HelpHints() const override { return m_helpHints; }
    void SwitchOffHelpHints() override { m_helpHints = false; }
    int32_t WalkingOption() const override { return m_walking ? 1 : 0; }
    void SetWalkingOption(int32_t option) override { m_walking = option != 0; }
    bool Shadows() const override { return m_shadows; }
    bool Shading() const override { return m_shading; }
    void SetChaseLighting(bool on) override;
    void RefreshSeedReadout() override;

private:
    bool m_shadows = true;
    bool m_shading = true;
    bool m_hardware3D = false;
    bool m_helpHints = true;
    bool m_walking = true;
    bool m_infoShown = false;
    int32_t m_seedItem = -1;
    bool m_fpsShown = false;
    FpsCounter m_fps;
    bool m_messagesOn = false;
    int32_t m_shadeItem = -1;
    NSysString m_shadeText = "SHADE 0";
    int32_t m_flipItem = -1;
    int32_t m_effectsVolume = 50;
};
