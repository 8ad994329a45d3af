/*
 * Turns 8-bit pictures into tables of light values and writes the light grid from them. Get makes
 * the one instance on first use and its constructor loads the pictures, so BuildLightGrid reads no
 * files: it fills the grid with a flat value, then copies a table over it when chase lighting and
 * the open dialog call for one. The lights that AddLight collects take no part in that.
 */
#include "Shell/ShadeMapManager.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Base/DialogIds.h"
#include "Base/Directories.h"
#include "Gfx/NGfxBmp.h"
#include "Gfx/NGfxImage.h"
#include "Shell/LightGrid.h"
#include "Sys/NSysLog.h"

namespace {

// Dialogs under which the playfield keeps its full light.
constexpr std::array<int32_t, 12> kNeutralDialogs = {
    DialogIds::kSuspectMenu,       DialogIds::kTrapDlg,     DialogIds::kChaseTextDlg,  DialogIds::kMapDlg,
    DialogIds::kEscapeDlg,         DialogIds::kAVIBack,     DialogIds::kOptionsDlg,    DialogIds::kSaveGameDlg,
    DialogIds::kRulesSelectionDlg, DialogIds::kTextViewDlg, DialogIds::kReallyExitDlg, DialogIds::kThreeSecondScreen};
constexpr std::array<int32_t, 2> kLargeDialogs = {DialogIds::kWheelOChaos, DialogIds::kTrapSusDlg};

// Get and Destroy share this one pointer. After Destroy the next Get loads the maps again, and
// references from earlier Get calls dangle.
std::unique_ptr<ShadeMapManager>& Instance()
{
    static std::unique_ptr<ShadeMapManager> instance;
    return instance;
}

bool Contains(const auto& ids, int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

ShadeMapManager& ShadeMapManager::Get()
{
    std::unique_ptr<ShadeMapManager>& instance = Instance();
    if (!instance)
        instance = std::make_unique<ShadeMapManager>(Directories::Get().GetUIDir());
    return *instance;
}

void ShadeMapManager::Destroy()
{
    Instance().reset();
}

ShadeMapManager::ShadeMapManager(const NSysString& folder)
{
    for (size_t i = 0; i < kFiles.size(); ++i)
        m_maps[i] = Load(folder, kFiles[i]);
}

std::optional<ShadeMapManager::ShadeMap> ShadeMapManager::Load(const NSysString& folder, const char* name)
{
    const NSysString path = folder + name;
    NGfxImage image;
    const int32_t code = NGfxReadBmpFile(&image, path);
    // The pixels are read below as one byte each, so a picture in another form is refused like a
    // file that fails to read.
    if (code != 0 || image.GetBytesPerPixel() != 1 || !image.GetDesc().IsRaw() || !image.GetPixels()) {
        NSysLog("ERROR: The shade map %s does not load as an 8-bit picture.\n", static_cast<const char*>(path));
        return std::nullopt;
    }
    ShadeMap map;
    map.width = image.GetWidth();
    map.height = image.GetHeight();
    map.values.resize(size_t(map.width) * size_t(map.height));
    const uint8_t* row = image.GetPixels();
    // Source rows lie pitch bytes apart, which can exceed width; the copy is packed, with row y
    // starting at y * width.
    for (int32_t y = 0; y < map.height; ++y, row += image.GetDesc().pitch) {
        // Light values index a table of 64 rows by value / 2.
        std::transform(row, row + map.width, map.values.begin() + ptrdiff_t{y} * map.width,
                       [](uint8_t v) { return std::min(v, kLightBrightest); });
    }
    return map;
}

void ShadeMapManager::AddLight(RufkinObject* object, uint8_t p302, uint8_t p303, uint8_t p301)
{
    // With p301 = 1, p302 = 2 and p303 = 3 this packs 0x030201; the parameter order differs from
    // the byte order.
    m_lights.push_back({object, uint32_t{p301} | uint32_t{p302} << 8 | uint32_t{p303} << 16});
}

void ShadeMapManager::BuildLightGrid(int32_t dialogId, const PlatRect* playfield) const
{
    uint8_t* grid = GetLightGrid();
    if (!playfield) {
        std::memset(grid, kLightNeutral, size_t(kLightGridSize) * kLightGridSize);
        return;
    }
    // A negative bottom gives no rows, and a large one stops at the grid's edge.
    const size_t rows = size_t(std::clamp(playfield->bottom / kLightCell, 0, kLightGridSize));
    if (!m_chaseLighting || Contains(kNeutralDialogs, dialogId)) {
        std::memset(grid, kLightNeutral, rows * kLightGridSize);
        return;
    }
    // The dim fill comes first because the map may be absent or narrower than the grid; cells it
    // does not reach stay dimmed.
    std::memset(grid, kDimmed, rows * kLightGridSize);
    // Neutral dialogs have returned by now, so any other dialog that is not large takes the small
    // box map.
    const Map choice = dialogId == 0 ? mapNormal : Contains(kLargeDialogs, dialogId) ? mapBoxLarge : mapBoxSmall;
    const std::optional<ShadeMap>& map = m_maps[choice];
    if (!map)
        return;
    // The copy stays inside both the map and the grid.
    const int32_t width = std::min({GetLightGridWidth(), map->width, kLightGridSize});
    const int32_t height = std::min(map->height, kLightGridSize);
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(grid + ptrdiff_t{y} * kLightGridSize, map->values.data() + ptrdiff_t{y} * map->width,
                    size_t(width));
}
