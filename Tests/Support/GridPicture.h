#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WalkGrid;

// A walk grid drawn as rows of text, one character a tile: '#' blocks
// (bit 1); any other character is free ground, and the picture remembers
// where the letters stand, so that a test can name its start and goal.
class GridPicture {
public:
    explicit GridPicture(std::vector<std::string> rows);

    // Builds grid over the picture, origin (0, 0), without a world.
    void BuildInto(WalkGrid& grid) const;
    // The tile of the first occurrence of letter; fails the test when absent.
    int32_t X(char letter) const;
    int32_t Y(char letter) const;

private:
    size_t Find(char letter) const;

    std::vector<std::string> m_rows;
};
