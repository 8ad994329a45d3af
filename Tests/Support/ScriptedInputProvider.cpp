/*
 * Answers the input system's library calls from the script's config and live state, read anew at
 * each call. Devices made here are tied to the same script, so a test can reach them through
 * ScriptedInput::Device.
 */
#include "Support/ScriptedInputProvider.h"

#include "Support/ScriptedInput.h"
#include "Support/ScriptedInputDevice.h"

bool ScriptedInputProvider::Load()
{
    return m_script.config.loads;
}

bool ScriptedInputProvider::HasEntryPoint()
{
    return m_script.config.hasEntryPoint;
}

uint32_t ScriptedInputProvider::Create(uint32_t version)
{
    m_script.versionsAsked.push_back(version);
    // Version 0x500 gets create5Result; any other, such as 0x300, gets create3Result.
    return version == 0x500 ? m_script.config.create5Result : m_script.config.create3Result;
}

uint32_t ScriptedInputProvider::EnumerateJoysticks(std::vector<PlatJoystickInfo>& out)
{
    // Only failing codes are passed on, and out is then left alone; any other configured value
    // ends in kOk.
    if (PlatInputResult::Failed(m_script.config.enumerateResult))
        return m_script.config.enumerateResult;
    out = m_script.config.joysticks;
    return PlatInputResult::kOk;
}

uint32_t ScriptedInputProvider::CreateDevice(PlatInputKind kind, const PlatGuid* /*instance*/,
                                             std::unique_ptr<PlatInputDevice>& out)
{
    if (PlatInputResult::Failed(m_script.config.createDeviceResult))
        return m_script.config.createDeviceResult;
    auto device = std::make_unique<ScriptedInputDevice>(m_script, kind);
    // Set before the device is handed over, so even the first SetAxisRange call gets the forced
    // answer.
    if (m_script.config.axisRangeResult != 0)
        device->SetResult(ScriptedInputDevice::Call::setAxisRange, m_script.config.axisRangeResult);
    out = std::move(device);
    return PlatInputResult::kOk;
}

void ScriptedInputProvider::CursorPosition(int32_t& x, int32_t& y)
{
    m_script.Pointer(x, y);
}

PlatRect ScriptedInputProvider::ClientRect(PlatMainWindow* /*window*/)
{
    return m_script.config.clientRect;
}

uint32_t ScriptedInputProvider::ModifierFlags()
{
    return m_script.Modifiers();
}

bool ScriptedInputProvider::ButtonsSwapped()
{
    return m_script.config.buttonsSwapped;
}
