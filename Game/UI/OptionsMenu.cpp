/*
 * Edits the stored preferences outside a game, holding them in m_prefs between loading and saving.
 * Refresh fills the record and sets the controls from it, and relies on OnInitDialog having found
 * the sliders. Update passes slider moves on at once, while switch clicks wait in the record until
 * done applies and saves everything.
 */
#include "UI/OptionsMenu.h"

#include "Gui/NGuiSliderCtrl.h"
#include "UI/ControlLookup.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/PrefsFile.h"
#include "UI/UiSettings.h"
#include "UI/UiSound.h"
#include "UI/UiVolumes.h"

// The off button of a pair is reached as the on button's id + 1, so the ids must stay adjacent.
const OptionsMenu::Switch OptionsMenu::kSwitches[4] = {
    {kHelpOn, &PrefsRecord::helpHints},
    {kShadingOn, &PrefsRecord::shading},
    {kWalkingOn, &PrefsRecord::walking},
    {kShadowsOn, &PrefsRecord::shadows},
};

bool OptionsMenu::OnInitDialog()
{
    // Update reads both sliders every frame: look them up once.
    m_music = FindControlAs<NGuiSliderCtrl>(this, kMusicSlider);
    m_effects = FindControlAs<NGuiSliderCtrl>(this, kEffectsSlider);
    return RufkinMenu::OnInitDialog();
}

void OptionsMenu::Refresh()
{
    ShowControl(kNote, false);
    // Leaving without saving would keep the slider's volumes heard but not
    // stored, so the only way out is done.
    ShowControl(kCancel, false);
    m_lastEffectsChange = -1;
    // Loading comes first because the switches and both sliders are set from the record.
    LoadPrefs();
    ShowSwitches();
    if (m_music)
        m_music->SetPos(m_prefs.musicVolume);
    // Matching slider and record here keeps Update from taking the opening position for a change
    // and playing the sample.
    if (m_effects)
        m_effects->SetPos(m_prefs.effectsVolume);
    Services().sound.PlayCdTrack(kMusicTrack);
}

void OptionsMenu::LoadPrefs()
{
    PrefsFile::Load(m_prefs);
}

// Hands over the whole record, volumes included, although the sliders have already made theirs
// heard.
void OptionsMenu::ApplyPrefs() const
{
    m_prefs.ApplyTo(Services().settings, Services().volumes);
}

bool OptionsMenu::SavePrefs() const
{
    return PrefsFile::Save(m_prefs);
}

void OptionsMenu::ShowSwitches() const
{
    // A nonzero byte shows the on button and hides the off button; zero does the opposite.
    for (const Switch& entry : kSwitches) {
        const bool on = m_prefs.*entry.value != 0;
        ShowControl(entry.onButton, on);
        ShowControl(entry.onButton + 1, !on);
    }
}

void OptionsMenu::Update()
{
    RufkinMenu::Update();
    // The record doubles as the last position seen, so an unmoved slider costs one comparison and
    // sets no volume.
    if (m_music && m_music->GetPos() != m_prefs.musicVolume) {
        m_prefs.musicVolume = m_music->GetPos();
        Services().volumes.SetCdVolume(m_prefs.musicVolume);
    }
    if (m_effects && m_effects->GetPos() != m_prefs.effectsVolume) {
        m_prefs.effectsVolume = m_effects->GetPos();
        m_lastEffectsChange = m_prefs.effectsVolume;
        Services().volumes.SetMasterVolume(m_prefs.effectsVolume);
        Services().sound.PlaySample(kProbeWave);
    }
}

void OptionsMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    for (const Switch& entry : kSwitches) {
        if (id == entry.onButton || id == entry.onButton + 1) {
            const bool pressedOn = id == entry.onButton;
            ShowControl(id, false);
            // The button clicked shows the old state, so it gives way to its partner: a click on
            // kShadowsOn stores 0 and shows kShadowsOn + 1.
            ShowControl(pressedOn ? id + 1 : id - 1, true);
            m_prefs.*entry.value = pressedOn ? 0 : 1;
            return;
        }
    }
    MenuManager& menus = MenuManager::GetInstance();
    if (id == kDone) {
        // Applying does not depend on the file, so it comes before the save and holds even if that
        // fails.
        ApplyPrefs();
        // A folder that cannot be written keeps the old file; the choices
        // still hold for this run.
        static_cast<void>(SavePrefs());
        menus.GoBack(this);
    } else if (id == kCancel) {
        Services().volumes.SetMasterVolume(Services().settings.GetAppliedEffectsVolume());
        menus.GoBack(this);
    }
}
