#pragma once

#include <cstdint>

#include "Sys/NSysObject.h"
#include "Sys/NSysString.h"

class NGfxSurface;

// The font interface of the text layout and every text control. Text is
// 8-bit; x, y of a draw are the top-left of the first glyph in the surface's
// drawing coordinates. This base draws nothing and measures 0.
class NGfxFont : public NSysObject {
public:
    NSYS_DECLARE_CLASS(NGfxFont, NSysObject);

    NGfxFont() noexcept = default;
    ~NGfxFont() override = default;
    NGfxFont(const NGfxFont&) = delete;
    NGfxFont& operator=(const NGfxFont&) = delete;

    virtual void DrawText(NGfxSurface* surface, const char* text, int32_t x, int32_t y);
    virtual int32_t GetTextWidth(const char* text);
    virtual int32_t GetHeight();
    // Leaves width and height as they are in this base.
    virtual void GetMaxCharSize(int32_t& width, int32_t& height);

    const NSysString& GetName() const noexcept { return m_name; }
    // Extra pixels after each glyph.
    int32_t GetSpacing() const noexcept { return m_spacing; }
    void SetSpacing(int32_t spacing) noexcept { m_spacing = spacing; }
    // Extra pixels between lines.
    int32_t GetLineGap() const noexcept { return m_lineGap; }
    void SetLineGap(int32_t gap) noexcept { m_lineGap = gap; }

protected:
    NSysString m_name;
    int32_t m_spacing = 1;
    int32_t m_lineGap = 1;
};
