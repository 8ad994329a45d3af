#pragma once

#include "Base/MenuIds.h"
#include "UI/PrefsRecord.h"
#include "UI/RufkinMenu.h"

class NGuiSliderCtrl;

// The preferences: four switches, each a pair of buttons of which one shows,
// and the music and effects sliders, which act at once. Done applies and
// saves them to "Prefs.ini".
class OptionsMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(OptionsMenu, RufkinMenu);

    using enum MenuIds::OptionsMenu::Control;
    static constexpr int32_t kMusicTrack = 9;
    // Played at the new level each time the effects volume changes.
    static constexpr int32_t kProbeWave = 0;

    bool OnInitDialog() override;
    void Update() override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

    // Reads the file and shows its switches and slider positions, with the
    // options' music.
    void Refresh();
    void LoadPrefs();
    void ApplyPrefs() const;
    [[nodiscard]] bool SavePrefs() const;

    // The effects volume last heard from the slider; -1 since Refresh.
    int32_t GetLastEffectsChange() const noexcept { return m_lastEffectsChange; }

private:
    // Each switch's "on" button; its "off" button has the next id.
    struct Switch {
        int32_t onButton;
        uint8_t PrefsRecord::* value;
    };
    static const Switch kSwitches[4];

    void ShowSwitches() const;

    PrefsRecord m_prefs;
    int32_t m_lastEffectsChange = -1;
    NGuiSliderCtrl* m_music = nullptr;
    NGuiSliderCtrl* m_effects = nullptr;
};
