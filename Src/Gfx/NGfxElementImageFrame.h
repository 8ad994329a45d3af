#pragma once

#include <cstdint>

#include "Gfx/NGfxAnimation.h"
#include "Gfx/NGfxElement.h"
#include "Sys/NSysRef.h"

class NGfxImage;

// A nine-piece frame cut from frames 0-8 of one layer (the frame set) of an
// animation: 0 the interior tile, 1 top-left, 2 top edge, 3 top-right, 4 left
// edge, 5 right edge, 6 bottom-left, 7 bottom edge, 8 bottom-right. A
// one-frame animation draws only the interior.
class NGfxElementImageFrame : public NGfxElement {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxElementImageFrame, NGfxElement);

    // "Animation" (required) through the global factory, "Size" {width,
    // height}, "InteriorMargin".
    bool Import(const NSysScriptValue* parameters) override;
    int32_t GetWidth() override { return m_width; }
    int32_t GetHeight() override { return m_height; }
    void Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject* window) override;

    void SetAnimation(NGfxAnimation* animation) noexcept { m_animation.Reset(animation); }
    NGfxAnimation* GetAnimation() const noexcept { return m_animation.Get(); }
    void SetSize(int32_t width, int32_t height) noexcept
    {
        m_width = width;
        m_height = height;
    }
    void SetFrameSet(int32_t layer) noexcept { m_frameSet = layer; }
    void SetInset(int32_t x, int32_t y) noexcept
    {
        m_insetX = x;
        m_insetY = y;
    }
    // The frame of layer frameSet over the rectangle: the interior tiled
    // inside the inset, corners and the edges between them. A missing layer
    // draws nothing, a missing piece is skipped and a piece without size is
    // never tiled.
    void DrawFrame(NGfxSurface* surface, int32_t frameSet, int32_t left, int32_t top, int32_t right, int32_t bottom);

private:
    struct Piece {
        const NGfxImage* image = nullptr;
        int32_t width = 0;
        int32_t height = 0;
        uint32_t flags = 0;
    };
    Piece GetPiece(int32_t frameSet, int32_t index) const;
    static void DrawPiece(NGfxSurface* surface, const Piece& piece, int32_t x, int32_t y, uint32_t flags);
    // Tiles piece from the rectangle's top-left corner, clipped to it.
    static void Tile(NGfxSurface* surface, const Piece& piece, int64_t left, int64_t top, int64_t right, int64_t bottom,
                     uint32_t flags);

    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_frameSet = 0;
    NSysRef<NGfxAnimation> m_animation;
    int32_t m_insetX = 0;
    int32_t m_insetY = 0;
};
