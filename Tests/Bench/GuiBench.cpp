/*
 * Measures what repainting costs when much, little or nothing on the page has changed. TextPage
 * and ButtonDialog set the scene before timing starts and abort when a step fails, since times
 * from a half-built scene would mean nothing. The repaint loops mark windows or an area invalid
 * and then call the manager's Draw, which uses that area up, so the marking has to be done again
 * in each iteration. The page is locked once around such a loop, which keeps locking out of the
 * times.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Gfx/NGfxBitmapFont.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxRegion.h"
#include "Gfx/NGfxSurface.h"
#include "Gui/NGuiDialog.h"
#include "Gui/NGuiListBox.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiRegistry.h"
#include "Gui/NGuiStaticText.h"
#include "SamplePark/SampleFonts.h"
#include "SamplePark/SampleUiArt.h"
#include "SamplePark/SampleUiFactory.h"
#include "Support/MemSurfaces.h"
#include "Support/MemTextFile.h"
#include "Support/TempFolder.h"
#include "Sys/NSysRef.h"
#include "Sys/NSysScript.h"

// The window manager's region work for one repaint, whole dialog repaints,
// the repaint of a dialog's text controls and the drawing of a line of text,
// each against a reference in the same run: one 640 x 480 x 16 page copy for
// the regions, the dialogs and the controls, one keyed surface blit of the
// text's size for the text.

namespace {

constexpr int32_t kPageWidth = 640, kPageHeight = 480;

// A dialog of 30 windows in a 6 x 5 grid over a frame, overlapping a little.
std::vector<NGfxRect> Windows()
{
    std::vector<NGfxRect> windows;
    for (int32_t i = 0; i < 30; ++i) {
        // Windows are 100 x 86 but stand 92 and 80 apart, so neighbours share 8 columns or 6 rows.
        // Window 8 lies at x = 40 + 2 * 92 = 224, y = 40 + 80 = 120.
        const int32_t x = 40 + (i % 6) * 92, y = 40 + (i / 6) * 80;
        windows.push_back({x, y, x + 100, y + 86});
    }
    return windows;
}

void Reference_PageCopy(benchmark::State& state)
{
    std::vector<uint8_t> from(size_t(kPageWidth) * kPageHeight * 2, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        // These two calls make the compiler treat the copied bytes as read; without them it could
        // remove the copy.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Reference_PageCopy);

// Five windows turn invalid; each window's part of the invalid area, less the
// windows above it, is painted; the painted area is enumerated once.
void RegionRepaint(benchmark::State& state)
{
    const std::vector<NGfxRect> windows = Windows();
    for (auto _ : state) {
        // Both regions are made anew in each iteration, so building them from empty is part of the
        // time.
        NGfxRegion invalid;
        for (int32_t i : {3, 8, 14, 21, 27})
            invalid.UnionRect(windows[size_t(i)]);
        NGfxRegion painted;
        for (size_t i = 0; i < windows.size(); ++i) {
            NGfxRegion part(windows[i]);
            // Besides the five invalid windows, neighbours that overlap them have a part to paint;
            // the others are skipped here.
            if (part.Intersect(invalid) == NGfxRegion::kEmpty)
                continue;
            // A later index lies higher. At most the next two windows are cut away: window 0 loses
            // columns 132 to 139 to window 1, while window 2 starts at 224 and takes nothing from
            // it.
            for (size_t above = i + 1; above < windows.size() && above < i + 3; ++above)
                part.SubtractRect(windows[above]);
            painted.Union(part, 0, 0);
        }
        // The grid ends at x = 600 and y = 446, inside the page, so this adds the work of clipping
        // but removes nothing.
        painted.IntersectRect({0, 0, kPageWidth, kPageHeight});
        const int32_t count = painted.GetRectCount(true);
        NGfxRect rect;
        for (int32_t r = 0; r < count; ++r)
            static_cast<void>(painted.GetRect(r, rect));  // r < count: always there
        benchmark::DoNotOptimize(rect);
    }
}
BENCHMARK(RegionRepaint);

// A page, a font and a line of text for the text benchmarks. The page is left unlocked: the keyed
// blit runs on it as it is, and the others lock it themselves.
struct TextPage {
    MemSurfaces surfaces;
    MemSurfaces::Surface page = surfaces.Make(kPageWidth, kPageHeight, NGfxPixelFormat::kRgb565);
    NSysRef<NGfxImage> strip{SampleFonts::Render(SampleFonts::kFonts[2])};
    NSysRef<NGfxBitmapFont> font{new NGfxBitmapFont};
    // The sentence has exactly 50 characters; the cut keeps that length if a longer one takes its
    // place.
    std::string text = std::string("The quick brown fox jumps over the lazy dog, twice").substr(0, 50);
    TextPage()
    {
        if (!font->Import("Body", strip.Get(), nullptr))
            std::abort();
    }
};

void Reference_KeyedBlit(benchmark::State& state)
{
    TextPage text;
    // Measured from the font, so the blit covers the same area as the line that DrawTextLine
    // draws.
    const int32_t width = text.font->GetTextWidth(text.text.c_str()), height = text.font->GetHeight();
    MemSurfaces::Surface source = text.surfaces.Make(width, height, NGfxPixelFormat::kRgb565);
    source->SetColorKey(0xFF00FF, 0xFFFFFFFF);
    for (auto _ : state) {
        text.page->Blit(20, 200, source.get(), {0, 0, width, height}, -1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Reference_KeyedBlit);

void DrawTextLine(benchmark::State& state)
{
    TextPage text;
    if (!text.page->Lock())
        std::abort();
    for (auto _ : state) {
        text.font->DrawText(text.page.get(), text.text.c_str(), 20, 200);
        benchmark::ClobberMemory();
    }
    text.page->Unlock();
}
BENCHMARK(DrawTextLine);

// A list box of 200 items and a static text of 2 KB, wrapped, in a dialog:
// both turn invalid and the manager repaints them.
void ControlsRepaint(benchmark::State& state)
{
    // Declared before the manager and so destroyed after it: the font and page outlast the manager
    // that draws with them.
    TextPage text;
    NGuiManager manager;
    manager.SetScreenRect(NGfxRect{0, 0, kPageWidth, kPageHeight});
    auto* desktop = new NGuiWindow();
    manager.SetWindowPos(desktop, NGuiInsertAfter::Top(), 0, 0, kPageWidth, kPageHeight, NGuiSwp::kNoZOrder);
    // The desktop is made without Create, so its place and visible style are set by hand before it
    // is handed over.
    desktop->ModifyStyle(0, NGuiStyle::kVisible);
    manager.SetDesktop(desktop);
    auto* list = new NGuiListBox();
    if (!list->Create(0, NGuiStyle::kVisible, 20, 20, 200, 440, nullptr, 1))
        std::abort();
    list->SetFonts(text.font.Get(), text.font.Get());
    for (int32_t i = 0; i < 200; ++i)
        list->AddString(("Player number " + std::to_string(i)).c_str());
    list->SetCurSel(3);
    auto* block = new NGuiStaticText();
    if (!block->Create(0, NGuiStyle::kVisible, 240, 20, 380, 440, nullptr, 2))
        std::abort();
    block->SetFonts(text.font.Get(), text.font.Get());
    std::string words;
    // Each pass adds 51 characters, so 41 passes give 2091, which are then cut to 2048.
    while (words.size() < 2048)
        words += text.text + " ";
    block->SetText(words.substr(0, 2048).c_str());
    if (!text.page->Lock())
        std::abort();
    for (auto _ : state) {
        list->Invalidate();
        block->Invalidate();
        manager.Draw(text.page.get());
        benchmark::ClobberMemory();
    }
    text.page->Unlock();
}
BENCHMARK(ControlsRepaint);
// A dialog of 30 text buttons (6 x 5, the park's button pictures and fonts)
// over the park's panel, on a desktop over a locked 565 page.
struct ButtonDialog {
    // Comes first because the factory takes its path, and so that the folder is destroyed last.
    TempFolder folder;
    SampleUiFactory factory{folder.HostPath("UI")};
    NGuiManager manager;
    MemSurfaces surfaces;
    MemSurfaces::Surface page = surfaces.Make(kPageWidth, kPageHeight, NGfxPixelFormat::kRgb565);
    NGuiDialog* dialog = nullptr;

    ButtonDialog()
    {
        // The template below names these pictures and fonts, so they must be on disk before the
        // dialog is built from it.
        if (!SampleUiArt::Write(folder.Path()) || !SampleFonts::Write(folder.Path()))
            std::abort();
        factory.SetDisplayFormat(NGfxPixelFormat::kRgb565);
        // The template gives its control types by name, so they must be registered before
        // CreateFromTemplate.
        NGuiRegisterAll();
        manager.SetScreenRect(NGfxRect{0, 0, kPageWidth, kPageHeight});
        auto* desktop = new NGuiWindow();
        manager.SetWindowPos(desktop, NGuiInsertAfter::Top(), 0, 0, kPageWidth, kPageHeight, NGuiSwp::kNoZOrder);
        desktop->ModifyStyle(0, NGuiStyle::kVisible);
        desktop->SetBorderElements(4, 0x000000, false, 0);
        manager.SetDesktop(desktop);

        // The script is one table, Buttons: the dialog's own attributes, then a TextButton entry
        // for each button, added by the loop. Four backslashes in a literal here leave two in the
        // script text.
        std::string text = "Buttons = { Attributes = { Rect = {8, 8, 632, 472}, Style = 0x10000000, "
                           "BackgroundElement = {{4, {\"GuiImageFrame\", {Animation = \"Gui\\\\Panel.anm\", "
                           "InteriorMargin = {8, 8}}}}} }";
        for (int32_t i = 0; i < 30; ++i) {
            // Five columns 120 apart and six rows 72 apart: i = 13 gives x = 16 + 3 * 120 = 376
            // and y = 16 + 2 * 72 = 160.
            const int32_t x = 16 + (i % 5) * 120, y = 16 + (i / 5) * 72;
            text += ", TextButton = { ID = " + std::to_string(i + 1) + ", Style = 0x10000000, Rect = {" +
                    std::to_string(x) + ", " + std::to_string(y) + ", 0, 0}, BackgroundElement = {";
            // Background elements 0 to 3 each get the picture with their own number, Button0 to
            // Button3.
            for (int32_t state = 0; state < 4; ++state)
                text += "{" + std::to_string(state) + ", {\"Image\", {Filename = \"Gui\\\\Button" +
                        std::to_string(state) + ".img\"}}},";
            text += "}, Font = \"Fonts\\\\Body.bmp\", HighlightFont = \"Fonts\\\\BodyHi.bmp\", Text = \"Button " +
                    std::to_string(i + 1) + "\", AlignmentX = 1, AlignmentY = 1 }";
        }
        text += " }";
        NSysScript document;
        MemTextFile file(text);
        if (!document.Load(&file))
            std::abort();
        NGuiDialog::SetTemplateDocument(&document);
        dialog = new NGuiDialog();
        if (!dialog->Create(0, 0, 0, 0, 0, 0, nullptr, -1))
            std::abort();
        static_cast<void>(dialog->CreateFromTemplate("Buttons"));
        // The document is a local of this constructor, so the shared pointer to it must be cleared
        // before it goes out of scope.
        NGuiDialog::SetTemplateDocument(nullptr);
        // The result of CreateFromTemplate is dropped; finding ID 30, the last button, shows that
        // the template was built to its end.
        if (!manager.GetChildById(dialog, 30))
            std::abort();
        if (!page->Lock())
            std::abort();
        // Paints what creation left invalid, so that Dialog_NothingInvalid starts with nothing to
        // do and the other loops time only their own area.
        manager.Draw(page.get());
    }
    ~ButtonDialog() { page->Unlock(); }
};

void Dialog_FullRepaint(benchmark::State& state)
{
    ButtonDialog dialog;
    for (auto _ : state) {
        dialog.manager.AddDirty(NGfxRect{0, 0, kPageWidth, kPageHeight});
        dialog.manager.Draw(dialog.page.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Dialog_FullRepaint);

void Dialog_OneButtonRepaint(benchmark::State& state)
{
    ButtonDialog dialog;
    // ID 14 is i = 13, the fourth button of the third row. It is looked up once, outside the timed
    // loop.
    NGuiWindow* button = dialog.manager.GetChildById(dialog.dialog, 14);
    for (auto _ : state) {
        button->Invalidate();
        dialog.manager.Draw(dialog.page.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Dialog_OneButtonRepaint);

// The cost of a frame in which nothing changed: Update and Draw run, but no window has been
// marked.
void Dialog_NothingInvalid(benchmark::State& state)
{
    ButtonDialog dialog;
    for (auto _ : state) {
        dialog.manager.Update();
        dialog.manager.Draw(dialog.page.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Dialog_NothingInvalid);

}  // namespace

BENCHMARK_MAIN();
