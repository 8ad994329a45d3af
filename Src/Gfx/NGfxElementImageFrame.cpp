/*
 * Builds a resizable frame from the images of one animation layer. Draw turns position and size
 * into a rectangle for DrawFrame, which fetches pieces by value through GetPiece, tiles the
 * interior first and then lays corners and edges over it. Tile narrows the surface's clip for its
 * own area and puts it back afterwards. Pieces without an image are skipped, so an incomplete
 * animation still draws what it has.
 */
#include "Gfx/NGfxElementImageFrame.h"

#include <algorithm>

#include "Gfx/NGfxAnimFrame.h"
#include "Gfx/NGfxClampInt32.h"
#include "Gfx/NGfxFactory.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxSurface.h"
#include "Sys/NSysScriptValue.h"

bool NGfxElementImageFrame::Import(const NSysScriptValue* parameters)
{
    if (!NGfxElement::Import(parameters))
        return false;
    const NSysScriptValue* name = parameters->FindChild("Animation");
    if (!name || name->GetType() != NSysScriptValue::kString)
        return false;
    if (NGfxFactory* factory = NGfxFactory::Get()) {
        if (NGfxAnimation* animation = factory->LoadAnimation(name->GetString(), nullptr)) {
            SetAnimation(animation);
            factory->Release(animation);
        }
    }
    int32_t width = 0;
    int32_t height = 0;
    bool found = false;
    if (!ReadPair(parameters, "Size", width, height, found))
        return false;
    // When no size was found the element keeps the one it had, which is 0 by 0 for a new element.
    if (found)
        SetSize(width, height);
    return true;
}

void NGfxElementImageFrame::Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject*)
{
    // The sums are made in 64 bits because x + m_width can pass the 32-bit range, and signed
    // overflow is undefined.
    DrawFrame(surface, m_frameSet, x, y, static_cast<int32_t>(int64_t{x} + m_width),
              static_cast<int32_t>(int64_t{y} + m_height));
}

NGfxElementImageFrame::Piece NGfxElementImageFrame::GetPiece(int32_t frameSet, int32_t index) const
{
    Piece piece;
    NGfxAnimation* animation = m_animation.Get();
    // An index past the last frame gives an empty piece. m_animation is not tested here, so
    // callers must check it first, as DrawFrame does.
    if (index >= animation->GetFrameCount())
        return piece;
    const NGfxAnimFrame frame = NGfxAnimFrame::Load(animation->GetFrame(frameSet, index));
    piece.flags = static_cast<uint32_t>(frame.flags);
    // A negative index means the frame has no image, but its flags are still handed back.
    if (frame.image < 0)
        return piece;
    piece.image = animation->GetImage(frame.image);
    if (piece.image) {
        piece.width = piece.image->GetWidth();
        piece.height = piece.image->GetHeight();
    }
    return piece;
}

void NGfxElementImageFrame::DrawPiece(NGfxSurface* surface, const Piece& piece, int32_t x, int32_t y, uint32_t flags)
{
    if (piece.image)
        piece.image->Draw(surface, x, y, -1, -1, 0, 0, flags, 0);
}

void NGfxElementImageFrame::DrawFrame(NGfxSurface* surface, int32_t frameSet, int32_t left, int32_t top, int32_t right,
                                      int32_t bottom)
{
    NGfxAnimation* animation = m_animation.Get();
    if (!surface || !animation || frameSet < 0 || frameSet >= animation->GetLayerCount() ||
        animation->GetFrameCount() < 1)
        return;

    const Piece interior = GetPiece(frameSet, 0);
    // The inset shrinks the interior on all four sides: left 10, right 110 and an inset of 4 tile
    // it from 14 to 106. It uses its own flags and goes first, so that the other pieces lie on top
    // where they overlap.
    Tile(surface, interior, int64_t{left} + m_insetX, int64_t{top} + m_insetY, int64_t{right} - m_insetX,
         int64_t{bottom} - m_insetY, interior.flags);
    if (animation->GetFrameCount() == 1)
        return;

    Piece pieces[9];
    for (int32_t i = 1; i < 9; ++i)
        pieces[i] = GetPiece(frameSet, i);
    // Corners and edges share the flags of piece 5. If the animation is too short to have that
    // piece, the flags are 0.
    const uint32_t flags = pieces[5].flags;
    const Piece& topLeft = pieces[1];
    const Piece& bottomLeft = pieces[6];

    DrawPiece(surface, topLeft, left, top, flags);
    DrawPiece(surface, bottomLeft, left, bottom - bottomLeft.height, flags);
    // Each edge is tiled inside its own strip between the corners, so that
    // its last tile does not run over a corner.
    const int64_t edgeLeft = int64_t{left} + topLeft.width;
    const int64_t edgeRight = int64_t{right} - topLeft.width;
    // Top and bottom edges are drawn only if the corners leave room: width 100 with corners 16
    // wide leaves 68 pixels, tiled from left + 16 to left + 84.
    if (int64_t{right} - pieces[3].width - topLeft.width - left > 0) {
        const Piece& topEdge = pieces[2];
        const Piece& bottomEdge = pieces[7];
        Tile(surface, topEdge, edgeLeft, top, edgeRight, int64_t{top} + topEdge.height, flags);
        Tile(surface, bottomEdge, edgeLeft, int64_t{bottom} - bottomEdge.height, edgeRight, bottom, flags);
    }
    DrawPiece(surface, pieces[3], right - pieces[3].width, top, flags);
    const int64_t edgeTop = int64_t{top} + topLeft.height;
    const int64_t edgeBottom = int64_t{bottom} - topLeft.height;
    // The same test downward: height 30 with corners 16 high gives -2, so both side edges are left
    // out.
    if (int64_t{bottom} - bottomLeft.height - topLeft.height - top > 0) {
        const Piece& leftEdge = pieces[4];
        const Piece& rightEdge = pieces[5];
        Tile(surface, leftEdge, left, edgeTop, int64_t{left} + leftEdge.width, edgeBottom, flags);
        Tile(surface, rightEdge, int64_t{right} - rightEdge.width, edgeTop, right, edgeBottom, flags);
    }
    DrawPiece(surface, pieces[8], right - pieces[8].width, bottom - bottomLeft.height, flags);
}

void NGfxElementImageFrame::Tile(NGfxSurface* surface, const Piece& piece, int64_t left, int64_t top, int64_t right,
                                 int64_t bottom, uint32_t flags)
{
    // A piece without size would never advance.
    if (!piece.image || piece.width <= 0 || piece.height <= 0)
        return;
    NGfxRect area;
    if (!area.Intersect(surface->GetClipRect(), NGfxRect{NGfxClampInt32(left), NGfxClampInt32(top),
                                                         NGfxClampInt32(right), NGfxClampInt32(bottom)}))
        return;
    NGfxSurfaceState saved;
    surface->GetState(saved);
    // The narrowed clip cuts the last tile of a row or column where it runs past the area, so
    // whole tiles can be drawn without further checks.
    surface->SetClipRect(area);
    // Only the tiles that reach into the clip: a repaint of a small part of
    // a large frame would otherwise walk every tile.
    const int64_t firstY = top + (int64_t{area.top} - top) / piece.height * piece.height;
    const int64_t firstX = left + (int64_t{area.left} - left) / piece.width * piece.width;
    for (int64_t y = firstY; y < area.bottom; y += piece.height) {
        for (int64_t x = firstX; x < area.right; x += piece.width)
            DrawPiece(surface, piece, static_cast<int32_t>(x), static_cast<int32_t>(y), flags);
    }
    surface->SetState(saved);
}
