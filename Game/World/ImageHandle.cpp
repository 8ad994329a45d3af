/*
 * Reads an image by name through the resource manager and hands it out typed.
 */
#include "World/ImageHandle.h"

#include "Gfx/NGfxImage.h"
#include "World/ResourceManager.h"

NGfxImage* ImageHandle::GetImage()
{
    return static_cast<NGfxImage*>(GetLoaded());
}

NSysObject* ImageHandle::Read(int32_t& size)
{
    return Manager().LoadImage(GetName(), size);
}
