/*
 * Holds one reference to an image and paints it whole, with an optional key colour. Import sets
 * the image before the key because SetColorMode converts the colour with the format of the image
 * held at that moment; Draw then passes the stored mode and colour to NGfxImage::Draw at the
 * positions Place picks.
 */
#include "Gfx/NGfxElementImage.h"

#include "Gfx/NGfxFactory.h"
#include "Sys/NSysScriptValue.h"

bool NGfxElementImage::Import(const NSysScriptValue* parameters)
{
    if (!NGfxElement::Import(parameters))
        return false;
    const NSysScriptValue* name = parameters->FindChild("Filename");
    if (!name || name->GetType() != NSysScriptValue::kString)
        return false;
    if (NGfxFactory* factory = NGfxFactory::Get()) {
        if (NGfxImage* image = factory->LoadImage(name->GetString(), nullptr)) {
            // The element takes its own reference before the count from LoadImage is given back.
            SetImage(image);
            factory->Release(image);
        }
    }
    const NSysScriptValue* key = parameters->FindChild("TransparentColor");
    if (key && key->GetType() == NSysScriptValue::kTable) {
        uint32_t color = 0;
        bool found = false;
        if (!ReadColor(parameters, "TransparentColor", color, found))
            return false;
        SetColorMode(NGfxImage::kColorKey, color);
    }
    return true;
}

int32_t NGfxElementImage::GetWidth()
{
    return m_image ? m_image->GetWidth() : 0;
}

int32_t NGfxElementImage::GetHeight()
{
    return m_image ? m_image->GetHeight() : 0;
}

void NGfxElementImage::SetColorMode(uint32_t mode, uint32_t color) noexcept
{
    m_colorMode = mode;
    // Without an image the colour stays in engine form, so an image set later needs SetColorMode
    // called again.
    m_color = m_image ? m_image->GetPixelFormat().ToNative(color) : color;
}

void NGfxElementImage::Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject*)
{
    if (!m_image || !surface)
        return;
    const NGfxImage* image = m_image.Get();
    Place(surface, x, y, image->GetWidth(), image->GetHeight(),
          [&](int32_t atX, int32_t atY) { image->Draw(surface, atX, atY, -1, -1, 0, 0, m_colorMode, m_color); });
}
