#pragma once

#include <cstdint>

#include "Sys/NSysFactorySeam.h"
#include "Sys/NSysObject.h"

class NGfxAnimation;
class NGfxFont;
class NGfxImage;
class NSysFile;

// Where the engine and the GUI get every image, animation and font they use
// by name. The newest factory is the global one. Every loader answers an
// object of which the caller owns one count (give it back with Release), or
// null. This base loads nothing.
class NGfxFactory : public NSysObject, public NSysFactorySeam {
public:
    NSYS_DECLARE_CLASS(NGfxFactory, NSysObject);

    NGfxFactory() noexcept;
    ~NGfxFactory() override;
    NGfxFactory(const NGfxFactory&) = delete;
    NGfxFactory& operator=(const NGfxFactory&) = delete;

    // The global factory, or null when there is none.
    static NGfxFactory* Get() noexcept { return s_global; }

    virtual NGfxImage* LoadImage(const char* name, NSysFile* file);
    virtual NGfxAnimation* LoadAnimation(const char* name, NSysFile* file);
    // The file is not used; fonts are always built from their strip image.
    virtual NGfxFont* LoadFont(const char* name, NSysFile* file);
    // Drops one count of object; answers the count left (0 once deleted).
    virtual int32_t Release(NSysObject* object);
    // Deletes cached objects that only the cache holds.
    virtual void Purge();

    // Loaded images are converted to this format; 0 (no display mode yet)
    // leaves them as read. The frame sets it at every mode switch.
    void SetDisplayFormat(uint32_t pixelFormatId) override { m_displayFormat = pixelFormatId; }
    uint32_t GetDisplayFormat() const noexcept { return m_displayFormat; }

    // The factory's own Release hides the object's; both stay callable.
    using NSysObject::Release;

protected:
    // The class made for ".bmp" images.
    const NSysClassInfo* m_imageClass;
    const NSysClassInfo* m_animationClass;
    // Kept for derived factories; the default one always builds NGfxBitmapFont.
    const NSysClassInfo* m_fontClass;
    uint32_t m_displayFormat = 0;

private:
    static inline NGfxFactory* s_global = nullptr;
};
