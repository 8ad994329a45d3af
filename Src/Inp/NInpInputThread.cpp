#include "Inp/NInpInputThread.h"

#include "Sys/NSysLog.h"

NInpInputThread::~NInpInputThread()
{
    // A thread that does not end is logged by the stop; no one is left to tell.
    static_cast<void>(Stop(kDefaultStopMs));
}

bool NInpInputThread::Start(std::shared_ptr<PlatEvent> deviceEvent, Callback callback, void* user)
{
    if (m_thread.IsStarted() || !deviceEvent || !callback)
        return false;
    auto shared = std::make_shared<Shared>();
    shared->deviceEvent = std::move(deviceEvent);
    shared->callback = callback;
    shared->user = user;
    if (!m_thread.Start([shared] { Body(shared); }))
        return false;
    m_shared = std::move(shared);
    m_thread.SetPriority(PlatThread::kPriorityHighest);
    return true;
}

void NInpInputThread::Body(const std::shared_ptr<Shared>& shared)
{
    // Stop comes first, so a stop wins over waiting data. The wait consumes
    // the device's auto-reset event; data arriving during the callback sets
    // it again and is read on the next turn.
    PlatEvent* const events[] = {&shared->stop, shared->deviceEvent.get()};
    for (;;) {
        const int index = PlatEvent::WaitAny(events);
        if (index == 0)
            break;
        if (index == 1)
            shared->callback(shared->user);
    }
    NSysLog("NORVO: Input: Exiting thread.\n");
}

bool NInpInputThread::Stop(uint32_t milliseconds)
{
    if (!m_thread.IsStarted())
        return true;
    m_shared->stop.Set();
    // Waiting here for ourselves would never end.
    if (PlatThread::CurrentId() == m_thread.Id())
        return true;
    if (!m_thread.Join(milliseconds)) {
        NSysLog("NORVO: Input: Mouse thread unable to exit within allotted time.\n");
        m_thread.Detach();
    }
    m_shared.reset();
    return true;
}
