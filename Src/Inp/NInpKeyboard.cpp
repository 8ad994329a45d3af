/*
 * Translates scan codes through m_map and posts them as key events, adding a character event when
 * a pressed key has a character. The state bytes are indexed by mapped code and are not set by
 * posting, so a derived device must record a Shift press before posting the keys typed with it.
 */
#include "Inp/NInpKeyboard.h"

#include <cstring>

#include "Plat/PlatWindowMessage.h"
#include "Sys/NSysGetTime.h"

namespace {

struct Row {
    uint8_t first;
    const char* plain;
    const char* shifted;
};

// Each row covers consecutive scan codes from first on, so 0x2D is entry 2 of the row at 0x2B: x,
// or X when shifted. Both strings of a row must be equally long, because the lookup checks the
// length of plain alone.
constexpr Row kRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {0x39, " ", " "},
};

}  // namespace

NInpKeyboard::NInpKeyboard()
{
    Reset();
}

void NInpKeyboard::Reset()
{
    NSysCriticalSection::Guard guard(m_lock);
    FlushEvents();
    std::memset(m_states, 0, sizeof m_states);
    for (int32_t i = 0; i < kKeys; ++i)
        m_map[i] = static_cast<uint8_t>(i);
}

bool NInpKeyboard::ReadState()
{
    NSysCriticalSection::Guard guard(m_lock);
    std::memset(m_states, 0, sizeof m_states);
    return true;
}

void NInpKeyboard::AgeStates()
{
    NSysCriticalSection::Guard guard(m_lock);
    for (uint8_t& state : m_states)
        state = AgeState(state);
}

void NInpKeyboard::MapKey(uint8_t from, uint8_t to)
{
    NSysCriticalSection::Guard guard(m_lock);
    m_map[from] = to;
}

uint8_t NInpKeyboard::KeyState(uint8_t mappedCode)
{
    NSysCriticalSection::Guard guard(m_lock);
    return m_states[mappedCode];
}

unsigned char NInpKeyboard::CharFromKey(uint8_t scanCode, bool shift) noexcept
{
    for (const Row& row : kRows) {
        const size_t length = std::strlen(row.plain);
        if (scanCode >= row.first && scanCode < row.first + length)
            return static_cast<unsigned char>((shift ? row.shifted : row.plain)[scanCode - row.first]);
    }
    return 0;
}

void NInpKeyboard::PostKeyEvent(uint8_t scanCode, bool down, uint32_t repeat, uint32_t time)
{
    NSysCriticalSection::Guard guard(m_lock);
    // Stamped here, so the character event carries the key event's time.
    if (time == 0)
        time = static_cast<uint32_t>(NSysGetTime());
    const uint8_t key = m_map[scanCode];
    NInpEvent* event = m_events.Alloc();
    event->message = down ? PlatWindowMessage::kKeyDown : PlatWindowMessage::kKeyUp;
    event->wParam = key;
    // With repeat 1, key 0x1E gives 0x001E0001 and key 0xC8 gives 0x01C80001. A repeat above
    // 0xFFFF would run into the key code.
    event->lParam = repeat | uint32_t{key} << 16 | (key >= 0x80 ? 1u << 24 : 0);
    event->buttonOrKey = key;
    event->down = down ? 1 : 0;
    // Copied before posting, because a disabled device frees the event inside PostEvent.
    const NInpEvent keyEvent = *event;
    PostEvent(event, time);
    if (!down)
        return;
    // The shift codes go through the map too, since the states are stored under mapped codes.
    const bool shift = ((m_states[m_map[kLeftShift]] | m_states[m_map[kRightShift]]) & kDown) != 0;
    const unsigned char character = CharFromKey(key, shift);
    if (character == 0)
        return;
    NInpEvent* charEvent = m_events.Alloc();
    *charEvent = keyEvent;
    // The rest stays as in the key event, so a reader still finds the scan code in buttonOrKey.
    charEvent->message = PlatWindowMessage::kChar;
    charEvent->wParam = character;
    PostEvent(charEvent, time);
}

void NInpKeyboard::FreeEvent(void* event)
{
    NSysCriticalSection::Guard guard(m_lock);
    m_events.Free(event);
}
