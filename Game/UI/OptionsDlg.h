#pragma once

#include "Base/DialogIds.h"
#include "UI/PrefsRecord.h"
#include "UI/UIBase.h"

class NGuiSliderCtrl;

// The preferences during a game: the four switches as button pairs and the
// music and effects sliders, which act at once. OK applies the switches,
// writes "Prefs.ini" and goes back to the escape menu. In a network game the
// help hints stay off, and only the host chooses walking for everyone.
class OptionsDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(OptionsDlg, UIBase);

    using enum DialogIds::OptionsDlg::Control;
    static constexpr int32_t kMusicTrack = 9;
    static constexpr int32_t kProbeWave = 0;

    bool OnInitDialog() override;
    void Setup();
    void Update() override;
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

    const PrefsRecord& GetPrefs() const noexcept { return m_prefs; }
    int32_t GetLastEffectsChange() const noexcept { return m_lastEffectsChange; }

private:
    struct Switch {
        int32_t onButton;
        uint8_t PrefsRecord::* value;
    };
    static const Switch kSwitches[4];

    // The record as it goes to the file: the switches a network game forces
    // keep the bytes the file held, so the player's own choice survives.
    PrefsRecord ToSave() const;

    PrefsRecord m_prefs;
    PrefsRecord m_read;
    int32_t m_lastEffectsChange = -1;
    NGuiSliderCtrl* m_music = nullptr;
    NGuiSliderCtrl* m_effects = nullptr;
};
