/*
 * Gives each test a resource manager that finds its packs in a temporary folder mapped as a drive,
 * and builds the bytes to put in them. A test makes entries with the byte helpers, writes them
 * with WritePack and then loads through the manager, which lives from SetUp to TearDown.
 */
#include "Support/ResourceFixture.h"

#include "Base/ImageRLE16.h"
#include "Gfx/NGfxAnimFrame.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxImageTE.h"
#include "SamplePark/SampleImageFiles.h"
#include "Sys/NSysMemFile.h"
#include "Sys/NSysRef.h"
#include "World/IsoAnimation.h"
#include "World/ResourceManager.h"

void ResourceFixture::SetUp()
{
    m_folder.MapAsDrive('R');
    // Run-length pictures load as the game's own class, as the program
    // installs it (the blitters are not needed to read them).
    NGfxImage::RegisterClassAs("NGfxImageTE", &ImageRLE16::s_classRecord);
    ResourceManager::Create().GetDriveCache().AddPath("R:\\");
}

void ResourceFixture::TearDown()
{
    ResourceManager::Destroy();
    // The class registration outlasts the fixture, so the usual class is put back for tests that
    // run later in the process.
    NGfxImage::RegisterClass(&NGfxImageTE::s_classRecord);
}

void ResourceFixture::WritePack(const std::string& name, const SamplePackFile::Entries& entries)
{
    // Packs already open keep their old directory.
    if (ResourceManager* manager = ResourceManager::Get())
        manager->GetDriveCache().CloseAll();
    ASSERT_TRUE(SamplePackFile::Write(m_folder.HostPath(name), entries));
}

std::vector<uint8_t> ResourceFixture::ImageBytes(int32_t width, int32_t height, uint16_t seed)
{
    NGfxImageDesc desc;
    desc.width = uint16_t(width);
    desc.height = uint16_t(height);
    desc.pixelFormatId = NGfxPixelFormat::kRgb565;
    desc.flags = NGfxImageDesc::kRaw;
    NSysRef<NGfxImage> image(new NGfxImage);
    EXPECT_TRUE(image->Create(desc, nullptr, true, nullptr, false));
    for (int32_t y = 0; y < height; ++y) {
        // The pitch counts bytes, so the row is found by byte offset before the cast to 16-bit
        // pixels. With seed 100, pixel (3, 2) is 100 + 3 + 32 = 135; sums beyond 65535 wrap.
        auto* row = reinterpret_cast<uint16_t*>(image->GetPixels() + size_t(y) * image->GetDesc().pitch);
        for (int32_t x = 0; x < width; ++x)
            row[x] = uint16_t(seed + x + 16 * y);
    }
    return SampleImageFiles::ImgBytes(*image);
}

std::vector<uint8_t> ResourceFixture::AnimationBytes(IsoAnimation& animation)
{
    NSysMemFile file;
    EXPECT_TRUE(animation.WriteBinary(&file));
    // The bytes are copied out, since the memory file ends with this function.
    return {file.GetData(), file.GetData() + file.GetFileSize()};
}

std::vector<uint8_t> ResourceFixture::OneImageAnimation(const char* image, int32_t frames)
{
    NSysRef<IsoAnimation> animation(new IsoAnimation);
    animation->AddImage(image, -1);
    animation->AddLayer(0, -1);
    animation->SetFrameCount(frames);
    for (int32_t frame = 0; frame < frames; ++frame) {
        NGfxAnimFrame record;
        // Index 0 is the one image added above. With frames 0 the loop writes no record.
        record.image = 0;
        record.Store(animation->GetFrame(0, frame));
    }
    return AnimationBytes(*animation);
}
