#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

#include "Plat/PlatInputDevice.h"

class ScriptedInput;

// A device of the scripted input library: the platform's device model, but
// any call can be made to answer a set result, always or just once.
class ScriptedInputDevice : public PlatInputDevice {
public:
    enum class Call {
        setDataFormat,
        setCooperativeLevel,
        setEventNotification,
        setBufferSize,
        setRelativeAxes,
        setAxisRange,
        acquire,
        unacquire,
        getState,
        getData,
        poll,
    };

    ScriptedInputDevice(ScriptedInput& script, PlatInputKind kind);
    ~ScriptedInputDevice() override;

    // Every later call answers result (a failure does nothing else).
    void SetResult(Call call, uint32_t result);
    void ClearResult(Call call);
    // Only the next call answers result.
    void QueueResult(Call call, uint32_t result);
    // Records (acquired devices only) and a notification, as a feed gives them.
    void Add(uint32_t offset, uint32_t data, uint32_t time = 1);

    uint32_t SetDataFormat(uint32_t stateSize) override;
    uint32_t SetCooperativeLevel(PlatMainWindow* window, bool exclusive, bool foreground) override;
    uint32_t SetEventNotification(std::shared_ptr<PlatEvent> event) override;
    uint32_t SetBufferSize(uint32_t records) override;
    uint32_t SetRelativeAxes() override;
    uint32_t SetAxisRange(uint32_t offset, int32_t minimum, int32_t maximum) override;
    uint32_t Acquire() override;
    uint32_t Unacquire() override;
    uint32_t GetState(std::span<uint8_t> out) override;
    uint32_t GetData(PlatInputRecord* records, uint32_t& count, bool peek) override;
    uint32_t Poll() override;

private:
    std::optional<uint32_t> Forced(Call call);

    ScriptedInput& m_script;
    std::mutex m_scriptLock;
    std::map<Call, uint32_t> m_always;
    std::map<Call, std::deque<uint32_t>> m_once;
};
