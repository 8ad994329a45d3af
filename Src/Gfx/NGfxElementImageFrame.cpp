#include "Gfx/NGfxElementImageFrame.h"

#include "Gfx/NGfxAnimFrame.h"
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
    if (found)
        SetSize(width, height);
    return true;
}

void NGfxElementImageFrame::Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject*)
{
    DrawFrame(surface, m_frameSet, x, y, static_cast<int32_t>(int64_t{x} + m_width),
              static_cast<int32_t>(int64_t{y} + m_height));
}

NGfxElementImageFrame::Piece NGfxElementImageFrame::GetPiece(int32_t frameSet, int32_t index) const
{
    Piece piece;
    NGfxAnimation* animation = m_animation.Get();
    if (index >= animation->GetFrameCount())
        return piece;
    const NGfxAnimFrame frame = NGfxAnimFrame::Load(animation->GetFrame(frameSet, index));
    piece.flags = static_cast<uint32_t>(frame.flags);
    if (frame.image < 0)
        return piece;
    piece.image = animation->GetImage(frame.image);
    if (piece.image) {
        piece.width = piece.image->GetWidth();
        piece.height = piece.image->GetHeight();
    }
    return piece;
}

void NGfxElementImageFrame::DrawPiece(NGfxSurface* surface, const Piece& piece, int32_t x, int32_t y,
                                      uint32_t flags)
{
    if (piece.image)
        piece.image->Draw(surface, x, y, -1, -1, 0, 0, flags, 0);
}

void NGfxElementImageFrame::DrawFrame(NGfxSurface* surface, int32_t frameSet, int32_t left, int32_t top,
                                      int32_t right, int32_t bottom)
{
    NGfxAnimation* animation = m_animation.Get();
    if (!surface || !animation || frameSet < 0 || frameSet >= animation->GetLayerCount() ||
        animation->GetFrameCount() < 1)
        return;

    const Piece interior = GetPiece(frameSet, 0);
    if (interior.image && interior.width > 0 && interior.height > 0) {
        const int64_t fromX = int64_t{left} + m_insetX;
        const int64_t fromY = int64_t{top} + m_insetY;
        const int64_t toX = int64_t{right} - m_insetX;
        const int64_t toY = int64_t{bottom} - m_insetY;
        NGfxSurfaceState saved;
        surface->GetState(saved);
        NGfxRect inside;
        if (inside.Intersect(surface->GetClipRect(), NGfxRect{static_cast<int32_t>(fromX), static_cast<int32_t>(fromY),
                                                             static_cast<int32_t>(toX), static_cast<int32_t>(toY)})) {
            surface->SetClipRect(inside);
            for (int64_t y = fromY; y < toY; y += interior.height) {
                for (int64_t x = fromX; x < toX; x += interior.width)
                    DrawPiece(surface, interior, static_cast<int32_t>(x), static_cast<int32_t>(y), interior.flags);
            }
        }
        surface->SetState(saved);
    }
    if (animation->GetFrameCount() == 1)
        return;

    Piece pieces[9];
    for (int32_t i = 1; i < 9; ++i)
        pieces[i] = GetPiece(frameSet, i);
    const uint32_t flags = pieces[5].flags;
    const Piece& topLeft = pieces[1];
    const Piece& bottomLeft = pieces[6];

    DrawPiece(surface, topLeft, left, top, flags);
    DrawPiece(surface, bottomLeft, left, bottom - bottomLeft.height, flags);
    if (int64_t{right} - pieces[3].width - topLeft.width - left > 0) {
        for (const auto& [piece, y] : {std::pair{&pieces[2], top}, std::pair{&pieces[7], bottom - pieces[7].height}}) {
            if (!piece->image || piece->width <= 0)
                continue;
            for (int64_t x = int64_t{left} + topLeft.width; x < int64_t{right} - topLeft.width; x += piece->width)
                DrawPiece(surface, *piece, static_cast<int32_t>(x), y, flags);
        }
    }
    DrawPiece(surface, pieces[3], right - pieces[3].width, top, flags);
    if (int64_t{bottom} - bottomLeft.height - topLeft.height - top > 0) {
        for (const auto& [piece, x] : {std::pair{&pieces[4], left}, std::pair{&pieces[5], right - pieces[5].width}}) {
            if (!piece->image || piece->height <= 0)
                continue;
            for (int64_t y = int64_t{top} + topLeft.height; y < int64_t{bottom} - topLeft.height; y += piece->height)
                DrawPiece(surface, *piece, x, static_cast<int32_t>(y), flags);
        }
    }
    DrawPiece(surface, pieces[8], right - pieces[8].width, bottom - bottomLeft.height, flags);
}
