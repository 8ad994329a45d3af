#pragma once

#include <cstdint>

#include "Gfx/NGfxSurface.h"
#include "Sys/NSysObject.h"

class NSysScriptValue;

// A small counted drawable that a window shows for one of its states: the
// count starts at 0, every holder raises it and the last release deletes it.
// Elements are made by type name from a template (CreateFromKeyList) and read
// their own parameters in Import. Update tells the window whether it must
// repaint, which is how animations play inside windows. The window is passed
// through as an opaque object; elements of this library do not look at it.
class NGfxElement : public NSysObject {
public:
    NSYS_DECLARE_CLASS(NGfxElement, NSysObject);

    // How the image and surface elements place their picture.
    enum DrawMode : int32_t {
        kAtPoint = 0,  // at the given point
        kTile = 1,     // tiled over the surface's clip rectangle
        kCentre = 2,   // centred in the surface's view rectangle
    };

    NGfxElement() noexcept = default;
    ~NGfxElement() override = default;
    NGfxElement(const NGfxElement&) = delete;
    NGfxElement& operator=(const NGfxElement&) = delete;

    // Reads the parameter table; every element takes "InteriorMargin" {x, y}.
    // False for an attribute of the wrong type.
    virtual bool Import(const NSysScriptValue* parameters);
    // -1 when the element has no size of its own.
    virtual int32_t GetWidth();
    virtual int32_t GetHeight();
    // Windows inset their client rectangle by the margin.
    virtual void GetInteriorMargin(int32_t& x, int32_t& y);
    virtual void SetInteriorMargin(int32_t x, int32_t y);
    // 0 when nothing changed; anything else makes the window repaint.
    virtual int32_t Update(NSysObject* window);
    // x, y in the surface's view coordinates.
    virtual void Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject* window);

    int32_t GetDrawMode() const noexcept { return m_drawMode; }
    void SetDrawMode(int32_t mode) noexcept { m_drawMode = mode; }

    // The element registry: type names (with case) to class records. A name
    // registered again takes the new record.
    static void RegisterClass(const char* typeName, const NSysClassInfo* record);
    static const NSysClassInfo* FindClass(const char* typeName);
    // "Image", "Animation", "SolidRectangle", "ImageFrame", "Surface", "Movie".
    static void RegisterStandardTypes();
    // definition: a table whose item 0 is the type name and item 1 the
    // parameter table. Null for an unknown name, a class that makes no
    // element, a missing item or a failed Import. The element comes back
    // with a count of 0 for its first holder to raise.
    static NGfxElement* CreateFromKeyList(const NSysScriptValue* definition);

    // Template readers. A missing attribute leaves the output alone and
    // answers true; one of the wrong shape answers false.
    // {r, g, b}, each cut to 8 bits, as a colour with red in the low byte.
    [[nodiscard]] static bool ReadColor(const NSysScriptValue* parameters, const char* name, uint32_t& color,
                                        bool& found);
    // {a, b} of integers; negative values count as 0.
    [[nodiscard]] static bool ReadPair(const NSysScriptValue* parameters, const char* name, int32_t& a, int32_t& b,
                                       bool& found);

protected:
    // Calls draw(x, y) for every place the picture of width by height goes
    // in the element's draw mode, from the point (x, y). A picture of no
    // size goes nowhere.
    template <class DrawAt>
    void Place(NGfxSurface* surface, int32_t x, int32_t y, int32_t width, int32_t height, DrawAt draw) const;

private:
    int32_t m_drawMode = kAtPoint;
    int32_t m_marginX = 0;
    int32_t m_marginY = 0;
};

namespace NGfxElementDetail {
// Rounds towards minus infinity, so that tiles start at or before the edge.
inline int64_t FloorDiv(int64_t a, int64_t b) noexcept
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
}  // namespace NGfxElementDetail

template <class DrawAt>
void NGfxElement::Place(NGfxSurface* surface, int32_t x, int32_t y, int32_t width, int32_t height, DrawAt draw) const
{
    using NGfxElementDetail::FloorDiv;
    switch (m_drawMode) {
    case kAtPoint:
        draw(x, y);
        break;
    case kTile: {
        if (width <= 0 || height <= 0)
            return;
        const NGfxRect& clip = surface->GetClipRect();
        for (int64_t ty = FloorDiv(clip.top, height) * height; ty < clip.bottom; ty += height) {
            for (int64_t tx = FloorDiv(clip.left, width) * width; tx < clip.right; tx += width)
                draw(static_cast<int32_t>(tx), static_cast<int32_t>(ty));
        }
        break;
    }
    case kCentre: {
        const NGfxRect& view = surface->GetViewRect();
        draw(static_cast<int32_t>(FloorDiv(int64_t{view.right} - width - view.left, 2)),
             static_cast<int32_t>(FloorDiv(int64_t{view.bottom} - height - view.top, 2)));
        break;
    }
    default:
        break;
    }
}
