#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Gfx/NGfxPaletteEntry.h"

// One node of the colour octree. Every node on a colour's path counts the
// colour and adds its channels, so its sums cover all pixels below it.
struct NGfxOctreeNode {
    int32_t level = 0;  // 0 = root
    bool leaf = false;
    uint32_t pixelCount = 0;
    uint8_t paletteIndex = 0;
    uint64_t red = 0;
    uint64_t green = 0;
    uint64_t blue = 0;
    int32_t childCount = 0;
    std::array<NGfxOctreeNode*, 8> children{};
    // In the reducible list of its level.
    NGfxOctreeNode* next = nullptr;
    NGfxOctreeNode* previous = nullptr;
    bool listed = false;
};

// An octree quantizer: colours are sorted by their bits from the most
// significant down, and the least-used branches are pruned whenever the tree
// holds more than 256 leaves.
class NGfxOctree {
public:
    static constexpr int32_t kMaxColors = 256;
    static constexpr int32_t kDepth = 8;

    NGfxOctree();
    ~NGfxOctree();
    NGfxOctree(const NGfxOctree&) = delete;
    NGfxOctree& operator=(const NGfxOctree&) = delete;

    // Counts one pixel, then prunes back to 256 leaves.
    void AddColor(uint8_t red, uint8_t green, uint8_t blue);
    // Numbers the leaves depth first and writes their average colours into
    // palette (256 entries; flags untouched, the entries past the leaves
    // black). Returns the entries used.
    int32_t BuildPalette(NGfxPaletteEntry* palette);
    // The palette index of the leaf a colour falls into; BuildPalette first.
    uint8_t MapColor(uint8_t red, uint8_t green, uint8_t blue) const;

    int32_t GetLeafCount() const noexcept { return m_leafCount; }
    int32_t GetLeafLevel() const noexcept { return m_leafLevel; }

private:
    static int32_t ChildIndex(uint8_t red, uint8_t green, uint8_t blue, int32_t level) noexcept;
    NGfxOctreeNode* NewNode(int32_t level);
    void Reduce();
    // Deletes a node's children and all below them, unlinking each from its
    // list, and counts the leaves that go.
    void DeleteChildren(NGfxOctreeNode* node);
    void Link(NGfxOctreeNode* node);
    void Unlink(NGfxOctreeNode* node);
    void Number(NGfxOctreeNode* node, NGfxPaletteEntry* palette, int32_t& next);

    int32_t m_leafLevel = kDepth;
    int32_t m_leafCount = 0;
    std::array<NGfxOctreeNode*, kDepth> m_reducible{};
    // Made last: a new node reads the leaf level.
    NGfxOctreeNode* m_root;
};
