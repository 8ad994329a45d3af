/*
 * Edits the preferences in a working record during a game, using live settings for the switches
 * and the file for the volumes. OnInitDialog finds the sliders that Setup positions and Update
 * polls. Switch clicks change only the record until OK, whereas slider moves are heard at once. A
 * second record, m_read, keeps what the file held so that values forced by a network game are not
 * saved.
 */
#include "UI/OptionsDlg.h"

#include "AI/GameSettings.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Gui/NGuiSliderCtrl.h"
#include "Net/NetSession.h"
#include "Rules/World.h"
#include "UI/ControlLookup.h"
#include "UI/GameUiServices.h"
#include "UI/PrefsFile.h"
#include "UI/UIManager.h"
#include "UI/UiSettings.h"
#include "UI/UiSound.h"
#include "UI/UiVolumes.h"

namespace {

bool NetworkGame(const World* world)
{
    return world && world->Services().setup.GetGameMode() == GameInstance::modeNetwork;
}

bool Client(const World* world)
{
    // A network game without a session counts as a client, so the walking switch is hidden there
    // as well.
    const NetSession* session = UIManager::GetInstance().Services().session;
    return NetworkGame(world) && !(session && session->IsHost());
}

}  // namespace

// Each entry names the on button; its off button must have the next id, since the code reaches it
// with + 1 and - 1.
const OptionsDlg::Switch OptionsDlg::kSwitches[4] = {
    {kHelpOn, &PrefsRecord::helpHints},
    {kShadingOn, &PrefsRecord::shading},
    {kWalkingOn, &PrefsRecord::walking},
    {kShadowsOn, &PrefsRecord::shadows},
};

bool OptionsDlg::OnInitDialog()
{
    m_music = FindControlAs<NGuiSliderCtrl>(this, kMusicSlider);
    m_effects = FindControlAs<NGuiSliderCtrl>(this, kEffectsSlider);
    return UIBase::OnInitDialog();
}

void OptionsDlg::Setup()
{
    m_lastEffectsChange = -1;
    m_prefs = {};
    PrefsFile::Load(m_prefs);
    // This copy must be taken before the live settings and the network rules change m_prefs,
    // because ToSave takes the file's own bytes from it.
    m_read = m_prefs;
    const World* world = UIManager::GetInstance().GetWorld();
    if (world) {
        // The running game may differ from the file, so its switches win; the volumes are left as
        // loaded.
        const GameSettings& live = world->Services().settings;
        m_prefs.helpHints = live.HelpHints() ? 1 : 0;
        m_prefs.shading = live.Shading() ? 1 : 0;
        m_prefs.shadows = live.Shadows() ? 1 : 0;
        m_prefs.walking = live.WalkingOption() != 0 ? 1 : 0;
    }
    if (NetworkGame(world))
        m_prefs.helpHints = 0;
    // Exactly one button of each pair is visible, and it shows the current state.
    for (const Switch& entry : kSwitches) {
        const bool on = m_prefs.*entry.value != 0;
        ShowControl(entry.onButton, on);
        ShowControl(entry.onButton + 1, !on);
    }
    // This has to follow the loop, which has just shown one button of every pair.
    if (NetworkGame(world)) {
        ShowControl(kHelpOn, false);
        ShowControl(kHelpOn + 1, false);
    }
    if (Client(world)) {
        ShowControl(kWalkingOn, false);
        ShowControl(kWalkingOn + 1, false);
    }
    // With the slider at the record's value, the next Update finds no difference and leaves the
    // volume alone.
    if (m_music)
        m_music->SetPos(m_prefs.musicVolume);
    if (m_effects)
        m_effects->SetPos(m_prefs.effectsVolume);
    Services().menus.sound.PlayCdTrack(kMusicTrack);
}

void OptionsDlg::Update()
{
    UIBase::Update();
    const MenuServices& menus = Services().menus;
    if (m_music && m_music->GetPos() != m_prefs.musicVolume) {
        m_prefs.musicVolume = m_music->GetPos();
        menus.volumes.SetCdVolume(m_prefs.musicVolume);
    }
    // Comparing with the record makes a drag act once per new position. The sample lets the player
    // hear the new level, and it plays after the volume is set.
    if (m_effects && m_effects->GetPos() != m_prefs.effectsVolume) {
        m_prefs.effectsVolume = m_effects->GetPos();
        m_lastEffectsChange = m_prefs.effectsVolume;
        menus.volumes.SetMasterVolume(m_prefs.effectsVolume);
        menus.sound.PlaySample(kProbeWave);
    }
}

void OptionsDlg::PreDraw(NGfxSurface* surface)
{
    UIBase::PreDraw(surface);
    if (m_music)
        m_music->Invalidate();
    if (m_effects)
        m_effects->Invalidate();
}

// If the file held help hints 1 and the network game forced 0, the game runs with 0 but 1 is
// written back. A client's walking choice is kept in the same way.
PrefsRecord OptionsDlg::ToSave() const
{
    PrefsRecord saved = m_prefs;
    const World* world = UIManager::GetInstance().GetWorld();
    if (NetworkGame(world))
        saved.helpHints = m_read.helpHints;
    if (Client(world))
        saved.walking = m_read.walking;
    return saved;
}

void OptionsDlg::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    for (const Switch& entry : kSwitches) {
        if (id == entry.onButton || id == entry.onButton + 1) {
            const bool pressedOn = id == entry.onButton;
            ShowControl(id, false);
            // Clicking the visible on button hides it, shows its neighbour and stores 0; clicking
            // the off button does the reverse and stores 1.
            ShowControl(pressedOn ? id + 1 : id - 1, true);
            m_prefs.*entry.value = pressedOn ? 0 : 1;
            return;
        }
    }
    UIManager& ui = UIManager::GetInstance();
    if (id == kOk) {
        UiSettings& settings = Services().menus.settings;
        // Here the switches first reach the running game, and they use the forced values in
        // m_prefs, not the ones ToSave restores for the file.
        settings.SetHelpHints(m_prefs.helpHints != 0);
        settings.SetShading(m_prefs.shading != 0);
        settings.SetShadows(m_prefs.shadows != 0);
        settings.SetWalking(m_prefs.walking != 0);
        // A folder that cannot be written keeps the old file (the save logs
        // why); the choices still hold for this game.
        static_cast<void>(PrefsFile::Save(ToSave()));
        const World* world = ui.GetWorld();
        ui.HideCurrent();
        static_cast<void>(ui.ShowDialog(DialogIds::kEscapeDlg));
        NetSession* session = Services().session;
        // The host sends its options only after they have been applied above; clients and local
        // games send nothing.
        if (NetworkGame(world) && session && session->IsHost())
            session->SendOption();
    } else if (id == kBack) {
        // Options is not replaceable: without hiding it first the escape
        // menu would stay hidden behind it.
        ui.HideCurrent();
        static_cast<void>(ui.ShowDialog(DialogIds::kEscapeDlg));
    }
}
