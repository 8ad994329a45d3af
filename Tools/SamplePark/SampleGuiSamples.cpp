/*
 * Holds the template text of a small dialog with buttons and a see-through window, and checks that
 * the file made from it builds. Check loads the file, creates the dialog on a SampleGuiDesk, draws
 * it once and then looks at the resulting windows. Complaints are noticed through the log: a
 * listener counts matching lines in a global counter while a Watch is alive, so the Watch has to
 * exist before the first step that may log.
 */
#include "SamplePark/SampleGuiSamples.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "Gui/NGuiDialog.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiTextButton.h"
#include "SamplePark/SampleCanvas.h"
#include "SamplePark/SampleGuiDesk.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysScript.h"

namespace {

// Lines logged while a check watches: script errors and the GUI's refusals.
std::atomic<bool> g_watching{false};
std::atomic<int32_t> g_errorLines{0};

// Compares only the start of a line: "ERROR: x" counts, "An ERROR" does not. It returns at the
// first match, so a line counts once.
void WatchLog(const char* text)
{
    if (!g_watching.load())
        return;
    for (const char* start : {"ERROR", "NORVO: Gui:", "Tried to create"}) {
        if (std::strncmp(text, start, std::strlen(start)) == 0) {
            ++g_errorLines;
            return;
        }
    }
}

// The count is global, so one Watch at a time: a second would reset the first one's count and, on
// ending, stop the counting for both.
class Watch {
public:
    Watch()
    {
        // A static local, so the listener is added once, by the first Watch, however many follow.
        // It stays added afterwards, and g_watching silences it between checks.
        static const bool added = (NSysAddLogListener(WatchLog), true);
        (void)added;
        g_errorLines = 0;
        g_watching = true;
    }
    ~Watch() { g_watching = false; }
    int32_t Lines() const { return g_errorLines.load(); }
};

// The children's rectangles have 0 for right and bottom, so they give no size of their own; Check
// reports a child that ends up empty.
const char kText[] = R"(// Dialog templates of the sample park, read by the engine's dialog builder.
// Each section is one dialog: "Attributes" holds the dialog's own, every other
// entry names a GUI type and holds that child's; later entries lie in front.
// Picture and font names are relative to the UI folder.

#define WS_VISIBLE 0x10000000
#define WS_TABSTOP 0x00010000
#define WS_EX_TRANSPARENT 0x00000020
#define ALL_STATES 4
#define CENTRE 1
#define TOGGLE 1

SampleButtons = {
    Attributes = {
        Rect = {100, 80, 540, 400},
        Style = WS_VISIBLE,
        BackgroundElement = {
            {ALL_STATES, {"GuiImageFrame", {Animation = "Gui\\Panel.anm", InteriorMargin = {8, 8}}}}
        }
    },
    Button = {
        ID = 1,
        Style = WS_VISIBLE | WS_TABSTOP,
        Rect = {24, 24, 0, 0},
        BackgroundElement = {
            {0, {"Image", {Filename = "Gui\\Button0.img"}}},
            {1, {"Image", {Filename = "Gui\\Button1.img"}}},
            {2, {"Image", {Filename = "Gui\\Button2.img"}}},
            {3, {"Image", {Filename = "Gui\\Button3.img"}}}
        }
    },
    TextButton = {
        ID = 2,
        Style = WS_VISIBLE | WS_TABSTOP,
        Rect = {24, 64, 0, 0},
        BackgroundElement = {
            {0, {"Image", {Filename = "Gui\\Button0.img"}}},
            {1, {"Image", {Filename = "Gui\\Button1.img"}}},
            {2, {"Image", {Filename = "Gui\\Button2.img"}}},
            {3, {"Image", {Filename = "Gui\\Button3.img"}}}
        },
        Font = "Fonts\\Body.bmp",
        HighlightFont = "Fonts\\BodyHi.bmp",
        Text = "OK",
        AlignmentX = CENTRE,
        AlignmentY = CENTRE
    },
    Button = {
        ID = 3,
        Style = WS_VISIBLE | WS_TABSTOP,
        Rect = {24, 104, 0, 0},
        BackgroundElement = {
            {0, {"Image", {Filename = "Gui\\Button0.img"}}},
            {1, {"Image", {Filename = "Gui\\Button1.img"}}},
            {2, {"Image", {Filename = "Gui\\Button2.img"}}},
            {3, {"Image", {Filename = "Gui\\Button3.img"}}}
        },
        ButtonType = TOGGLE,
        ToggleState = 1
    },
    Window = {
        ID = 4,
        Style = WS_VISIBLE,
        ExStyle = WS_EX_TRANSPARENT,
        Rect = {200, 24, 0, 0},
        BackgroundElement = {
            {ALL_STATES, {"Image", {Filename = "Gui\\Thumb.img", TransparentColor = {255, 0, 255}}}}
        }
    }
}
)";

}  // namespace

// Check reads the file and not this string, so the text has to be written to kFile in the park
// first.
std::string SampleGuiSamples::Text()
{
    return kText;
}

std::vector<std::string> SampleGuiSamples::Check(const std::string& park)
{
    std::vector<std::string> problems;
    Watch watch;
    NSysScript document;
    if (!document.Load((park + "/" + kFile).c_str()))
        return {std::string("the file ") + kFile + " does not open"};
    // The count is not reset here, so an error line from reading also makes the later test of the
    // build report a problem.
    if (watch.Lines() != 0)
        problems.push_back(std::string("the file ") + kFile + " does not read without an error line");

    SampleGuiDesk desk(park);
    if (!desk.IsCurrent())
        return {"another window manager is current"};
    NGuiManager& manager = desk.Manager();

    auto* dialog = new NGuiDialog();
    // A refused dialog stays with the desktop, which the manager frees.
    if (!dialog->Create(0, 0, 0, 0, 0, 0, nullptr, -1)) {
        problems.push_back(std::string("the dialog ") + kButtons + " is not created");
        return problems;
    }
    // Set just for the build and cleared right after, because the document is a local object.
    NGuiDialog::SetTemplateDocument(&document);
    // The result is dropped: the log count, the position and the children tested below tell
    // whether the build worked.
    static_cast<void>(dialog->CreateFromTemplate(kButtons));
    NGuiDialog::SetTemplateDocument(nullptr);
    SampleCanvas page(640, 480);
    // Drawn before the count is read, so that complaints made while painting are included.
    manager.Draw(&page.Surface());
    if (watch.Lines() != 0)
        problems.push_back(std::string("the dialog ") + kButtons + " does not build without an error line");
    // Created with zeros above, the dialog can have this rectangle only if the template's Rect was
    // applied.
    if (dialog->GetWindowRect() != NGfxRect{100, 80, 540, 400})
        problems.push_back(std::string("the dialog ") + kButtons + " is not where its template puts it");
    for (int32_t id = 1; id <= 4; ++id) {
        NGuiWindow* child = manager.GetChildById(dialog, id);
        if (!child || child->GetWindowRect().IsEmpty())
            problems.push_back(std::string("the dialog ") + kButtons + " has no child " + std::to_string(id) +
                               " of a size");
    }
    // The cast gives null both for a missing child and for one of another type, so one test covers
    // the two.
    auto* text = dynamic_cast<NGuiTextButton*>(manager.GetChildById(dialog, 2));
    if (!text || !text->GetFont() || text->GetHighlightFont() == text->GetFont())
        problems.push_back(std::string("the dialog ") + kButtons + " has no text button with its two fonts");
    return problems;
}
