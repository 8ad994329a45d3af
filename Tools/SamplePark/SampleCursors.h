#pragma once

#include <array>
#include <string>
#include <vector>

// The park's 13 pointer images, run-length ".img" entries of the pack
// "UI/cursor.res", where the image names "cursor\x.img" find them.
class SampleCursors {
public:
    static constexpr const char* kPack = "UI/cursor.res";
    // In the order of the game's cursor table.
    static constexpr std::array<const char*, 13> kNames = {
        "cursor_normA.img", "cursor_hilighta.img", "cursor_pt0a.img",  "cursor_pt1a.img",   "cursor_pt2a.img",
        "cursor_pt3a.img",  "cursor_pt4a.img",     "cursor_clueA.img", "cursor_snackA.img", "cursor_pt1B.img",
        "cursor_pt2B.img",  "cursor_pt3B.img",     "cursor_pt4B.img"};

    // The pack under the park's folder; false (logged) when it cannot be written.
    [[nodiscard]] static bool Write(const std::string& folder);
    // Reads every entry back through the image reader: one line per problem.
    static std::vector<std::string> Check(const std::string& folder);
};
