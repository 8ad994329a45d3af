#include "Support/FakeEngine.h"

#include <atomic>

#include "Plat/PlatMainWindow.h"
#include "Sys/NSysEngineClasses.h"
#include "Sys/NSysException.h"
#include "Sys/NSysLog.h"

namespace {

std::mutex g_mutex;
std::vector<std::string> g_events;
FakeEngineBehaviour g_behaviour;
std::atomic<bool> g_recordingLog{false};

// A device or interface: nothing but its existence.
class FakeHandle : public NSysObject {
public:
    NSYS_DECLARE_CLASS(FakeHandle, NSysObject);
};

std::string WindowText(const PlatMainWindow* window)
{
    return window && window->Exists() ? "window" : "no window";
}

}  // namespace

FakeEngine::FakeEngine()
{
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

FakeVideoSystem::~FakeVideoSystem()
{
    FakeEngine::Record(std::string(m_name) + ".delete");
    delete m_interface;
}

bool FakeVideoSystem::Init()
{
    FakeEngine::Record(std::string(m_name) + ".Init");
    return InitSucceeds();
}

NSysObject* FakeVideoSystem::CreateInterface(PlatMainWindow* window)
{
    FakeEngine::Record(std::string(m_name) + ".CreateInterface " + WindowText(window));
    if (MakesInterface() && !m_interface)
        m_interface = new FakeHandle;
    return MakesInterface() ? m_interface : nullptr;
}

void FakeVideoSystem::DestroyInterface(NSysObject* videoInterface)
{
    FakeEngine::Record(std::string(m_name) + ".DestroyInterface");
    if (FakeEngine::Behaviour().destroyInterfaceThrows)
        throw new NSysException;
    if (videoInterface == m_interface) {
        delete m_interface;
        m_interface = nullptr;
    }
}

FakeCursor::~FakeCursor()
{
    FakeEngine::Record("cursor.delete");
}

void FakeCursor::Bind(NSysObject* videoInterface)
{
    FakeEngine::Record(videoInterface ? "cursor.Bind" : "cursor.Bind null");
}

void FakeCursor::ClearImage()
{
    FakeEngine::Record("cursor.ClearImage");
}

FakeInputSystem::~FakeInputSystem()
{
    FakeEngine::Record("input.delete");
    delete m_mouse;
    delete m_keyboard;
}

bool FakeInputSystem::Init()
{
    FakeEngine::Record("input.Init");
    return true;
}

NSysObject* FakeInputSystem::CreateMouse(PlatMainWindow* window)
{
    FakeEngine::Record("input.CreateMouse " + WindowText(window));
    const FakeEngineBehaviour& behaviour = FakeEngine::Behaviour();
    if (behaviour.mouse && !m_mouse)
        m_mouse = behaviour.threadedMouse ? static_cast<NSysObject*>(new FakeThreadedMouse) : new FakeHandle;
    return m_mouse;
}

NSysObject* FakeInputSystem::CreateKeyboard(PlatMainWindow* window)
{
    FakeEngine::Record("input.CreateKeyboard " + WindowText(window));
    if (FakeEngine::Behaviour().keyboard && !m_keyboard)
        m_keyboard = new FakeHandle;
    return m_keyboard;
}

bool FakeThreadedMouse::StartThread(Callback callback)
{
    FakeEngine::Record("mouse.StartThread");
    callback();
    return true;
}

void FakeThreadedMouse::ReadBuffered()
{
    FakeEngine::Record("mouse.ReadBuffered");
}

bool FakeSoundInterface::Open(int32_t rate, int32_t bits, bool stereo, int32_t channels)
{
    FakeEngine::Record("sound.Open " + std::to_string(rate) + " " + std::to_string(bits) + " " +
                       std::to_string(stereo) + " " + std::to_string(channels));
    return FakeEngine::Behaviour().soundOpen;
}

FakeSoundSystem::~FakeSoundSystem()
{
    FakeEngine::Record("sound.delete");
    delete m_interface;
}

bool FakeSoundSystem::Init()
{
    FakeEngine::Record("sound.Init");
    return true;
}

NSysObject* FakeSoundSystem::CreateInterface(PlatMainWindow* window)
{
    FakeEngine::Record("sound.CreateInterface " + WindowText(window));
    if (!FakeEngine::Behaviour().soundInterface)
        return nullptr;
    if (!m_interface)
        m_interface = new FakeSoundInterface;
    return m_interface;
}

FakeGuiManager::FakeGuiManager()
{
    FakeEngine::Record("gui.new");
}

FakeGuiManager::~FakeGuiManager()
{
    FakeEngine::Record("gui.delete");
}

FakeFactory::FakeFactory()
{
    FakeEngine::Record("factory.new");
}

FakeFactory::~FakeFactory()
{
    FakeEngine::Record("factory.delete");
}
