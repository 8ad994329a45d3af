/*
 * Keeps the state that scripted providers and devices share: pointer, focus and a locked list of
 * living devices, which add and remove themselves.
 */
#include "Support/ScriptedInput.h"

#include <algorithm>

#include "Support/ScriptedInputDevice.h"
#include "Support/ScriptedInputProvider.h"

ScriptedInput::ScriptedInput()
{
    // The factory captures this, so the script must outlive the providers and devices made through
    // it.
    m_previous = PlatInputProvider::SetFactory([this] { return std::make_unique<ScriptedInputProvider>(*this); });
}

ScriptedInput::~ScriptedInput()
{
    PlatInputProvider::SetFactory(std::move(m_previous));
}

void ScriptedInput::SetPointer(int32_t x, int32_t y)
{
    // Both halves share one atomic, so a reader never sees a mixed pair. The uint32_t casts stop a
    // negative y from sign-extending over x: (-1, 2) packs as 0xFFFFFFFF00000002.
    m_pointer = uint64_t{static_cast<uint32_t>(x)} << 32 | static_cast<uint32_t>(y);
}

void ScriptedInput::Pointer(int32_t& x, int32_t& y) const
{
    const uint64_t packed = m_pointer.load();
    x = static_cast<int32_t>(packed >> 32);
    y = static_cast<int32_t>(packed & 0xFFFFFFFFu);
}

void ScriptedInput::SetFocus(bool focused)
{
    m_focused = focused;
    std::lock_guard guard(m_lock);
    for (ScriptedInputDevice* device : m_devices)
        device->SetFocus(focused);
}

ScriptedInputDevice* ScriptedInput::Device(PlatInputKind kind, int index)
{
    std::lock_guard guard(m_lock);
    // The index drops only on a matching kind: among kinds A, B, A, index 1 of A finds the third
    // device.
    for (ScriptedInputDevice* device : m_devices)
        if (device->Kind() == kind && index-- == 0)
            return device;
    return nullptr;
}

void ScriptedInput::Add(ScriptedInputDevice* device)
{
    std::lock_guard guard(m_lock);
    m_devices.push_back(device);
}

void ScriptedInput::Remove(ScriptedInputDevice* device)
{
    std::lock_guard guard(m_lock);
    std::erase(m_devices, device);
}
