#include "Plat/PlatMessagePump.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include <SDL.h>

#include "Plat/PlatInputFeed.h"
#include "Plat/PlatMainWindow.h"

namespace {

struct PumpState {
    std::mutex postedLock;
    std::deque<PlatMessage> posted;
    // Main thread only.
    std::deque<PlatMessage> ready;
    std::vector<std::pair<PlatMessagePump::Listener, void*>> listeners;
};

PumpState& State()
{
    static PumpState state;
    return state;
}

void Notify(const SDL_Event& event)
{
    // The input devices take their records first, as the host gave them.
    PlatInputFeed::Get().Feed(event);
    for (const auto& [listener, context] : State().listeners)
        listener(event, context);
}

bool IsInput(uint32_t type)
{
    return (type >= SDL_KEYDOWN && type < SDL_MOUSEMOTION) || (type >= SDL_MOUSEMOTION && type < SDL_JOYAXISMOTION) ||
           (type >= SDL_JOYAXISMOTION && type < SDL_FINGERDOWN);
}

void Translate(PlatMainWindow& window, const SDL_Event& event, std::deque<PlatMessage>& out)
{
    using namespace PlatWindowMessage;
    if (event.type == SDL_QUIT) {
        out.push_back({kClose, 0, 0});
        return;
    }
    if (IsInput(event.type)) {
        if (event.type == SDL_MOUSEMOTION)
            window.SetPointer(event.motion.x, event.motion.y);
        Notify(event);
        return;
    }
    if (event.type != SDL_WINDOWEVENT)
        return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        out.push_back({kClose, 0, 0});
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Notify(event);
        out.push_back({kActivateApp, 1, 0});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Notify(event);
        out.push_back({kActivateApp, 0, 0});
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        out.push_back({kActivateApp, 0, 0});
        break;
    case SDL_WINDOWEVENT_ENTER:
        out.push_back({kSetCursor, 0, kHitClient});
        break;
    case SDL_WINDOWEVENT_LEAVE:
        // The last motion inside left the pointer at the edge, where it
        // would go on being drawn: it is nowhere over the window now.
        window.SetPointer(-1, -1);
        out.push_back({kSetCursor, 0, kHitNowhere});
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        // A maximise asks for full screen; the window keeps its size.
        window.RestoreFromMaximized();
        out.push_back({kSysCommand, kScMaximize, 0});
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        out.push_back({kPaint, 0, 0});
        break;
    default:
        break;
    }
}

}  // namespace

void PlatMessagePump::AddListener(Listener listener, void* context)
{
    auto& listeners = State().listeners;
    const auto entry = std::make_pair(listener, context);
    if (std::find(listeners.begin(), listeners.end(), entry) == listeners.end())
        listeners.push_back(entry);
}

void PlatMessagePump::RemoveListener(Listener listener, void* context)
{
    auto& listeners = State().listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), std::make_pair(listener, context)),
                    listeners.end());
}

bool PlatMessagePump::Peek(PlatMainWindow& window, PlatMessage& out)
{
    PumpState& state = State();
    if (state.ready.empty()) {
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            // The devices are taken and let go when the activation is served,
            // and input is fed to them as it is translated: what comes after a
            // change of focus waits in SDL's queue until the change was served,
            // or a click made just after the window got the focus is lost.
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                Translate(window, event, state.ready);
                if (!state.ready.empty() && state.ready.back().message == PlatWindowMessage::kActivateApp)
                    break;
            }
        }
        std::lock_guard lock(state.postedLock);
        state.ready.insert(state.ready.end(), state.posted.begin(), state.posted.end());
        state.posted.clear();
    }
    if (state.ready.empty())
        return false;
    out = state.ready.front();
    state.ready.pop_front();
    return true;
}

void PlatMessagePump::Wait()
{
    if (!State().ready.empty())
        return;
    {
        std::lock_guard lock(State().postedLock);
        if (!State().posted.empty())
            return;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_WaitEvent(nullptr);
}

void PlatMessagePump::Wake()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event event{};
    // Any user event wakes the wait; the pump drops it.
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

void PlatMessagePump::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    {
        std::lock_guard lock(State().postedLock);
        State().posted.push_back({message, wParam, lParam});
    }
    Wake();
}

void PlatMessagePump::Reset()
{
    PumpState& state = State();
    state.ready.clear();
    state.listeners.clear();
    std::lock_guard lock(state.postedLock);
    state.posted.clear();
}
