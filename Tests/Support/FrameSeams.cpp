/*
 * Turns each call on the frame's seams into one line of text and appends it to the list that the
 * fake points at. Fakes that share a list therefore show the order of calls across cursor, GUI,
 * input and sound. Some calls also keep state, which the getters answer later.
 */
#include "Support/FrameSeams.h"

namespace {

// A fake without a list stays usable: its state still changes, and the event is dropped.
void Add(FrameEvents* events, const std::string& event)
{
    if (events)
        events->push_back(event);
}

// Left, top, right, bottom: a full 640 by 480 screen reads "0,0,640,480".
std::string RectText(const PlatRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

}  // namespace

void RecordingCursor::Record(const std::string& event)
{
    Add(events, event);
}

bool RecordingCursor::SetImage(NSysObject* element)
{
    image = element;
    // Clearing the image gets a text of its own, as the pointer itself would differ from run to
    // run.
    Record(element ? "cursor.SetImage" : "cursor.SetImage null");
    return true;
}

void RecordingCursor::SetPosition(int32_t x, int32_t y)
{
    Record("cursor.SetPosition " + std::to_string(x) + "," + std::to_string(y));
}

void RecordingCursor::SetVisible(bool on)
{
    visible = on;
    Record(on ? "cursor.SetVisible 1" : "cursor.SetVisible 0");
}

// Logs the target by its name in surfaceNames. With a surface named "back", flags 1 and record 0
// the line is "cursor.Draw back 1 0"; an unlisted surface shows as "?" and no surface as "null".
void RecordingCursor::Draw(NSysObject* target, uint32_t flags, int32_t record)
{
    std::string name = target ? "?" : "null";
    for (const auto& [surface, surfaceName] : surfaceNames) {
        if (surface == target)
            name = surfaceName;
    }
    Record("cursor.Draw " + name + " " + std::to_string(flags) + " " + std::to_string(record));
}

void RecordingCursor::InvalidatePage(int32_t record)
{
    Record("cursor.InvalidatePage " + std::to_string(record));
}

void RecordingCursor::CopyPage(int32_t to, int32_t from)
{
    Record("cursor.CopyPage " + std::to_string(to) + " " + std::to_string(from));
}

void RecordingGui::SetScreenRect(const PlatRect& rect)
{
    screen = rect;
    Add(events, "gui.SetScreenRect " + RectText(rect));
}

void RecordingGui::AddDirty(const PlatRect& rect)
{
    Add(events, "gui.AddDirty " + RectText(rect));
}

bool RecordingDevice::Acquire()
{
    // Acquiring succeeds each time, and IsAcquired answers from this flag until Unacquire clears
    // it.
    acquired = true;
    Add(events, name + ".Acquire");
    return true;
}

bool RecordingDevice::Unacquire()
{
    acquired = false;
    Add(events, name + ".Unacquire");
    return true;
}

bool RecordingDevice::ReadBuffered()
{
    Add(events, name + ".ReadBuffered");
    // Logs the attempt and answers false, so no buffered input comes from this fake.
    return false;
}

void RecordingMouse::GetPosition(int32_t& outX, int32_t& outY)
{
    outX = x;
    outY = y;
}

bool RecordingMouse::SetClipRect(const PlatRect& rect)
{
    // Kept as given, without a check against the screen, for GetClipRect to return.
    clip = rect;
    Add(events, "mouse.SetClipRect " + RectText(rect));
    return true;
}

void RecordingMouse::SetExclusive(bool exclusive)
{
    Add(events, exclusive ? "mouse.SetExclusive 1" : "mouse.SetExclusive 0");
}

void RecordingSound::Pause()
{
    Add(events, "sound.Pause");
}

void RecordingSound::Resume()
{
    Add(events, "sound.Resume");
}
