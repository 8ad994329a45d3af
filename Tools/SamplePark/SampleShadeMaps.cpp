#include "SamplePark/SampleShadeMaps.h"

#include <algorithm>
#include <cmath>

#include "Gfx/NGfxBmp.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Shell/ShadeMapManager.h"
#include "Sys/NSysLog.h"

namespace {

constexpr uint8_t kDark = 40;
constexpr uint8_t kNeutral = 64;

struct CellRect {
    int32_t left, top, right, bottom;
    bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};
// Where the dialogs stand over the 640 x 424 playfield, in 8-pixel cells.
constexpr CellRect kSmallDialog = {27, 16, 53, 37};
constexpr CellRect kLargeDialog = {15, 8, 65, 46};

uint8_t Vignette(int32_t x, int32_t y)
{
    const double dx = (x - 39.5) / 40.0;
    const double dy = (y - 26.5) / 27.0;
    const double edge = std::min(1.0, dx * dx + dy * dy);
    double value = kNeutral - 20.0 * edge;
    for (const auto& [sx, sy] : {std::pair{22, 18}, std::pair{58, 34}}) {
        const double distance = std::hypot(x - sx, y - sy);
        value = std::max(value, 90.0 - 5.0 * distance);
    }
    return static_cast<uint8_t>(std::lround(value));
}

std::string UiFolder(const std::string& park) { return park + "/UI"; }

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
    const auto box = [](const CellRect& dialog) {
        return [dialog](int32_t x, int32_t y) { return dialog.Contains(x, y) ? kNeutral : kDark; };
    };
    const auto neutral = [](int32_t, int32_t) { return kNeutral; };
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
    const ShadeMapManager manager(NSysString((UiFolder(park) + "/").c_str()));
    std::vector<std::string> problems;
    for (int32_t map = 0; map < ShadeMapManager::mapCount; ++map) {
        const auto& loaded = manager.GetMap(map);
        const std::string name = std::string("UI/") + ShadeMapManager::kFiles[size_t(map)];
        if (!loaded)
            problems.push_back(name + ": the shade map does not load");
        else if (map <= ShadeMapManager::mapBoxLarge && (loaded->width != kWidth || loaded->height != kHeight))
            problems.push_back(name + ": the shade map is not " + std::to_string(kWidth) + " x " +
                               std::to_string(kHeight));
    }
    return problems;
}
