/*
 * Reduces the pixels fed to it to at most 256 colours and maps colours to palette indices.
 * AddColor walks down from the root, making missing nodes, and calls Reduce while there are too
 * many leaves. Nodes with two or more children wait in one list per level, where Reduce finds its
 * candidates. The order is AddColor for the pixels, BuildPalette to number the leaves, then
 * MapColor; colours added later make the numbering stale.
 */
#include "Gfx/NGfxOctree.h"

NGfxOctree::NGfxOctree() : m_root(NewNode(0)) {}

NGfxOctree::~NGfxOctree()
{
    DeleteChildren(m_root);
    delete m_root;
}

int32_t NGfxOctree::ChildIndex(uint8_t red, uint8_t green, uint8_t blue, int32_t level) noexcept
{
    // Level 0 takes the top bit, level 7 the lowest: red 0x80, green 0, blue 0x80 at level 0 give
    // 4 | 0 | 1 = 5. Level 8 must not get here, as the shift would be negative.
    const int32_t bit = 7 - level;
    return (((red >> bit) & 1) << 2) | (((green >> bit) & 1) << 1) | ((blue >> bit) & 1);
}

NGfxOctreeNode* NGfxOctree::NewNode(int32_t level)
{
    auto* node = new NGfxOctreeNode;
    node->level = level;
    if (level >= m_leafLevel) {
        node->leaf = true;
        ++m_leafCount;
    }
    return node;
}

void NGfxOctree::AddColor(uint8_t red, uint8_t green, uint8_t blue)
{
    NGfxOctreeNode* node = m_root;
    for (;;) {
        ++node->pixelCount;
        node->red += red;
        node->green += green;
        node->blue += blue;
        if (node->leaf || node->level >= m_leafLevel)
            break;
        NGfxOctreeNode*& child = node->children[size_t(ChildIndex(red, green, blue, node->level))];
        if (!child) {
            child = NewNode(node->level + 1);
            ++node->childCount;
            // A node with one child stays unlisted: merging a mere chain swaps one leaf for one
            // and lowers no count.
            if (node->childCount > 1 && !node->listed)
                Link(node);
        }
        node = child;
    }
    while (m_leafCount > kMaxColors)
        Reduce();
}

void NGfxOctree::Reduce()
{
    int32_t level = m_leafLevel - 1;
    while (level >= 0 && !m_reducible[size_t(level)])
        --level;
    if (level < 0)
        return;
    // The least-used node; the first in list order among equals.
    NGfxOctreeNode* least = m_reducible[size_t(level)];
    for (NGfxOctreeNode* node = least->next; node; node = node->next)
        if (node->pixelCount < least->pixelCount)
            least = node;
    Unlink(least);
    DeleteChildren(least);
    least->leaf = true;
    // At least two leaves went and one comes back, so the count falls and the loop in AddColor
    // ends.
    ++m_leafCount;
    // With leaf level 8 and a node found at level 5, the lists of levels 6 and 7 are empty, so
    // each level 6 node leads to exactly one leaf. Level 6 can become the leaf level without
    // changing m_leafCount.
    if (least->level < m_leafLevel - 1)
        m_leafLevel = least->level + 1;
}

void NGfxOctree::DeleteChildren(NGfxOctreeNode* node)
{
    for (NGfxOctreeNode*& child : node->children) {
        if (!child)
            continue;
        DeleteChildren(child);
        if (child->listed)
            Unlink(child);
        if (child->leaf)
            --m_leafCount;
        delete child;
        child = nullptr;
    }
    node->childCount = 0;
}

void NGfxOctree::Link(NGfxOctreeNode* node)
{
    NGfxOctreeNode*& head = m_reducible[size_t(node->level)];
    node->previous = nullptr;
    node->next = head;
    if (head)
        head->previous = node;
    head = node;
    node->listed = true;
}

void NGfxOctree::Unlink(NGfxOctreeNode* node)
{
    if (node->previous)
        node->previous->next = node->next;
    else
        m_reducible[size_t(node->level)] = node->next;
    if (node->next)
        node->next->previous = node->previous;
    node->next = node->previous = nullptr;
    node->listed = false;
}

int32_t NGfxOctree::BuildPalette(NGfxPaletteEntry* palette)
{
    for (int32_t i = 0; i < kMaxColors; ++i)
        palette[i].red = palette[i].green = palette[i].blue = 0;
    int32_t next = 0;
    Number(m_root, palette, next);
    return next;
}

void NGfxOctree::Number(NGfxOctreeNode* node, NGfxPaletteEntry* palette, int32_t& next)
{
    // The walk stops at the leaf level: nodes there are leaves for mapping.
    if (node->leaf || node->level >= m_leafLevel) {
        if (next >= kMaxColors)
            return;
        node->paletteIndex = uint8_t(next);
        NGfxPaletteEntry& entry = palette[next];
        // The count is not 0, since AddColor counts a pixel in each node it makes. The average is
        // cut, not rounded: 301 / 2 gives 150.
        entry.red = uint8_t(node->red / node->pixelCount);
        entry.green = uint8_t(node->green / node->pixelCount);
        entry.blue = uint8_t(node->blue / node->pixelCount);
        ++next;
        return;
    }
    for (NGfxOctreeNode* child : node->children)
        if (child)
            Number(child, palette, next);
}

uint8_t NGfxOctree::MapColor(uint8_t red, uint8_t green, uint8_t blue) const
{
    const NGfxOctreeNode* node = m_root;
    while (!node->leaf && node->level < m_leafLevel) {
        const NGfxOctreeNode* child = node->children[size_t(ChildIndex(red, green, blue, node->level))];
        // A colour that was never added can stop at an inner node, whose index is still the
        // initial 0.
        if (!child)
            break;
        node = child;
    }
    return node->paletteIndex;
}
