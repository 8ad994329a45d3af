/*
 * Checks how windows and dialogs are built from script values: size, client area, order of
 * children, and what happens when a child or a whole template cannot be made. Small helpers put
 * the script tables together in memory, so no template text is parsed. The fixture lends its
 * document to the dialog class and takes it back when the test ends. The last test covers hit
 * testing at a parent's edge.
 */
#include <gtest/gtest.h>

#include "Gui/NGuiDialog.h"
#include "Gui/NGuiRegistry.h"
#include "GuiFixture.h"
#include "Support/LogCapture.h"
#include "Sys/NSysScript.h"

namespace {

// Returns the new entry so that the caller can fill it. The name does not have to be unique: a
// template may hold several "Window" entries.
NSysScriptValue* Add(NSysScriptValue& table, const char* name)
{
    NSysScriptValue* entry = table.AppendChild();
    entry->SetName(name);
    return entry;
}

void Ints(NSysScriptValue& value, std::initializer_list<int32_t> items)
{
    // The value must become a table before the numbers are appended as unnamed children.
    value.SetTable();
    for (int32_t item : items)
        value.AppendChild()->SetInteger(item);
}

// {4, {"SolidRectangle", {FillColor {0,0,0}, Size {w,h}, InteriorMargin {mx,my}}}}
void Background(NSysScriptValue& attributes, int32_t width, int32_t height, int32_t marginX = 0, int32_t marginY = 0)
{
    // The attribute is a list of pairs of index and definition, hence one more level than a single
    // pair would need.
    NSysScriptValue* entry = Add(attributes, "BackgroundElement")->AppendChild();
    entry->AppendChild()->SetInteger(4);
    NSysScriptValue* definition = entry->AppendChild();
    definition->AppendChild()->SetString("SolidRectangle");
    NSysScriptValue* parameters = definition->AppendChild();
    Ints(*Add(*parameters, "FillColor"), {0, 0, 0});
    Ints(*Add(*parameters, "Size"), {width, height});
    Ints(*Add(*parameters, "InteriorMargin"), {marginX, marginY});
}

class FailingWindow : public NGuiWindow {
public:
    // Gives the class the record through which a template can create it by name.
    NSYS_DECLARE_CREATABLE_CLASS(FailingWindow, NGuiWindow);
    // Refuses every creation, so a template that names this class gets no child from it.
    intptr_t OnCreate(NGuiCreateRecord*) override { return -1; }
};

class NGuiDialogTest : public GuiFixture {
protected:
    NGuiDialogTest() { NGuiDialog::SetTemplateDocument(&document); }
    // The dialog class keeps this pointer beyond a single test, so it is cleared before the
    // document is destroyed.
    ~NGuiDialogTest() override { NGuiDialog::SetTemplateDocument(nullptr); }
    NGuiWindow* Import(std::initializer_list<int32_t> rect, int32_t width, int32_t height)
    {
        NSysScriptValue attributes;
        attributes.SetTable();
        Ints(*Add(attributes, "Rect"), rect);
        Background(attributes, width, height);
        auto* window = new NGuiWindow();
        // Created with no size at all, so the rectangle checked afterwards comes from Import
        // alone.
        EXPECT_TRUE(window->Create(0, 0, 0, 0, 0, 0, nullptr, -1));
        EXPECT_TRUE(window->Import(attributes));
        return window;
    }

    NSysScript document;
};

// A right or bottom edge that is not beyond its opposite edge is replaced by the element's size.
// {10, 20, 0, 0} with 40 x 30 ends at 50 and 50; {10, 20, 110, 0} keeps its width of 100 and takes
// only the height from the element.
TEST_F(NGuiDialogTest, ImportSizesFromRectOrElements)
{
    EXPECT_EQ(Import({10, 20, 0, 0}, 40, 30)->GetWindowRect(), (NGfxRect{10, 20, 50, 50}));
    EXPECT_EQ(Import({10, 20, 110, 0}, 40, 30)->GetWindowRect(), (NGfxRect{10, 20, 110, 50}));
    // A right before the left is no width.
    EXPECT_EQ(Import({10, 20, 5, 0}, 40, 30)->GetWindowRect(), (NGfxRect{10, 20, 50, 50}));
}

TEST_F(NGuiDialogTest, ClientFollowsTheInteriorMargin)
{
    NSysScriptValue attributes;
    attributes.SetTable();
    Ints(*Add(attributes, "Rect"), {0, 0, 100, 50});
    Background(attributes, 0, 0, 2, 3);
    auto* window = new NGuiWindow();
    ASSERT_TRUE(window->Create(0, 0, 0, 0, 0, 0, nullptr, -1));
    ASSERT_TRUE(window->Import(attributes));
    // The margins of 2 and 3 come off both sides: 100 - 2 = 98 and 50 - 3 = 47.
    EXPECT_EQ(window->GetClientRect(), (NGfxRect{2, 3, 98, 47}));
    // The new element has no margin, so the client area grows back to the whole window.
    window->SetBorderElements(4, 0, false, 0);
    EXPECT_EQ(window->GetClientRect(), (NGfxRect{0, 0, 100, 50}));
    // Passing null for index 7 leaves element 0 in place.
    window->SetElement(7, nullptr);
    EXPECT_NE(window->GetElement(0), nullptr);
    // An unhandled notice answers its wParam.
    EXPECT_EQ(manager.SendMessage(window, PlatWindowMessage::kNotify, 42, 0), 42);
}

TEST_F(NGuiDialogTest, BuildsChildrenInTemplateOrder)
{
    // Registered under a name of its own, so this entry fails in OnCreate and not in the lookup.
    // The single log line expected below therefore belongs to "button".
    NGuiRegisterClass("Failing", &FailingWindow::s_classRecord);
    NSysScriptValue* table = Add(document.GetRoot(), "Dlg");
    table->SetTable();
    // These attributes apply to the dialog itself, which takes the id 9 from them.
    NSysScriptValue* attributes = Add(*table, "attributes");
    attributes->SetTable();
    Add(*attributes, "ID")->SetInteger(9);
    for (int32_t id : {1, 2}) {
        NSysScriptValue* child = Add(*table, "Window");
        child->SetTable();
        Add(*child, "ID")->SetInteger(id);
    }
    Add(*table, "button")->SetTable();
    Add(*table, "Failing")->SetTable();

    LogCapture log;
    auto* dialog = new NGuiDialog();
    ASSERT_TRUE(dialog->Create(0, NGuiStyle::kVisible, 0, 0, 100, 100, nullptr, -1));
    // The call succeeds although two of the four children could not be made.
    EXPECT_TRUE(dialog->CreateFromTemplate("Dlg"));
    EXPECT_EQ(dialog->GetId(), 9);
    ASSERT_NE(dialog->GetFirstChild(), nullptr);
    EXPECT_EQ(dialog->GetFirstChild()->GetId(), 1);
    // The child with id 2 is the last one, so neither failed entry left a window behind.
    EXPECT_EQ(dialog->GetLastChild()->GetId(), 2);
    EXPECT_EQ(log.Take(), "Tried to create unregistered Class.\n");

    // An unknown template also counts as success. The dialog keeps the name and only logs the
    // miss.
    EXPECT_TRUE(dialog->CreateFromTemplate("Missing"));
    EXPECT_EQ(dialog->GetTemplateName(), NSysString("Missing"));
    EXPECT_EQ(log.Take(), "NORVO: Gui: No dialog template Missing.\n");
}

TEST_F(NGuiDialogTest, AChildIsHitOnlyInsideItsParent)
{
    RecordingWindow* parent = Make("parent", {100, 100, 200, 200});
    // Positions count from the parent, so the child spans 180 to 230 on the screen and its parent
    // ends at 200. The point 190 is in both, 150 only in the parent, and 220 only in the part that
    // is cut off.
    RecordingWindow* child = Make("child", {80, 80, 130, 130}, parent);
    EXPECT_EQ(manager.WindowFromPoint(190, 190, false), child);
    EXPECT_EQ(manager.WindowFromPoint(150, 150, false), parent);
    // The child's part beyond its parent is not there.
    EXPECT_EQ(manager.WindowFromPoint(220, 220, false), desktop);
}

}  // namespace
