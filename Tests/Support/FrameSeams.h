#pragma once

#include <string>
#include <vector>

#include "Sys/NSysCursorSeam.h"
#include "Sys/NSysGuiManagerSeam.h"
#include "Sys/NSysInputDeviceSeam.h"
#include "Sys/NSysMouseSeam.h"
#include "Sys/NSysObject.h"
#include "Sys/NSysSoundInterfaceSeam.h"

// Fakes of the seams the frame's pump, modes and presentation call, each
// recording its calls into one shared list of events.
using FrameEvents = std::vector<std::string>;

// It is an engine object as well as a cursor seam, so it can be made through its class and passed
// where an NSysObject is wanted.
class RecordingCursor : public NSysObject, public NSysCursorSeam {
public:
    NSYS_DECLARE_CREATABLE_CLASS(RecordingCursor, NSysObject);

    void Bind(NSysObject*) override {}
    // Forgets the image without an event, unlike SetImage with null, which logs one.
    void ClearImage() override { image = nullptr; }
    void ReleaseSurfaces() override { Record("cursor.ReleaseSurfaces"); }
    void Rebuild() override { Record("cursor.Rebuild"); }
    bool SetImage(NSysObject* element) override;
    NSysObject* GetImage() const override { return image; }
    void SetPosition(int32_t x, int32_t y) override;
    void SetVisible(bool on) override;
    bool IsVisible() const override { return visible; }
    void Draw(NSysObject* target, uint32_t flags, int32_t record) override;
    void InvalidatePage(int32_t record) override;
    void CopyPage(int32_t to, int32_t from) override;

    // Names the surfaces Draw is given ("back", "front", "primary").
    std::vector<std::pair<const NSysObject*, std::string>> surfaceNames;
    // Not owned; null until a test sets it, and nothing is logged until then.
    FrameEvents* events = nullptr;
    NSysObject* image = nullptr;
    bool visible = false;

private:
    void Record(const std::string& event);
};

// Answers the screen and painted rectangles from its members. AddDirty only logs: it adds nothing
// to painted, which the test fills.
class RecordingGui : public NSysGuiManagerSeam {
public:
    void SetScreenRect(const PlatRect& rect) override;
    PlatRect GetScreenRect() const override { return screen; }
    void AddDirty(const PlatRect& rect) override;
    bool IsFullRedraw() const override { return fullRedraw; }
    size_t GetPaintedRectCount() override { return painted.size(); }
    // The index is not checked, so it must be below GetPaintedRectCount.
    PlatRect GetPaintedRect(size_t index) override { return painted[index]; }

    FrameEvents* events = nullptr;
    PlatRect screen;
    bool fullRedraw = false;
    std::vector<PlatRect> painted;
};

// One class serves several input devices: the name given at construction starts each event, so a
// device named "keyboard" logs "keyboard.Acquire".
class RecordingDevice : public NSysInputDeviceSeam {
public:
    explicit RecordingDevice(std::string deviceName) : name(std::move(deviceName)) {}
    bool IsAcquired() override { return acquired; }
    bool Acquire() override;
    bool Unacquire() override;
    bool ReadBuffered() override;

    std::string name;
    FrameEvents* events = nullptr;
    bool acquired = false;
};

// Reports the position a test puts in x and y. Reading it leaves no event, while changes to
// clipping and exclusive mode do.
class RecordingMouse : public NSysObject, public NSysMouseSeam {
public:
    NSYS_DECLARE_CLASS(RecordingMouse, NSysObject);

    void GetPosition(int32_t& x, int32_t& y) override;
    PlatRect GetClipRect() override { return clip; }
    bool SetClipRect(const PlatRect& rect) override;
    void SetExclusive(bool exclusive) override;

    FrameEvents* events = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    // Starts as the whole 640 by 480 screen, before any SetClipRect.
    PlatRect clip{0, 0, 640, 480};
};

// Logs pause and resume only; Open succeeds without an event and ignores its arguments.
class RecordingSound : public NSysObject, public NSysSoundInterfaceSeam {
public:
    NSYS_DECLARE_CLASS(RecordingSound, NSysObject);

    bool Open(int32_t, int32_t, bool, int32_t) override { return true; }
    void Pause() override;
    void Resume() override;

    FrameEvents* events = nullptr;
};
