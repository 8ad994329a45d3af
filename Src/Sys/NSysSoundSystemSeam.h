#pragma once

class NSysObject;
class PlatMainWindow;

// What the application frame needs of the sound system. The interface
// belongs to the system: deleting the system ends it.
class NSysSoundSystemSeam {
public:
    virtual ~NSysSoundSystemSeam() = default;

    virtual bool Init() = 0;
    // Null when none can be made; one lacking NSysSoundInterfaceSeam counts
    // as none.
    virtual NSysObject* CreateInterface(PlatMainWindow* window) = 0;
};
