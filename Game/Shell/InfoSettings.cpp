/*
 * Keeps the switches behind the information keys and shows their readouts as LED text items. Each
 * lasting readout remembers its item number, negative meaning not shown, so repeated calls to show
 * it add no second item. SetInfoShown switches the seed, frame rate, flip and shade readouts and
 * the timed messages together, while the time setters only rewrite items that are already there.
 * Volume and display changes go to the current ShellHost.
 */
#include "Shell/InfoSettings.h"

#include <memory>
#include <new>
#include <string>

#include "Base/CommandLineOptions.h"
#include "Base/DialogIds.h"
#include "Base/ErrorStringTable.h"
#include "Base/GameInstance.h"
#include "Gui/NGuiManager.h"
#include "Plat/PlatWindowMessage.h"
#include "Shell/LEDText.h"
#include "Shell/ShadeMapManager.h"
#include "Shell/ShellHost.h"
#include "UI/BottomBar.h"

namespace {

// Get and Destroy share this one owner.
std::unique_ptr<InfoSettings>& Instance()
{
    static std::unique_ptr<InfoSettings> instance;
    return instance;
}

// Adds a readout in the LED colour; -1 without texts.
int32_t AddReadout(const NSysString& text, int32_t x, int32_t y, bool repaint, uint32_t timeout = 0)
{
    LEDText* texts = LEDText::Get();
    // Callers store the -1 as "not shown", so a later request to show the readout tries again.
    if (!texts)
        return -1;
    LEDTextItem item;
    item.x = x;
    item.y = y;
    item.text = text;
    item.color = LEDText::DefaultColor();
    item.repaint = repaint ? 1 : 0;
    item.timeout = timeout;
    return texts->Add(item);
}

void RemoveReadout(int32_t& item)
{
    if (LEDText* texts = LEDText::Get())
        texts->Remove(item);
    // Forgotten even when there are no texts, so that the next show adds a new item.
    item = -1;
}

// Right-aligned texts end at x 630.
int32_t RightAligned(const NSysString& text)
{
    return 630 - LEDText::kCellWidth * text.GetLength();
}

NSysString Numbered(const char* prefix, int64_t number)
{
    return NSysString((std::string(prefix) + std::to_string(number)).c_str());
}

}  // namespace

InfoSettings& InfoSettings::Get()
{
    std::unique_ptr<InfoSettings>& instance = Instance();
    if (!instance) {
        instance.reset(new (std::nothrow) InfoSettings);
        // The nothrow allocation lets a failure reach FatalExit with its message; the throw keeps
        // a null from being dereferenced should that call return.
        if (!instance) {
            ErrorStringTable::Get().FatalExit(kCreateFailedMessage);
            throw std::bad_alloc();
        }
    }
    return *instance;
}

// References from an earlier Get must not be used after this; the next Get builds a new object.
void InfoSettings::Destroy()
{
    Instance().reset();
}

void InfoSettings::SetInfoShown(bool on)
{
    // Without this check, each repeated "off" would add another hint.
    if (on == m_infoShown)
        return;
    m_infoShown = on;
    ShowSeed(on);
    SetFpsShown(on);
    m_messagesOn = on;
    ShowFlip(on);
    // With shading off there is no shade time to show; SetShading adds the readout if shading
    // comes on later.
    if (m_shading)
        ShowShade(on);
    if (!on)
        AddReadout("PRESS F1 FOR INFO.", 282, 460, false, kHintTime);
}

void InfoSettings::ShowSeed(bool on)
{
    // The cast shows the seed as unsigned: -1 would read "SEED 4294967295".
    if (on && m_seedItem < 0)
        m_seedItem =
            AddReadout(Numbered("SEED ", static_cast<uint32_t>(CommandLineOptions::Get().GetSeed())), 282, 10, false);
    else if (!on && m_seedItem >= 0)
        RemoveReadout(m_seedItem);
}

void InfoSettings::ShowFlip(bool on)
{
    if (on && m_flipItem < 0)
        m_flipItem = AddReadout("FLIP", 10, 20, true);
    else if (!on && m_flipItem >= 0)
        RemoveReadout(m_flipItem);
}

void InfoSettings::SetFlipTime(uint32_t milliseconds)
{
    LEDText* texts = LEDText::Get();
    if (texts && m_flipItem >= 0)
        texts->SetText(m_flipItem, Numbered("FLIP ", milliseconds));
}

void InfoSettings::ShowShade(bool on)
{
    if (on && m_shadeItem < 0)
        m_shadeItem = AddReadout(m_shadeText, RightAligned(m_shadeText), 10, true);
    else if (!on && m_shadeItem >= 0)
        RemoveReadout(m_shadeItem);
}

void InfoSettings::SetShadeTime(uint32_t milliseconds)
{
    LEDText* texts = LEDText::Get();
    if (!texts || m_shadeItem < 0)
        return;
    // Kept as well as shown, so that a readout added again starts with the last time and is
    // aligned to its length.
    m_shadeText = Numbered("SHADE ", milliseconds);
    texts->SetText(m_shadeItem, m_shadeText);
}

void InfoSettings::SetFpsShown(bool on)
{
    if (on) {
        if (m_fps.GetItem() < 0) {
            m_fps.SetItem(AddReadout("FPS: ", 10, 10, true));
            // Starts a new window, so that time spent hidden does not lower the first rate.
            m_fps.Restart();
        }
    } else if (m_fps.GetItem() >= 0) {
        // The counter gives out its item only by value, so a copy is removed and the resulting -1
        // is written back.
        int32_t item = m_fps.GetItem();
        RemoveReadout(item);
        m_fps.SetItem(item);
    }
    m_fpsShown = on;
}

void InfoSettings::Tick()
{
    if (m_fpsShown)
        m_fps.Tick();
}

void InfoSettings::ShowMessage(const char* text, uint32_t milliseconds)
{
    // Messages that arrive while the information is off are dropped, not kept for later.
    if (!m_messagesOn)
        return;
    const NSysString message = text;
    AddReadout(message, RightAligned(message), 20, false, milliseconds);
}

void InfoSettings::SetShading(bool on)
{
    if (on == m_shading)
        return;
    m_shading = on;
    // The second test removes a readout that is still there even when the information is off.
    if (m_infoShown || m_shadeItem >= 0)
        ShowShade(on);
    if (!on) {
        if (ShellHost* host = ShellHost::GetCurrent())
            host->ReapplyDisplayMode();
    }
}

void InfoSettings::ShowEscapeMenu()
{
    if (!GameInstance::Get().GetStartOrLoad())
        return;
    NGuiManager* manager = NGuiManager::Get();
    NGuiWindow* desktop = manager ? manager->GetDesktop() : nullptr;
    NGuiWindow* bar = desktop ? manager->GetChildById(desktop, DialogIds::kBottomBar) : nullptr;
    if (bar)
        manager->PostMessage(bar, PlatWindowMessage::kChar, BottomBar::kEscapeCharacter, 0);
}

void InfoSettings::RaiseCdVolume()
{
    if (ShellHost* host = ShellHost::GetCurrent())
        host->SetCdVolume(host->GetCdVolume() + kCdVolumeStep);
}

void InfoSettings::LowerCdVolume()
{
    if (ShellHost* host = ShellHost::GetCurrent())
        host->SetCdVolume(host->GetCdVolume() - kCdVolumeStep);
}

void InfoSettings::SetChaseLighting(bool on)
{
    ShadeMapManager::Get().SetChaseLighting(on);
}

void InfoSettings::RefreshSeedReadout()
{
    if (m_seedItem < 0)
        return;
    // The seed text is built only when the item is added, so a changed seed needs the item removed
    // and added again.
    ShowSeed(false);
    ShowSeed(true);
}
