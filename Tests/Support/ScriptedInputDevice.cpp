/*
 * Puts a scripted answer in front of each call of the platform's device model. Each override asks
 * Forced first and returns its answer without touching the model; with nothing forced, the call
 * goes on to PlatInputDevice. The constructor and destructor keep the device listed in its
 * ScriptedInput, which is how tests find it and how focus changes reach it.
 */
#include "Support/ScriptedInputDevice.h"

#include "Support/ScriptedInput.h"

ScriptedInputDevice::ScriptedInputDevice(ScriptedInput& script, PlatInputKind kind)
    : PlatInputDevice(kind, script.Focused()), m_script(script)
{
    m_script.Add(this);
}

ScriptedInputDevice::~ScriptedInputDevice()
{
    // Leaves the list while the base is still whole, so SetFocus on the script cannot reach a
    // half-destroyed device.
    m_script.Remove(this);
}

void ScriptedInputDevice::SetResult(Call call, uint32_t result)
{
    std::lock_guard guard(m_scriptLock);
    m_always[call] = result;
}

void ScriptedInputDevice::ClearResult(Call call)
{
    std::lock_guard guard(m_scriptLock);
    // Drops queued answers as well as the standing one, so the next call reaches the model again.
    m_always.erase(call);
    m_once.erase(call);
}

void ScriptedInputDevice::QueueResult(Call call, uint32_t result)
{
    std::lock_guard guard(m_scriptLock);
    // Results queue up: two calls here cover the next two calls of that kind, in order.
    m_once[call].push_back(result);
}

void ScriptedInputDevice::Add(uint32_t offset, uint32_t data, uint32_t time)
{
    // The record goes in before the notification, so a reader woken by it finds the data.
    AddRecord(offset, data, time);
    Notify();
}

std::optional<uint32_t> ScriptedInputDevice::Forced(Call call)
{
    std::lock_guard guard(m_scriptLock);
    // Queued answers come before the standing one. With SetResult(Call::poll, 5) and
    // QueueResult(Call::poll, 7), Poll answers 7 once, then 5 until ClearResult.
    if (auto once = m_once.find(call); once != m_once.end() && !once->second.empty()) {
        const uint32_t result = once->second.front();
        once->second.pop_front();
        return result;
    }
    if (auto always = m_always.find(call); always != m_always.end())
        return always->second;
    return std::nullopt;
}

uint32_t ScriptedInputDevice::SetDataFormat(uint32_t stateSize)
{
    // Tests whether an answer is present, not its value, so a forced 0 also skips the model.
    if (auto forced = Forced(Call::setDataFormat))
        return *forced;
    return PlatInputDevice::SetDataFormat(stateSize);
}

uint32_t ScriptedInputDevice::SetCooperativeLevel(PlatMainWindow* window, bool exclusive, bool foreground)
{
    if (auto forced = Forced(Call::setCooperativeLevel))
        return *forced;
    return PlatInputDevice::SetCooperativeLevel(window, exclusive, foreground);
}

uint32_t ScriptedInputDevice::SetEventNotification(std::shared_ptr<PlatEvent> event)
{
    if (auto forced = Forced(Call::setEventNotification))
        return *forced;
    return PlatInputDevice::SetEventNotification(std::move(event));
}

uint32_t ScriptedInputDevice::SetBufferSize(uint32_t records)
{
    if (auto forced = Forced(Call::setBufferSize))
        return *forced;
    return PlatInputDevice::SetBufferSize(records);
}

uint32_t ScriptedInputDevice::SetRelativeAxes()
{
    if (auto forced = Forced(Call::setRelativeAxes))
        return *forced;
    return PlatInputDevice::SetRelativeAxes();
}

uint32_t ScriptedInputDevice::SetAxisRange(uint32_t offset, int32_t minimum, int32_t maximum)
{
    // One forced answer covers every axis, since the key holds no offset.
    if (auto forced = Forced(Call::setAxisRange))
        return *forced;
    return PlatInputDevice::SetAxisRange(offset, minimum, maximum);
}

uint32_t ScriptedInputDevice::Acquire()
{
    if (auto forced = Forced(Call::acquire))
        return *forced;
    return PlatInputDevice::Acquire();
}

uint32_t ScriptedInputDevice::Unacquire()
{
    if (auto forced = Forced(Call::unacquire))
        return *forced;
    return PlatInputDevice::Unacquire();
}

uint32_t ScriptedInputDevice::GetState(std::span<uint8_t> out)
{
    if (auto forced = Forced(Call::getState))
        return *forced;
    return PlatInputDevice::GetState(out);
}

uint32_t ScriptedInputDevice::GetData(PlatInputRecord* records, uint32_t& count, bool peek)
{
    if (auto forced = Forced(Call::getData)) {
        // A forced answer delivers no records, so the count is zeroed; otherwise the caller would
        // still see its own input value there.
        count = 0;
        return *forced;
    }
    return PlatInputDevice::GetData(records, count, peek);
}

uint32_t ScriptedInputDevice::Poll()
{
    if (auto forced = Forced(Call::poll))
        return *forced;
    return PlatInputDevice::Poll();
}
