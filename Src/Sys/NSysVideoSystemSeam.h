#pragma once

class NSysObject;
class PlatMainWindow;

// What the application frame needs of a video system (the display's and the
// memory one): start it, make its interface on the main window, end that
// interface. The graphics classes implement it beside NSysObject.
class NSysVideoSystemSeam {
public:
    virtual ~NSysVideoSystemSeam() = default;

    virtual bool Init() = 0;
    // The interface, owned by the system; null when none can be made.
    virtual NSysObject* CreateInterface(PlatMainWindow* window) = 0;
    virtual void DestroyInterface(NSysObject* videoInterface) = 0;
};
