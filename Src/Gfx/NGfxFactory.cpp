/*
 * Registers each new factory as the global one, while the base loaders answer null and Release
 * answers 0. A destroyed factory clears the global pointer only if it still holds it, and no
 * earlier factory takes its place.
 */
#include "Gfx/NGfxFactory.h"

#include "Gfx/NGfxAnimation.h"
#include "Gfx/NGfxBitmapFont.h"
#include "Gfx/NGfxImage.h"

NGfxFactory::NGfxFactory() noexcept
    : m_imageClass(&NGfxImage::s_classRecord), m_animationClass(&NGfxAnimation::s_classRecord),
      m_fontClass(&NGfxBitmapFont::s_classRecord)
{
    s_global = this;
}

NGfxFactory::~NGfxFactory()
{
    if (s_global == this)
        s_global = nullptr;
}

NGfxImage* NGfxFactory::LoadImage(const char*, NSysFile*)
{
    return nullptr;
}

NGfxAnimation* NGfxFactory::LoadAnimation(const char*, NSysFile*)
{
    return nullptr;
}

NGfxFont* NGfxFactory::LoadFont(const char*, NSysFile*)
{
    return nullptr;
}

int32_t NGfxFactory::Release(NSysObject*)
{
    return 0;
}

void NGfxFactory::Purge() {}
