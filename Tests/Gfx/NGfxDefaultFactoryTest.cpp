/*
 * Checks how the default factory loads images, fonts and animations, caches them by lower-cased
 * name, counts their users and converts them to a display format. The fixture maps a temporary
 * folder as drive F:, its helpers write the files, and the tests load them by their F: names. The
 * cache holds a reference of its own, so a count is one higher than the number of users, and Purge
 * drops only what nobody else holds. Failed loads must answer null and leave no entry behind. A
 * display format acts on the loads that follow it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Gfx/NGfxAnimFrame.h"
#include "Gfx/NGfxAnimation.h"
#include "Gfx/NGfxBitmapFont.h"
#include "Gfx/NGfxBmp.h"
#include "Gfx/NGfxDefaultFactory.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxPixelConvert.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysMemFile.h"

namespace {

// A raw image of one colour (a pixel value of the format).
NGfxImage* MakeImage(int32_t width, int32_t height, uint32_t formatId, uint32_t pixel)
{
    // The caller owns the image; WriteImg and WriteBmp delete the one they are given.
    auto* image = new NGfxImage;
    NGfxImageDesc desc;
    desc.width = uint16_t(width);
    desc.height = uint16_t(height);
    desc.pixelFormatId = uint16_t(formatId);
    desc.flags = NGfxImageDesc::kRaw;
    // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(image->Create(desc, nullptr, true, nullptr, false));
    // Rows are stepped by the pitch, not by width times this, since a row may be longer than its
    // pixels.
    const int32_t bytes = image->GetBytesPerPixel();
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            NGfxStorePixel(image->GetPixels() + y * image->GetDesc().pitch + x * bytes, bytes, pixel);
    return image;
}

// A 565 strip of 224 one-column glyphs, parted by separator columns.
NGfxImage* MakeFontStrip()
{
    // One leading separator, then a glyph column and a separator for each character from 32 to
    // 255: 449 columns.
    constexpr int32_t kWidth = 1 + 224 * 2;
    NGfxImage* image = MakeImage(kWidth, 4, NGfxPixelFormat::kRgb565, 0x2222);
    // Only the top row is marked: odd columns belong to glyphs, even ones are separators. 'A' is
    // glyph 33, counted from 0, so its column is 67. The rows below keep 0x2222.
    for (int32_t x = 0; x < kWidth; ++x)
        NGfxStorePixel(image->GetPixels() + x * 2, 2, x % 2 ? 0x3333 : 0x1111);
    return image;
}

class FactoryTest : public ::testing::Test {
protected:
    FactoryTest() { m_folder.MapAsDrive('F'); }

    // Takes the image over and deletes it, so it must come fresh from MakeImage or MakeFontStrip.
    // The file is written by its host path, while the tests load it through drive F:.
    void WriteImg(const char* name, NGfxImage* image)
    {
        NSysFile file(m_folder.HostPath(name).c_str(), NSysFile::modeCreate | NSysFile::modeWrite);
        EXPECT_EQ(NGfxImage::WriteFile(image, &file), 0);
        delete image;
    }
    void WriteBmp(const char* name, NGfxImage* image)
    {
        NSysFile file(m_folder.HostPath(name).c_str(), NSysFile::modeCreate | NSysFile::modeWrite);
        EXPECT_EQ(NGfxWriteBmp(image, &file), 0);
        delete image;
    }
    // An uncompressed top-first TGA of one colour: 32-bit opaque, or 8-bit grey.
    void WriteTga(const char* name, int32_t width, int32_t height, bool grey = false)
    {
        // The fixed TGA header, with every field not set below left at 0.
        std::string bytes(18, '\0');
        bytes[2] = grey ? 3 : 2;
        // Only the low byte of the 16-bit width is written, and likewise of the height, so both
        // must stay below 256.
        bytes[12] = char(width);
        bytes[14] = char(height);
        bytes[16] = grey ? 8 : 32;
        bytes[17] = grey ? 0x20 : 0x28;
        // The lengths are given explicitly, and the colour bytes run blue, green, red, alpha.
        for (int32_t i = 0; i < width * height; ++i)
            bytes += grey ? std::string("\x40", 1) : std::string("\x10\x20\x30\xFF", 4);
        m_folder.WriteFile(name, bytes);
    }
    std::string Animation(const std::vector<std::string>& images, bool text)
    {
        NGfxAnimation animation;
        animation.SetRate(10);
        // The frame count and the layer must exist before GetFrame can give a place to store to.
        animation.SetFrameCount(int32_t(images.size()));
        animation.AddLayer(0, -1);
        for (size_t i = 0; i < images.size(); ++i) {
            // Only the name is recorded, so the image need not exist; the loader looks it up
            // later.
            animation.AddImage(images[i].c_str(), -1);
            NGfxAnimFrame{int16_t(i), 0, 0, 0}.Store(animation.GetFrame(0, int32_t(i)));
        }
        NSysMemFile file;
        EXPECT_TRUE(text ? animation.WriteText(&file) : animation.Write(&file, false));
        // Built with an explicit size, as the binary form may contain zero bytes.
        return {reinterpret_cast<const char*>(file.GetData()), size_t(file.GetFileSize())};
    }

    TempFolder m_folder;
    // Declared after the folder, so the factory and its cache are gone before the folder is.
    NGfxDefaultFactory m_factory;
};

TEST_F(FactoryTest, OneNameInAnyCaseIsOneCachedImageSharedByCount)
{
    WriteImg("button.img", MakeImage(4, 2, NGfxPixelFormat::kRgb565, 0xF800));
    NGfxImage* first = m_factory.LoadImage("F:\\Button.IMG", nullptr);
    ASSERT_NE(first, nullptr);
    // One reference for the cache and one for this caller; the second load below makes it 3.
    EXPECT_EQ(first->GetRefCount(), 2);
    NGfxImage* second = m_factory.LoadImage("f:\\button.img", nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->GetRefCount(), 3);
    EXPECT_EQ(m_factory.GetCachedCount(), 1);

    EXPECT_EQ(m_factory.Release(second), 2);
    m_factory.Purge();  // the first caller still holds it
    EXPECT_EQ(m_factory.GetCachedCount(), 1);
    // The 1 left is the cache's own reference, which is what lets the next Purge drop the image.
    EXPECT_EQ(m_factory.Release(first), 1);
    m_factory.Purge();
    EXPECT_EQ(m_factory.GetCachedCount(), 0);
    // Null is accepted, so callers may release the result of a failed load.
    EXPECT_EQ(m_factory.Release(nullptr), 0);
}

TEST_F(FactoryTest, MissingAndUnreadableFilesAnswerNullAndCacheNothing)
{
    m_folder.WriteFile("junk.img", "not an image at all");
    EXPECT_EQ(m_factory.LoadImage("F:\\absent.img", nullptr), nullptr);
    EXPECT_EQ(m_factory.LoadImage("F:\\junk.img", nullptr), nullptr);
    EXPECT_EQ(m_factory.GetCachedCount(), 0);
}

TEST_F(FactoryTest, KindsNeverMixInTheCache)
{
    WriteBmp("font.bmp", MakeFontStrip());
    WriteImg("x.img", MakeFontStrip());
    WriteImg("pic.img", MakeImage(2, 2, NGfxPixelFormat::kRgb565, 1));

    NGfxFont* font = m_factory.LoadFont("F:\\font.bmp", nullptr);
    ASSERT_NE(font, nullptr);
    // The font made from this strip is cached under the name with ".fnt" added, so the strip
    // itself can still be loaded as an image.
    NGfxImage* strip = m_factory.LoadImage("F:\\font.bmp", nullptr);
    ASSERT_NE(strip, nullptr);
    // Both are cast to their common base, as pointers to two unrelated classes cannot be compared.
    EXPECT_NE(static_cast<NSysObject*>(strip), static_cast<NSysObject*>(font));
    EXPECT_EQ(strip->GetClassRecord(), &NGfxImage::s_classRecord);

    // A font and an image of the same ".img" name are each their own kind.
    NGfxFont* xFont = m_factory.LoadFont("F:\\x.img", nullptr);
    NGfxImage* xImage = m_factory.LoadImage("F:\\x.img", nullptr);
    ASSERT_NE(xFont, nullptr);
    ASSERT_NE(xImage, nullptr);
    EXPECT_TRUE(xFont->IsDerivedFrom(&NGfxBitmapFont::s_classRecord));
    EXPECT_TRUE(xImage->IsDerivedFrom(&NGfxImage::s_classRecord));

    NGfxImage* pic = m_factory.LoadImage("F:\\pic.img", nullptr);
    LogCapture log;
    // The name differs only in case, so it meets the cached image. The load is refused and logged
    // rather than answered with an object of the wrong kind.
    EXPECT_EQ(m_factory.LoadAnimation("F:\\PIC.img", nullptr), nullptr);
    EXPECT_NE(log.Text().find("\"f:\\pic.img\" is cached as image and cannot be loaded as animation"),
              std::string::npos)
        << log.Text();
    for (NSysObject* object :
         {static_cast<NSysObject*>(font), static_cast<NSysObject*>(strip), static_cast<NSysObject*>(xFont),
          static_cast<NSysObject*>(xImage), static_cast<NSysObject*>(pic)})
        m_factory.Release(object);
}

TEST_F(FactoryTest, GeneratedFontHasEveryGlyphFrom32To255)
{
    WriteBmp("strip.bmp", MakeFontStrip());
    auto* font = static_cast<NGfxBitmapFont*>(m_factory.LoadFont("F:\\strip.bmp", nullptr));
    ASSERT_NE(font, nullptr);
    int32_t glyphs = 0;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach 256.
    for (int32_t c = 32; c < 256; ++c)
        glyphs += font->GetGlyphWidth(static_cast<unsigned char>(c)) > 0;
    EXPECT_EQ(glyphs, 224);
    EXPECT_EQ(font->GetGlyphWidth('A'), 1);
    m_factory.Release(font);
}

TEST_F(FactoryTest, AFontStripThatCannotBeCompressedFailsTheLoad)
{
    // An 8-bit strip imports as a font, but only colour compresses to soft-edged runs.
    WriteTga("grey.tga", 4, 2, true);
    LogCapture log;
    EXPECT_EQ(m_factory.LoadFont("F:\\grey.tga", nullptr), nullptr);
    // Neither the font nor the strip it was to be made from may stay behind.
    EXPECT_EQ(m_factory.GetCachedCount(), 0);
    EXPECT_NE(log.Text().find("ERROR: the font strip of \"f:\\grey.tga.fnt\" cannot be compressed"), std::string::npos)
        << log.Text();
}

TEST_F(FactoryTest, TheTgaFlagTellsWhatTheLastLoadRead)
{
    WriteTga("soft.tga", 3, 2);
    WriteBmp("plain.bmp", MakeImage(3, 2, NGfxPixelFormat::kRgb24, 0x102030));
    NGfxImage* soft = m_factory.LoadImage("F:\\soft.tga", nullptr);
    ASSERT_NE(soft, nullptr);
    // The flag is static and overwritten by the next load, so it has to be read before plain.bmp
    // is loaded.
    EXPECT_TRUE(NGfxDefaultFactory::Options().lastWasTga);
    EXPECT_FALSE(soft->GetDesc().IsRaw());  // compressed to alpha runs
    NGfxImage* plain = m_factory.LoadImage("F:\\plain.bmp", nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(NGfxDefaultFactory::Options().lastWasTga);
    m_factory.Release(soft);
    m_factory.Release(plain);
}

TEST_F(FactoryTest, ImagesAreConvertedOnlyOnceADisplayFormatIsSet)
{
    WriteImg("deep.img", MakeImage(2, 2, NGfxPixelFormat::kRgb24, 0x0000FF));
    // A second file with the same pixels is needed: deep.img stays cached as it was read, and
    // loading that name again would answer the same object.
    WriteImg("deep2.img", MakeImage(2, 2, NGfxPixelFormat::kRgb24, 0x0000FF));
    NGfxImage* kept = m_factory.LoadImage("F:\\deep.img", nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetDesc().pixelFormatId, NGfxPixelFormat::kRgb24);
    ASSERT_NE(kept->GetPixels(), nullptr);

    m_factory.SetDisplayFormat(NGfxPixelFormat::kRgb565);
    NGfxImage* converted = m_factory.LoadImage("F:\\deep2.img", nullptr);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->GetDesc().pixelFormatId, NGfxPixelFormat::kRgb565);
    // The expected value goes from the 24-bit format to a colour and from there to 565, so the
    // test need not assume the byte order of either format.
    const uint32_t color = kept->GetPixelFormat().ToColor(0x0000FF);
    EXPECT_EQ(NGfxLoadPixel(converted->GetPixels(), 2), converted->GetPixelFormat().ToNative(color));
    m_factory.Release(kept);
    m_factory.Release(converted);
}

TEST_F(FactoryTest, ResourcesThatCannotTakeTheDisplayFormatAnswerNull)
{
    // Soft-edged runs have no 8-bit indexed form: kept as read, they would
    // draw into no page of the mode. Nothing stays cached, so that a later
    // load of the font's strip is refused too rather than given it as read.
    WriteTga("soft.tga", 3, 2);
    WriteTga("strip.tga", 3, 2);
    m_factory.SetDisplayFormat(NGfxPixelFormat::kIndexed8);
    LogCapture log;
    EXPECT_EQ(m_factory.LoadImage("F:\\soft.tga", nullptr), nullptr);
    EXPECT_EQ(m_factory.LoadFont("F:\\strip.tga", nullptr), nullptr);
    EXPECT_EQ(m_factory.GetCachedCount(), 0);
    // The strip was read on the way to the font. Had it stayed cached, this load would find it
    // unconverted.
    EXPECT_EQ(m_factory.LoadImage("F:\\strip.tga", nullptr), nullptr);
    // The strip is looked for under its ".fnt" key, so that line must come from the font load, not
    // from the image load after it.
    for (const char* key : {"f:\\soft.tga", "f:\\strip.tga.fnt"})
        EXPECT_NE(log.Text().find(std::string("\"") + key + "\" cannot be converted to the display format"),
                  std::string::npos)
            << log.Text();
}

TEST_F(FactoryTest, AnimationsResolveTheirImagesByName)
{
    WriteImg("dot.img", MakeImage(2, 2, NGfxPixelFormat::kRgb565, 0x07E0));
    // The first name differs from the written file in case, and the second has no file at all.
    m_folder.WriteFile("spin.anm", Animation({"F:\\Dot.img", "F:\\missing.img"}, false));
    NGfxAnimation* animation = m_factory.LoadAnimation("F:\\spin.anm", nullptr);
    ASSERT_NE(animation, nullptr);
    NGfxImage* dot = animation->GetImage(0);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->GetRefCount(), 2);  // the cache and the animation
    // A missing image leaves its place empty but does not fail the animation, and the indexes of
    // the others do not shift.
    EXPECT_EQ(animation->GetImage(1), nullptr);
    m_factory.Release(animation);
}

TEST_F(FactoryTest, TextFormIsReadFromWhereTheFileStood)
{
    NSysMemFile file;
    const std::string lead = "leading bytes ";
    const std::string text = Animation({"F:\\none.img"}, true);
    file.Write(lead.data(), uint32_t(lead.size()));
    file.Write(text.data(), uint32_t(text.size()));
    // Writing left the position at the end. The text starts at offset 14, and a loader that went
    // back to 0 to try another form would meet the leading bytes.
    file.Seek(int32_t(lead.size()), NSysFile::begin);
    // The open file is passed in, so no file of this name has to exist; the name serves for the
    // cache.
    NGfxAnimation* animation = m_factory.LoadAnimation("inline.anm", &file);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetFrameCount(), 1);
    EXPECT_EQ(animation->GetRate(), 10);
    m_factory.Release(animation);
}

TEST_F(FactoryTest, BrokenAnimationsAnswerNullAndCacheNothing)
{
    const std::string binary = Animation({"F:\\a.img", "F:\\b.img"}, false);
    // Begins like a good file and ends 3 bytes early, so the fault shows only while reading on.
    m_folder.WriteFile("short.anm", binary.substr(0, binary.size() - 3));
    // The length of 16 takes in the 15 characters and the closing zero.
    m_folder.WriteFile("garbage.anm", std::string("\x01\x02\x03 ) ( garbage", 16));
    LogCapture log;
    EXPECT_EQ(m_factory.LoadAnimation("F:\\short.anm", nullptr), nullptr);
    EXPECT_EQ(m_factory.LoadAnimation("F:\\garbage.anm", nullptr), nullptr);
    EXPECT_EQ(m_factory.GetCachedCount(), 0);
}

TEST_F(FactoryTest, TheNewestFactoryIsTheGlobalOneUntilItGoes)
{
    EXPECT_EQ(NGfxFactory::Get(), &m_factory);
    {
        // Constructing a factory is enough to make it the global one.
        NGfxDefaultFactory other;
        EXPECT_EQ(NGfxFactory::Get(), &other);
    }
    // The earlier factory does not come back, though it is still alive: the global one is simply
    // cleared.
    EXPECT_EQ(NGfxFactory::Get(), nullptr);
}

}  // namespace
