/*
 * Gathers the events of the fakes in one list for the whole process, which they reach through the
 * static Record without needing a FakeEngine object. The constructor empties that list, resets the
 * behaviour and puts the fake classes in the engine's table; the destructor resets the table.
 */
#include "Support/FakeEngine.h"

#include <atomic>
#include <mutex>

#include "Plat/PlatMainWindow.h"
#include "Support/FakeCursor.h"
#include "Support/FakeFactory.h"
#include "Support/FakeGuiManager.h"
#include "Support/FakeInputSystem.h"
#include "Support/FakePlainObject.h"
#include "Support/FakeSoundSystem.h"
#include "Support/FakeVideoSystem.h"
#include "Sys/NSysEngineClasses.h"
#include "Sys/NSysLog.h"

namespace {

// Guards g_events. Behaviour hands out g_behaviour without it, so change that before other threads
// read it.
std::mutex g_mutex;
std::vector<std::string> g_events;
FakeEngineBehaviour g_behaviour;
std::atomic<bool> g_recordingLog{false};

}  // namespace

FakeEngine::FakeEngine()
{
    // The static registers the listener once per process; registering it for each FakeEngine would
    // record every text several times. It stays registered, and g_recordingLog mutes it between
    // engines.
    static const bool registered = (NSysAddLogListener(&FakeEngine::LogListener), true);
    (void)registered;
    {
        std::lock_guard hold(g_mutex);
        g_events.clear();
        g_behaviour = FakeEngineBehaviour{};
    }
    NSysEngineClasses& classes = NSysEngineClasses::Get();
    classes.factory = &FakeFactory::s_classRecord;
    classes.memoryVideoSystem = &FakeMemoryVideoSystem::s_classRecord;
    classes.cursor = &FakeCursor::s_classRecord;
    classes.guiManager = &FakeGuiManager::s_classRecord;
    g_recordingLog = true;
}

FakeEngine::~FakeEngine()
{
    g_recordingLog = false;
    // Resets the table to its defaults, not to what it held before the constructor.
    NSysEngineClasses::Get() = NSysEngineClasses{};
}

FakeEngineBehaviour& FakeEngine::Behaviour()
{
    return g_behaviour;
}

void FakeEngine::Record(const std::string& event)
{
    std::lock_guard hold(g_mutex);
    g_events.push_back(event);
}

std::vector<std::string> FakeEngine::Events()
{
    std::lock_guard hold(g_mutex);
    return g_events;
}

std::vector<std::string> FakeEngine::EventsStartingWith(const std::string& prefix)
{
    std::vector<std::string> chosen;
    // Events returns a copy, so the lock is not held in the loop. The prefix must match at
    // position 0: "cursor." finds "cursor.Bind" but not "log: cursor.".
    for (const std::string& event : Events())
        if (event.rfind(prefix, 0) == 0)
            chosen.push_back(event);
    return chosen;
}

void FakeEngine::LogListener(const char* text)
{
    if (g_recordingLog)
        Record(std::string("log: ") + text);
}

const NSysClassInfo* FakeEngine::VideoSystemClass()
{
    return &FakeVideoSystem::s_classRecord;
}

const NSysClassInfo* FakeEngine::InputSystemClass()
{
    return &FakeInputSystem::s_classRecord;
}

const NSysClassInfo* FakeEngine::SoundSystemClass()
{
    return &FakeSoundSystem::s_classRecord;
}

const NSysClassInfo* FakeEngine::PlainClass()
{
    return &FakePlainObject::s_classRecord;
}

std::string FakeEngine::WindowText(const PlatMainWindow* window)
{
    return window && window->Exists() ? "window" : "no window";
}
