#pragma once

struct NSysClassInfo;

// Class records of the engine objects that the application frame makes
// without the program naming them in its application info. The program fills
// the table before Run, since this library cannot name the classes above it
// (and static self-registration would be dropped by the linker).
struct NSysEngineClasses {
    // The graphics factory used when the application info names none.
    const NSysClassInfo* factory = nullptr;
    // The memory video system; its object implements NSysVideoSystemSeam.
    const NSysClassInfo* memoryVideoSystem = nullptr;
    // The software cursor; its object implements NSysCursorSeam.
    const NSysClassInfo* cursor = nullptr;
    // The GUI window manager; its object implements NSysGuiManagerSeam.
    const NSysClassInfo* guiManager = nullptr;

    static NSysEngineClasses& Get() noexcept
    {
        static NSysEngineClasses classes;
        return classes;
    }
};
