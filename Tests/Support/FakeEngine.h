#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Sys/NSysClassInfo.h"
#include "Sys/NSysCursorSeam.h"
#include "Sys/NSysGuiManagerSeam.h"
#include "Sys/NSysInputSystemSeam.h"
#include "Sys/NSysObject.h"
#include "Sys/NSysSoundInterfaceSeam.h"
#include "Sys/NSysSoundSystemSeam.h"
#include "Sys/NSysThreadedMouseSeam.h"
#include "Sys/NSysVideoSystemSeam.h"

// What the fake engine objects do; a test changes it before Run.
struct FakeEngineBehaviour {
    bool videoInit = true;
    bool videoInterface = true;
    bool memoryInterface = true;
    bool mouse = true;
    bool threadedMouse = false;
    bool keyboard = true;
    bool soundInterface = true;
    bool soundOpen = true;
    // The video system's DestroyInterface throws an engine exception.
    bool destroyInterfaceThrows = false;
};

// Stands in for the graphics, input, sound and GUI systems above the frame
// while it lives: it fills the engine class table with fakes, hands out the
// fake class records for the application info, and records in order what
// each fake was asked and every logged text ("log: ..."). One at a time.
class FakeEngine {
public:
    FakeEngine();
    ~FakeEngine();
    FakeEngine(const FakeEngine&) = delete;
    FakeEngine& operator=(const FakeEngine&) = delete;

    static FakeEngineBehaviour& Behaviour();
    static void Record(const std::string& event);
    static std::vector<std::string> Events();
    // The events that start with prefix, in order.
    static std::vector<std::string> EventsStartingWith(const std::string& prefix);

    static const NSysClassInfo* VideoSystemClass();
    static const NSysClassInfo* InputSystemClass();
    static const NSysClassInfo* SoundSystemClass();
    // A class that implements no seam.
    static const NSysClassInfo* PlainClass();

private:
    static void LogListener(const char* text);
};

class FakeVideoSystem : public NSysObject, public NSysVideoSystemSeam {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeVideoSystem, NSysObject);
    FakeVideoSystem() = default;
    ~FakeVideoSystem() override;

    bool Init() override;
    NSysObject* CreateInterface(PlatMainWindow* window) override;
    void DestroyInterface(NSysObject* videoInterface) override;

protected:
    explicit FakeVideoSystem(const char* name) : m_name(name) {}
    virtual bool InitSucceeds() const { return FakeEngine::Behaviour().videoInit; }
    virtual bool MakesInterface() const { return FakeEngine::Behaviour().videoInterface; }

private:
    const char* m_name = "video";
    NSysObject* m_interface = nullptr;
};

class FakeMemoryVideoSystem : public FakeVideoSystem {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeMemoryVideoSystem, FakeVideoSystem);
    FakeMemoryVideoSystem() : FakeVideoSystem("memory") {}

protected:
    bool InitSucceeds() const override { return true; }
    bool MakesInterface() const override { return FakeEngine::Behaviour().memoryInterface; }
};

class FakeCursor : public NSysObject, public NSysCursorSeam {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeCursor, NSysObject);
    ~FakeCursor() override;

    void Bind(NSysObject* videoInterface) override;
    void ClearImage() override;
};

class FakeInputSystem : public NSysObject, public NSysInputSystemSeam {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeInputSystem, NSysObject);
    ~FakeInputSystem() override;

    bool Init() override;
    NSysObject* CreateMouse(PlatMainWindow* window) override;
    NSysObject* CreateKeyboard(PlatMainWindow* window) override;

private:
    NSysObject* m_mouse = nullptr;
    NSysObject* m_keyboard = nullptr;
};

class FakeThreadedMouse : public NSysObject, public NSysThreadedMouseSeam {
public:
    NSYS_DECLARE_CLASS(FakeThreadedMouse, NSysObject);

    // Calls back once at once, standing for the thread's first notification.
    bool StartThread(Callback callback) override;
    void ReadBuffered() override;
};

class FakeSoundInterface : public NSysObject, public NSysSoundInterfaceSeam {
public:
    NSYS_DECLARE_CLASS(FakeSoundInterface, NSysObject);

    bool Open(int32_t rate, int32_t bits, bool stereo, int32_t channels) override;
};

class FakeSoundSystem : public NSysObject, public NSysSoundSystemSeam {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeSoundSystem, NSysObject);
    ~FakeSoundSystem() override;

    bool Init() override;
    NSysObject* CreateInterface(PlatMainWindow* window) override;

private:
    NSysObject* m_interface = nullptr;
};

class FakeGuiManager : public NSysObject, public NSysGuiManagerSeam {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeGuiManager, NSysObject);
    FakeGuiManager();
    ~FakeGuiManager() override;
};

class FakeFactory : public NSysObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeFactory, NSysObject);
    FakeFactory();
    ~FakeFactory() override;
};

class FakePlainObject : public NSysObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakePlainObject, NSysObject);
};
