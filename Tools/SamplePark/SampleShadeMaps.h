#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The park's shade maps in the UI folder, 8-bit bitmaps of light values
// (64 unchanged) covering the 84 x 60 cells of the screen and its margin:
//   shademap_normal.bmp     a soft vignette, 64 in the middle and about 44
//                           at the edges, with two brighter spots near 90
//   shademap_boxsmall.bmp   about 40, with 64 where the small dialogs stand
//   shademap_boxlarge.bmp   about 40, with 64 where the large dialogs stand
//   4.bmp, 5.bmp            small neutral maps
class SampleShadeMaps {
public:
    static constexpr int32_t kWidth = 84;
    static constexpr int32_t kHeight = 60;

    // An 8-bit picture of value(x, y) at path, by the engine's writer.
    [[nodiscard]] static bool WriteMap(const std::string& path, int32_t width, int32_t height,
                                       const std::function<uint8_t(int32_t, int32_t)>& value);
    // Writes the maps into the park's UI folder.
    [[nodiscard]] static bool Write(const std::string& park);
    // Loads them through the shade-map manager: one line per problem.
    static std::vector<std::string> Check(const std::string& park);
};
