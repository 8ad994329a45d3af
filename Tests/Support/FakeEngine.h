#pragma once

#include <string>
#include <vector>

struct NSysClassInfo;
class PlatMainWindow;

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

    // How the fakes name the window they were given.
    static std::string WindowText(const PlatMainWindow* window);

private:
    static void LogListener(const char* text);
};
