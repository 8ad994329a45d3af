/*
 * Writes a sample dialog that holds the text and list controls, then proves that it can be built.
 * Write turns a table made in memory into the template file and puts the text file beside it;
 * Check needs both on disk, so Write has to run first. Check loads the template through
 * SampleGuiDocument, sets up a window manager of its own and creates each control by its type name
 * from the GUI's class registry.
 */
#include "SamplePark/SampleGuiControls.h"

#include <memory>

#include "Gfx/NGfxPixelFormat.h"
#include "Gui/NGuiDialog.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiRegistry.h"
#include "SamplePark/SampleScript.h"
#include "SamplePark/SampleUiFactory.h"
#include "Sys/NSysClassInfo.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysScriptWriter.h"

namespace {

using namespace SampleScript;

constexpr int32_t kDropDownList = 0x4;
// Holds both a '|' and a newline, so that the control that reads its text from a file meets the
// two of them.
constexpr const char* kText = "The park opens at nine|and closes at dusk.\nMind the gaps on the rides.";

// Fills a table tree and returns it as script text. "Attributes" goes in first and the controls
// follow with ids 1 to 7, so a control's id equals its place in the dialog.
std::string TemplateText()
{
    NSysScriptValue root;
    root.SetTable();
    NSysScriptValue* dialog = Table(root, SampleGuiControls::kDialog);
    NSysScriptValue* attributes = Table(*dialog, "Attributes");
    Integers(*attributes, "Rect", {0, 0, 400, 300});

    NSysScriptValue* label = Control(*dialog, "Static", 1, kVisible, {10, 10, 210, 0});
    Entry(*label, "Font")->SetString("Fonts\\Body.bmp");
    Entry(*label, "Text")->SetString("First line|Second line");

    NSysScriptValue* file = Control(*dialog, "Static", 2, kVisible, {10, 60, 210, 0});
    Entry(*file, "Font")->SetString("Fonts\\Body.bmp");
    // Just a file name: SampleGuiDocument::OpenFile puts the park's root before it, which is why
    // Check makes that document the template document.
    Entry(*file, "File")->SetString(SampleGuiControls::kTextFile);

    NSysScriptValue* edit = Control(*dialog, "Edit", 3, kVisible | kTabStop, {10, 150, 170, 170});
    Entry(*edit, "Font")->SetString("Fonts\\Body.bmp");
    Entry(*edit, "MaxChars")->SetInteger(12);
    Integers(*Element(*edit, "CaretElement", "CaretSolidRectangle"), "FillColor", {255, 255, 255});
    SolidBackground(*edit, {32, 32, 96});

    NSysScriptValue* slider = Control(*dialog, "Slider", 4, kVisible, {10, 190, 170, 210});
    NSysScriptValue* thumb = Element(*slider, "Thumb", "Image");
    Entry(*thumb, "Filename")->SetString("Gui\\Thumb.img");
    Integers(*thumb, "TransparentColor", {255, 0, 255});
    Entry(*slider, "MaxRange")->SetInteger(100);
    Entry(*slider, "PageSize")->SetInteger(10);
    Entry(*slider, "Position")->SetInteger(50);
    SolidBackground(*slider, {32, 96, 32});

    NSysScriptValue* list = Control(*dialog, "ListBox", 5, kVisible, {220, 10, 340, 150});
    Entry(*list, "Font")->SetString("Fonts\\Small.bmp");
    Entry(*list, "HighlightFont")->SetString("Fonts\\SmallHi.bmp");
    SolidBackground(*list, {48, 48, 48});
    Strings(*list, "Strings", {"Ada", "Bruno", "Clara", "Dmitri", "Elena", "Farid", "Greta", "Hugo"});

    NSysScriptValue* combo = Control(*dialog, "ComboBox", 6, kVisible | kDropDownList, {220, 170, 340, 190});
    Entry(*combo, "Font")->SetString("Fonts\\Small.bmp");
    Entry(*combo, "HighlightFont")->SetString("Fonts\\SmallHi.bmp");
    Entry(*combo, "TotalHeight")->SetInteger(80);
    Strings(*combo, "Strings", {"Easy", "Normal", "Hard"});
    Entry(*combo, "Select")->SetInteger(0);
    SolidBackground(*combo, {48, 48, 48});

    Control(*dialog, "ListCtrl", 7, kVisible, {220, 250, 340, 290});
    return NSysScriptWriter::Write(root);
}

bool WriteText(const std::string& path, const std::string& text)
{
    NSysFile file;
    if (!file.Open(path.c_str(), NSysFile::modeCreate | NSysFile::modeWrite, nullptr))
        return false;
    // A short write counts as a failure, and the file is closed in either case before the result
    // is returned.
    const bool written = file.Write(text.data(), uint32_t(text.size())) == text.size();
    file.Close();
    return written;
}

}  // namespace

bool SampleGuiControls::Write(const std::string& park)
{
    // The text file is not tried when the template fails, so a false result can leave one file
    // written and the other not.
    if (!WriteText(park + "/" + kFile, TemplateText()) || !WriteText(park + "/" + kTextFile, kText)) {
        NSysLog("ERROR: Sample park: the control samples cannot be written.\n");
        return false;
    }
    return true;
}

bool SampleGuiDocument::Load()
{
    // The qualifier is needed: this Load without parameters hides the base class's Load that takes
    // a path.
    return NSysScript::Load((m_park + "/" + SampleGuiControls::kFile).c_str());
}

NSysFile* SampleGuiDocument::OpenFile(const char* name)
{
    // Calls the base version by name; an unqualified call would come back here without end.
    return NSysScript::OpenFile((m_park + "/" + name).c_str());
}

std::vector<std::string> SampleGuiControls::Check(const std::string& park)
{
    SampleGuiDocument document(park);
    if (!document.Load())
        return {std::string("the control samples ") + kFile + " do not load"};
    const NSysScriptValue* dialog = document.GetRoot().FindChild(kDialog);
    if (!dialog || dialog->GetType() != NSysScriptValue::kTable)
        return {std::string("the dialog ") + kDialog + " is missing"};

    // The document, the factory and the manager are destroyed in reverse order, so the manager and
    // its windows go while the art and the template they use still exist.
    SampleUiFactory factory(park + "/UI");
    factory.SetDisplayFormat(NGfxPixelFormat::kRgb565);
    NGuiManager manager;
    auto* desktop = new NGuiWindow();
    manager.SetWindowPos(desktop, NGuiInsertAfter::Top(), 0, 0, 640, 480, NGuiSwp::kNoZOrder);
    manager.SetDesktop(desktop);
    // The template document is a global setting and this one is a local object, so the previous
    // one is put back before returning; a return added in between would leave a dangling pointer.
    NSysScript* previous = NGuiDialog::GetTemplateDocument();
    NGuiDialog::SetTemplateDocument(&document);
    NGuiRegisterAll();
    std::vector<std::string> problems;
    // Walks by index because a type name can occur twice, as "Static" does, and a search by name
    // could not reach both.
    for (int32_t index = 0; index < dialog->GetCount(); ++index) {
        const NSysScriptValue& entry = *dialog->ChildAt(index);
        const std::string name = entry.GetName().operator const char*();
        if (name == "Attributes")
            continue;
        const NSysClassInfo* record = NGuiFindClass(name.c_str());
        // Owns the object until it proves to be a window. An unknown type gives a null object,
        // which fails the cast below and is reported the same way as an object of another kind.
        std::unique_ptr<NSysObject> object(record ? record->CreateObject(2) : nullptr);
        auto* control = dynamic_cast<NGuiWindow*>(object.get());
        if (!control) {
            problems.push_back("the control type " + name + " is not registered");
            continue;
        }
        // From here the window belongs to the GUI's window tree, which the manager frees; keeping
        // it in the pointer would delete it twice.
        object.release();
        if (!control->Create(0, 0, 0, 0, 0, 0, nullptr, -1) || !control->Import(entry))
            problems.push_back("the " + name + " control " + std::to_string(index) + " of " + kDialog +
                               " does not build");
    }
    NGuiDialog::SetTemplateDocument(previous);
    return problems;
}
