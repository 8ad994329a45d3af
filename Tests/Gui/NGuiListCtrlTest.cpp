/*
 * Exercises a list control in its icon view: inserting and reading items, the grid they stand in,
 * hit-testing, scrolling, hot and selected states, and drawing. The helpers wrap window messages
 * whose lParam points to a record on the stack, which the control reads or fills before
 * SendMessage returns. With cells of 40 x 30 in a client 100 wide, item i stands in column i % 2
 * and row i / 2, and the points and rectangles in the tests follow from that.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "Gfx/NGfxImage.h"
#include "Gui/NGuiListCtrl.h"

namespace {

namespace Msg = PlatWindowMessage;
namespace Lvm = NGuiListCtrlMessage;

class ListCtrlTest : public ControlFixture {
protected:
    // Id 6, 100 x 50 at (200, 200): with cells of 40 x 30, two columns.
    NGuiListCtrl* Control(int32_t items, bool spacing = true)
    {
        auto* control = Build<NGuiListCtrl>("ListCtrl = { Style = VIS, ID = 6, Rect = {200, 200, 300, 250} }");
        if (control && spacing)
            manager.SendMessage(control, Lvm::kSetIconSpacing, 40, 30);
        // Unlike the list box, this control accepts an index equal to the count, which appends.
        // The repeated null check lets a failed Build reach the caller's ASSERT_NE.
        for (int32_t i = 0; control && i < items; ++i)
            EXPECT_EQ(Insert(control, i, ("item" + std::to_string(i)).c_str()), i);
        dialog->Take();
        return control;
    }
    intptr_t Insert(NGuiListCtrl* control, int32_t index, const char* text, int32_t image = 0)
    {
        NGuiListItem item;
        item.mask = NGuiListItem::kText | NGuiListItem::kImage;
        item.index = index;
        item.text = text;
        item.image = image;
        return manager.SendMessage(control, Lvm::kInsertItem, 0, reinterpret_cast<intptr_t>(&item));
    }
    std::string TextOf(NGuiListCtrl* control, int32_t index)
    {
        // Zeroed, so a request the control refuses reads as an empty text.
        char text[16] = {};
        NGuiListItem item;
        item.mask = NGuiListItem::kText;
        item.index = index;
        item.buffer = {text, sizeof text};
        manager.SendMessage(control, Lvm::kGetItem, 0, reinterpret_cast<intptr_t>(&item));
        return text;
    }
    uint32_t StateOf(NGuiListCtrl* control, int32_t index)
    {
        NGuiListItem item;
        item.mask = NGuiListItem::kState;
        item.index = index;
        // Asks for eight state bits at once, so comparing the result with one flag also rules out
        // the others in that range.
        item.stateMask = 0xFF;
        manager.SendMessage(control, Lvm::kGetItem, 0, reinterpret_cast<intptr_t>(&item));
        return item.state;
    }
    intptr_t HitTest(NGuiListCtrl* control, int32_t x, int32_t y)
    {
        NGuiPoint point{x, y};
        return manager.SendMessage(control, Lvm::kHitTest, 0, reinterpret_cast<intptr_t>(&point));
    }
    NGfxRect ItemRect(NGuiListCtrl* control, int32_t index)
    {
        // Starts out non-empty, so that an empty result must have been written by the control.
        NGfxRect rect{1, 1, 1, 1};
        manager.SendMessage(control, Lvm::kGetItemRect, static_cast<uintptr_t>(index),
                            reinterpret_cast<intptr_t>(&rect));
        return rect;
    }
};

TEST_F(ListCtrlTest, InsertAtTheStartGoesFirst)
{
    NGuiListCtrl* control = Control(2);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Insert(control, 0, "new"), 0);
    EXPECT_EQ(TextOf(control, 0), "new");
    EXPECT_EQ(TextOf(control, 1), "item0");
    // Three items are in the list now, so 3 would append and 4 leaves a gap.
    EXPECT_EQ(Insert(control, 4, "past"), -1);
    EXPECT_EQ(manager.SendMessage(control, Lvm::kGetItemCount, 0, 0), 3);
    // Deleting answers 1 or 0 here, where the list box answers the count that remains.
    EXPECT_EQ(manager.SendMessage(control, Lvm::kDeleteItem, 3, 0), 0);
    EXPECT_EQ(manager.SendMessage(control, Lvm::kDeleteItem, 0, 0), 1);
    EXPECT_EQ(TextOf(control, 0), "item0");
    EXPECT_EQ(manager.SendMessage(control, Lvm::kSetImageList, 3, 0), -1);
    EXPECT_EQ(manager.SendMessage(control, 0x1030, 0, 0), -1);
}

// Five items in two columns make a grid 90 high in a client 50 high.
TEST_F(ListCtrlTest, GridScrollAndHitTest)
{
    NGuiListCtrl* control = Control(5);
    ASSERT_NE(control, nullptr);
    // Item 3 is in column 1 and row 1, so its cell starts at 40, 30.
    EXPECT_EQ(ItemRect(control, 3), (NGfxRect{40, 30, 80, 60}));
    EXPECT_EQ(HitTest(control, 45, 5), 1);
    // The two columns end at x 80; the strip from there to 100 belongs to no item.
    EXPECT_EQ(HitTest(control, 85, 5), -1);
    // The offset is held to the grid's height less the client's, 90 - 50 = 40. Then y 5 means 45
    // in the grid, row 1, and hits item 3, while y 25 means 65, row 2, where item 5 would be and
    // does not exist.
    manager.SendMessage(control, Lvm::kScroll, 0, 100);
    EXPECT_EQ(control->GetScrollY(), 40);
    EXPECT_EQ(HitTest(control, 45, 5), 3);
    EXPECT_EQ(HitTest(control, 45, 25), -1);
    // Item rectangles are in grid coordinates, so scrolling does not shift them.
    EXPECT_EQ(ItemRect(control, 3), (NGfxRect{40, 30, 80, 60}));
    manager.SendMessage(control, Lvm::kScroll, 0, -100);
    EXPECT_EQ(control->GetScrollY(), 0);
    // Another view than the icon view does not hit-test.
    control->ModifyStyle(0, 1);
    EXPECT_EQ(HitTest(control, 5, 5), -1);
}

TEST_F(ListCtrlTest, WithoutSpacingThereIsNoGrid)
{
    NGuiListCtrl* control = Control(3, false);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(HitTest(control, 5, 5), -1);
    EXPECT_EQ(ItemRect(control, 1), NGfxRect{});
    manager.SendMessage(control, Lvm::kScroll, 0, 100);
    EXPECT_EQ(control->GetScrollY(), 0);
    // No expectation follows: the draw has to come through without a column count to divide by.
    manager.Draw(page.get());
    // Spacing wider than the control: no column.
    manager.SendMessage(control, Lvm::kSetIconSpacing, 200, 30);
    // One cell of 200 does not fit into a width of 100, so there are 0 columns although a spacing
    // is set.
    EXPECT_EQ(HitTest(control, 5, 5), -1);
    manager.Draw(page.get());
}

TEST_F(ListCtrlTest, HotAndSelectedStates)
{
    NGuiListCtrl* control = Control(3);
    ASSERT_NE(control, nullptr);
    // x 45, y 5 is column 1 of row 0, item 1; the next move to y 35 is row 1, item 2. Only one
    // item is hot at a time, so the first must lose the flag.
    Mouse(control, Msg::kMouseMove, 45, 5);
    EXPECT_EQ(control->GetHotItem(), 1);
    EXPECT_EQ(StateOf(control, 1), NGuiListItem::kHot);
    Mouse(control, Msg::kMouseMove, 5, 35);
    EXPECT_EQ(StateOf(control, 1), 0u);
    EXPECT_EQ(StateOf(control, 2), NGuiListItem::kHot);
    control->OnMouseLeave(nullptr);
    EXPECT_EQ(StateOf(control, 2), 0u);
    EXPECT_EQ(control->GetHotItem(), -1);

    Mouse(control, Msg::kLeftButtonDown, 5, 5);
    // The selection is single: pressing item 1 takes the flag from item 0.
    Mouse(control, Msg::kLeftButtonDown, 45, 5);
    EXPECT_EQ(StateOf(control, 0), 0u);
    EXPECT_EQ(StateOf(control, 1), NGuiListItem::kSelected);
    // Outside every item nothing changes.
    Mouse(control, Msg::kLeftButtonDown, 45, 45);
    // The press at 45, 45 falls on the cell of item 3, and there are only three items.
    EXPECT_EQ(control->GetSelectedItem(), 1);
    const std::vector<std::string> notices = dialog->Take();
    // Two presses changed the selection and the third did not. Counting this one entry leaves
    // other notices out of the check.
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "command 6 1"), 2);
}

// Image 0 is an 8 x 8 square; an image number outside the list draws none.
TEST_F(ListCtrlTest, DrawsImagesAndCaptionsInTheirCells)
{
    MemSurfaces::Surface square = surfaces.Make(8, 8, NGfxPixelFormat::kRgb565);
    ASSERT_TRUE(square->Lock());
    square->SetColor(square->ToNative(0x00FF00));
    square->FillRect(0, 0, 8, 8);
    square->Unlock();
    NSysRef<NGfxImage> image(new NGfxImage());
    ASSERT_TRUE(image->CreateFromSurface(square.get()));
    NGfxImage* images[] = {image.Get()};
    const NGuiImageList list{1, images};
    NGuiListCtrl* control = Control(0);
    ASSERT_NE(control, nullptr);
    manager.SendMessage(control, Lvm::kSetImageList, 0, reinterpret_cast<intptr_t>(&list));
    Insert(control, 0, "a");
    Insert(control, 1, "b", 5);
    // The template in Control names no font, so the captions get theirs here.
    control->SetFonts(fonts.Font("Body"), fonts.Font("Hi"));
    manager.Draw(page.get());
    const PixelProbe probe(*page);
    const NGfxRect client = control->GetClientScreenRect();
    // The square is centred in its cell: (40 - 8) / 2 = 16 across and (30 - 8) / 2 = 11 down.
    EXPECT_TRUE(probe.IsFilled(NGfxRect{client.left + 16, client.top + 11, client.left + 24, client.top + 19},
                               page->ToNative(0x00FF00)));
    // This is where the image of item 1 would start, 40 + 16 across; the page there stays black.
    EXPECT_EQ(probe.At(client.left + 56, client.top + 11), page->ToNative(0));
    // Positions are relative to the client. The caption of item 0 starts under its image, at 11 +
    // 8 = 19, while item 1 has no image and its caption starts at the top of the cell.
    EXPECT_EQ(fonts.Font("Body")->calls, (std::vector<FakeFont::Call>{{"a", 16, 19}, {"b", 56, 0}}));
}

}  // namespace
