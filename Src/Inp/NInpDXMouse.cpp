/*
 * Turns mouse records into move and button events. ReadBuffered fetches a batch under m_lock and
 * passes the records in order to ApplyRecord, which follows the system pointer in shared mode and
 * adds up relative movement in exclusive mode. The input thread reaches ReadBuffered through a
 * static callback, or runs a caller's function instead, so the lock also separates that thread
 * from the others. Create must precede StartThread, because the device's event does not exist
 * earlier.
 */
#include "Inp/NInpDXMouse.h"

#include "Plat/PlatInputProvider.h"
#include "Sys/NSysLog.h"

using Link = NInpDXDeviceLink;

NInpDXMouse::NInpDXMouse(PlatInputProvider& provider) : m_provider(provider), m_device(m_lock) {}

NInpDXMouse::~NInpDXMouse()
{
    // A thread that does not end is logged by the stop; no one is left to tell.
    static_cast<void>(StopThread(NInpInputThread::kDefaultStopMs));
}

bool NInpDXMouse::Create(PlatMainWindow* window)
{
    m_window = window;
    m_device.Create(m_provider, PlatInputKind::mouse, nullptr);
    Link::Check(m_device->SetDataFormat(PlatInputLayout::kMouseStateSize));
    // This also gives the device its event, through the link's Recooperate, which is why no Notify
    // call follows as it does for the keyboard and joystick.
    SetExclusive(false);
    // ApplyRecord adds X and Y data to the position in exclusive mode, which is right only for
    // relative values.
    Link::Check(m_device->SetRelativeAxes());
    Link::Check(m_device->SetBufferSize(kBufferSize));
    SetClipRect(m_provider.ClientRect(window));
    MapButtons(m_provider.ButtonsSwapped());
    return true;
}

void NInpDXMouse::SetExclusive(bool exclusive)
{
    NInpMouse::SetExclusive(exclusive);
    if (m_device)
        m_device.SetCooperativeLevel(*this, m_window, exclusive);
}

bool NInpDXMouse::IsAcquired()
{
    uint8_t state[PlatInputLayout::kMouseStateSize];
    return m_device.IsAcquired(state);
}

bool NInpDXMouse::Acquire()
{
    return m_device.Acquire([this] { Reset(); });
}

bool NInpDXMouse::Unacquire()
{
    return m_device.Unacquire([this] { Reset(); });
}

uint32_t NInpDXMouse::ReadRecords(PlatInputRecord* records)
{
    uint32_t count = kBufferSize;
    const uint32_t result = m_device.GetData(records, count);
    // After an overflow the records that did arrive are still used, so this case falls through to
    // the count.
    if (result == PlatInputResult::kBufferOverflow)
        NSysLog("NORVO: DirectInput mouse buffer overflow.  %d\n", static_cast<int>(count));
    else if (result != PlatInputResult::kOk)
        return 0;
    return count;
}

bool NInpDXMouse::ReadBuffered()
{
    if (!m_device)
        return false;
    NSysCriticalSection::Guard guard(m_lock);
    PlatInputRecord records[kBufferSize];
    const uint32_t count = ReadRecords(records);
    for (uint32_t i = 0; i < count; ++i)
        ApplyRecord(records[i]);
    return count != 0;
}

void NInpDXMouse::ApplyRecord(const PlatInputRecord& record)
{
    bool move = false;
    if (!m_exclusive) {
        NInpPoint pointer;
        m_provider.CursorPosition(pointer.x, pointer.y);
        // The right and bottom edges are outside: with right at 800, x = 799 is inside and 800 is
        // not.
        const bool outside = pointer.x < m_clip.left || pointer.x >= m_clip.right || pointer.y < m_clip.top ||
                             pointer.y >= m_clip.bottom;
        if (outside) {
            // Only a release counts out there (a drag that left the window
            // ends), at the nearest point inside.
            const bool release = record.offset >= PlatInputLayout::kMouseButton0 &&
                                 record.offset < PlatInputLayout::kMouseButton0 + kButtons &&
                                 (record.data & kDown) == 0;
            if (!release)
                return;
            SetPosition(pointer.x, pointer.y);
        } else if (pointer != m_position) {
            m_position = pointer;
            move = true;
        }
    }

    if (record.offset == PlatInputLayout::kMouseX || record.offset == PlatInputLayout::kMouseY) {
        // In shared mode the pointer already gave the position, so the delta is not added a second
        // time. In exclusive mode it is signed: data 0xFFFFFFFB moves x from 100 to 95.
        if (m_exclusive)
            (record.offset == PlatInputLayout::kMouseX ? m_position.x : m_position.y) +=
                static_cast<int32_t>(record.data);
        move = true;
    }
    // The move goes first, then the button of the same record: a click made
    // while the pointer moved keeps its press, and the move its old flags.
    if (move) {
        SetPosition(m_position.x, m_position.y);
        PostMoveEvent(m_position.x, m_position.y, record.time);
    }
    // Records for anything but a button end here, which also keeps the index into m_map below
    // kButtons.
    if (record.offset < PlatInputLayout::kMouseButton0 || record.offset >= PlatInputLayout::kMouseButton0 + kButtons)
        return;
    const int32_t logical = m_map[record.offset - PlatInputLayout::kMouseButton0];
    const bool down = (record.data & kDown) != 0;
    m_state.buttons[logical] = ChangeState(m_state.buttons[logical], down);
    (down ? m_state.down : m_state.up)[logical] = m_position;
    PostButtonEvent(logical, down, m_position.x, m_position.y, record.time);
}

uint32_t NInpDXMouse::ModifierFlags()
{
    return m_provider.ModifierFlags();
}

void NInpDXMouse::ReadCallback(void* mouse)
{
    // The cast must name the type that was passed in as this. With two base classes, going through
    // void* to one of the bases could give a wrong address.
    static_cast<NInpDXMouse*>(mouse)->ReadBuffered();
}

void NInpDXMouse::SeamCallback(void* mouse)
{
    static_cast<NInpDXMouse*>(mouse)->m_seamCallback();
}

bool NInpDXMouse::StartThread(NInpInputThread::Callback callback, void* user)
{
    // Null until Create has made the device, so a thread cannot start without an event to wait
    // for.
    const std::shared_ptr<PlatEvent>& event = m_device.Event();
    if (!event)
        return false;
    return callback ? m_thread.Start(event, callback, user) : m_thread.Start(event, &ReadCallback, this);
}

bool NInpDXMouse::StartThread(Callback callback)
{
    if (!callback)
        return StartThread(nullptr, nullptr);
    // Stored before the thread starts, because SeamCallback reads it on that thread.
    m_seamCallback = callback;
    return StartThread(&SeamCallback, this);
}

bool NInpDXMouse::StopThread(uint32_t milliseconds)
{
    return m_thread.Stop(milliseconds);
}

void NInpDXMouse::StopThread()
{
    // A thread that does not end is logged by the stop.
    static_cast<void>(m_thread.Stop(NInpInputThread::kDefaultStopMs));
}
