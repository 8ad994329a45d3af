/*
 * Paints the park's light maps cell by cell from small functions of x and y, writes them as 8-bit
 * bitmaps, and checks them afterwards by loading them the way the game does. Writing gives each
 * dialog box full light on a dark ground. Checking reads the dialogs' rectangles from the menu
 * script, turns pixels into 8-pixel cells and reports a dialog that touches a darkened cell. The
 * maps must therefore be written before they are checked, and a box must grow when a dialog lit
 * through it does.
 */
#include "SamplePark/SampleShadeMaps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "Gfx/NGfxBmp.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Shell/ShadeMapManager.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysScript.h"
#include "Sys/NSysScriptValue.h"

namespace {

constexpr uint8_t kDark = 40;
// Both the value painted inside the boxes and the lowest value that Lit accepts, so the two stay
// in step.
constexpr uint8_t kNeutral = 64;

struct CellRect {
    int32_t left, top, right, bottom;
    // Right and bottom are exclusive: a box from 10 to 70 holds columns 10 to 69.
    bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};
// Where the dialogs stand over the 640 x 424 playfield, in 8-pixel cells:
// each box holds every dialog that the game lights through it, so that no
// part of a dialog is darkened with the playfield around it.
constexpr CellRect kSmallDialog = {10, 5, 70, 48};
// In pixels this is 96 to 544 across and 24 to 400 down; the small box is 80 to 560 by 40 to 384.
constexpr CellRect kLargeDialog = {12, 3, 68, 50};

// The sections of the dialogs lit through each box: the large box serves the
// chaos spins and the accusation, the small one every other dialog that does
// not leave the playfield in its full light.
std::vector<std::string> SmallBoxSections()
{
    std::vector<std::string> sections = {"AskSuspectDlg", "SuspectInfo",        "MopsaChaseDlg", "WheelQuestDlg",
                                         "AskForTrapDlg", "SuspectResponseDlg", "MopsaDlg",      "MiniLoadScreen",
                                         "LostTurnDlg",   "WhoWonDlg"};
    // Adds a section for each of the twelve results of both wheels, 24 names on top of the ten
    // above.
    for (int32_t result = 1; result <= 12; ++result) {
        sections.push_back("SpinFunWheelDlg" + std::to_string(result));
        sections.push_back("SpinChaosWheelDlg" + std::to_string(result));
    }
    return sections;
}
const std::vector<std::string> kLargeBoxSections = {"AssignAWheel", "WhoDunnitDlg"};

// The section's rectangle in Menu.ini, when it has one.
std::optional<std::array<int32_t, 4>> DialogRect(const NSysScriptValue& root, const std::string& section)
{
    // Each step passes a null on to the next, so a section without attributes or a rectangle ends
    // in nullopt. So does one whose rectangle is not four integers, and Check then skips that
    // dialog.
    const NSysScriptValue* dialog = root.FindChild(section.c_str());
    const NSysScriptValue* attributes = dialog ? dialog->FindChild("Attributes") : nullptr;
    const NSysScriptValue* rect = attributes ? attributes->FindChild("Rect") : nullptr;
    if (!rect || rect->GetType() != NSysScriptValue::kTable || rect->GetCount() != 4)
        return std::nullopt;
    std::array<int32_t, 4> edges{};
    for (int32_t i = 0; i < 4; ++i) {
        const NSysScriptValue* edge = rect->ChildAt(i);
        if (!edge || edge->GetType() != NSysScriptValue::kInteger)
            return std::nullopt;
        edges[size_t(i)] = edge->GetInteger();
    }
    return edges;
}

// True when every cell the rectangle (in pixels) touches keeps its light.
bool Lit(const ShadeMapManager::ShadeMap& map, const std::array<int32_t, 4>& rect)
{
    // The far edges round up and the near ones down, so a partly covered cell counts. A dialog at
    // {150, 80, 490, 360} covers columns 18 to 61 and rows 10 to 44. What lies outside the map is
    // cut off, so a rectangle with no cell on it counts as lit.
    const int32_t right = std::min((rect[2] + 7) / 8, map.width);
    const int32_t bottom = std::min((rect[3] + 7) / 8, map.height);
    for (int32_t y = std::max(rect[1] / 8, 0); y < bottom; ++y) {
        for (int32_t x = std::max(rect[0] / 8, 0); x < right; ++x) {
            if (map.values[size_t(y) * size_t(map.width) + size_t(x)] < kNeutral)
                return false;
        }
    }
    return true;
}

uint8_t Vignette(int32_t x, int32_t y)
{
    const double dx = (x - 39.5) / 40.0;
    const double dy = (y - 26.5) / 27.0;
    // The cap holds everything outside the ellipse at 64 - 20 = 44. Without it the far corner,
    // cell (83, 59), would drop to about 11.
    const double edge = std::min(1.0, dx * dx + dy * dy);
    double value = kNeutral - 20.0 * edge;
    for (const auto& [sx, sy] : {std::pair{22, 18}, std::pair{58, 34}}) {
        const double distance = std::hypot(x - sx, y - sy);
        // A spot loses 5 per cell, so two cells from its centre it gives 80. Taking the larger
        // value means a spot can brighten the vignette but never darken it. Results stay between
        // 44 and 90 and so fit a byte.
        value = std::max(value, 90.0 - 5.0 * distance);
    }
    return static_cast<uint8_t>(std::lround(value));
}

std::string UiFolder(const std::string& park)
{
    return park + "/UI";
}

}  // namespace

bool SampleShadeMaps::WriteMap(const std::string& path, int32_t width, int32_t height,
                               const std::function<uint8_t(int32_t, int32_t)>& value)
{
    NGfxImageDesc desc;
    desc.width = uint16_t(width);
    desc.height = uint16_t(height);
    desc.pixelFormatId = NGfxPixelFormat::kIndexed8;
    desc.flags = NGfxImageDesc::kRaw;
    NGfxImage image;
    if (!image.Create(desc, nullptr, true, nullptr, false))
        return false;
    // Rows are found by the image's own pitch, which may be larger than the width.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image.GetPixels()[size_t(y) * image.GetDesc().pitch + size_t(x)] = value(x, y);
    if (NGfxWriteBmpFile(&image, path.c_str()) != 0) {
        NSysLog("ERROR: Sample park: %s cannot be written.\n", path.c_str());
        return false;
    }
    return true;
}

bool SampleShadeMaps::Write(const std::string& park)
{
    const std::string folder = UiFolder(park) + "/";
    // The inner function keeps its own copy of the rectangle, so it does not depend on the
    // argument once it has been returned.
    const auto box = [](const CellRect& dialog) {
        return [dialog](int32_t x, int32_t y) { return dialog.Contains(x, y) ? kNeutral : kDark; };
    };
    const auto neutral = [](int32_t, int32_t) { return kNeutral; };
    // The first map that fails ends the chain: the ones after it are not written and the result is
    // false.
    return WriteMap(folder + ShadeMapManager::kFiles[ShadeMapManager::mapNormal], kWidth, kHeight, Vignette) &&
           WriteMap(folder + ShadeMapManager::kFiles[ShadeMapManager::mapBoxSmall], kWidth, kHeight,
                    box(kSmallDialog)) &&
           WriteMap(folder + ShadeMapManager::kFiles[ShadeMapManager::mapBoxLarge], kWidth, kHeight,
                    box(kLargeDialog)) &&
           WriteMap(folder + ShadeMapManager::kFiles[3], 8, 8, neutral) &&
           WriteMap(folder + ShadeMapManager::kFiles[4], 8, 8, neutral);
}

std::vector<std::string> SampleShadeMaps::Check(const std::string& park)
{
    // The slash must end the folder name, as it does in Write, where the file name is joined
    // straight onto it.
    const ShadeMapManager manager(NSysString((UiFolder(park) + "/").c_str()));
    std::vector<std::string> problems;
    for (int32_t map = 0; map < ShadeMapManager::mapCount; ++map) {
        const auto& loaded = manager.GetMap(map);
        const std::string name = std::string("UI/") + ShadeMapManager::kFiles[size_t(map)];
        // The size test stops at mapBoxLarge, so the later, small maps only have to load.
        if (!loaded)
            problems.push_back(name + ": the shade map does not load");
        else if (map <= ShadeMapManager::mapBoxLarge && (loaded->width != kWidth || loaded->height != kHeight))
            problems.push_back(name + ": the shade map is not " + std::to_string(kWidth) + " x " +
                               std::to_string(kHeight));
    }
    // A missing Menu.ini or section is the menus' check to report.
    NSysScript menus;
    if (!menus.Load((park + "/Menu.ini").c_str()))
        return problems;
    const std::pair<int32_t, std::vector<std::string>> boxes[] = {{ShadeMapManager::mapBoxSmall, SmallBoxSections()},
                                                                  {ShadeMapManager::mapBoxLarge, kLargeBoxSections}};
    for (const auto& [map, sections] : boxes) {
        const auto& loaded = manager.GetMap(map);
        // A map that did not load already has its line from the loop above.
        if (!loaded)
            continue;
        for (const std::string& section : sections) {
            const auto rect = DialogRect(menus.GetRoot(), section);
            if (rect && !Lit(*loaded, *rect))
                problems.push_back(std::string("UI/") + ShadeMapManager::kFiles[size_t(map)] + ": the dialog " +
                                   section + " stands partly in the dark");
        }
    }
    return problems;
}
