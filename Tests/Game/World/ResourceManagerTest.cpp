/*
 * Checks how resource names map to packs, and how handles load, unload and account for what they
 * hold. A test writes a pack, asks the manager for a handle by name, and then uses the handle,
 * which is when the entry is read. The log is captured throughout, since a failed load is reported
 * there and by a null result. The last part damages packed images in several ways, and measures
 * allocations to show that an impossible size is refused early.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxImageTE.h"
#include "Plat/PlatByteWriter.h"
#include "Plat/PlatZlib.h"
#include "Support/FakeSampleLoader.h"
#include "Support/ResourceFixture.h"
#include "Sys/NSysMemFile.h"
#include "Sys/NSysMemPools.h"
#include "Sys/NSysRef.h"
#include "World/PackImage.h"
#include "World/ResourceManager.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro for its address sanitizer, while Clang answers through __has_feature. That
// query sits in a nested #if because a compiler without it could not parse it on the same line.
#define RUFKIN_MALLOC_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUFKIN_MALLOC_HOOKS 1
#endif
#endif
#ifdef RUFKIN_MALLOC_HOOKS
// The sanitizers' runtime has it; g++ ships no header that declares it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc)(const volatile void*, size_t),
                                                         void (*free)(const volatile void*));
#endif

namespace {

// The pack and entry names are compared only if the path maps; refused cases leave them empty.
struct MappingCase {
    const char* path;
    bool mapped;
    const char* pack;
    const char* entry;
};

// Makes GoogleTest print the path for a failing case instead of the bytes of the struct.
void PrintTo(const MappingCase& c, std::ostream* out)
{
    *out << c.path;
}

class ArchiveNameTest : public testing::TestWithParam<MappingCase> {};

TEST_P(ArchiveNameTest, SplitsAtTheFirstBackslashAndNamesThePackByExtension)
{
    const MappingCase& c = GetParam();
    // MapArchiveName rewrites its first argument: the path goes in and the pack name comes out,
    // with the rest left in entry. Hence a copy of the case's path.
    NSysString path(c.path);
    NSysString entry;
    EXPECT_EQ(ResourceManager::MapArchiveName(path, entry), c.mapped);
    if (c.mapped) {
        EXPECT_STREQ(path, c.pack);
        EXPECT_STREQ(entry, c.entry);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ArchiveNameTest,
                         testing::Values(MappingCase{"objects\\lamp.bobj", true, "objects.o", "lamp.bobj"},
                                         MappingCase{"park\\floor.anm", true, "park.a", "floor.anm"},
                                         MappingCase{"park\\floor.img", true, "park.res", "floor.img"},
                                         MappingCase{"sfx\\tone.wav", true, "sfx.res", "tone.wav"},
                                         MappingCase{"levels\\world.dat", true, "levels", "world.dat"},
                                         MappingCase{"a\\b\\c.img", true, "a.res", "b\\c.img"},
                                         MappingCase{"lamp.img", false, "", ""}, MappingCase{"a\\", false, "", ""},
                                         MappingCase{"objects\\lamp", false, "", ""}));

TEST(ArchiveNameTest, RefusesNamesOf260CharactersOrMore)
{
    const std::string folder = "objects\\";
    for (const auto& [length, mapped] : {std::pair{259, true}, std::pair{260, false}}) {
        // The filler brings the path to exactly the wanted length: for 259, 8 characters of
        // folder, 247 letters and 4 of extension.
        NSysString path((folder + std::string(size_t(length) - folder.size() - 4, 'a') + ".img").c_str());
        NSysString entry;
        EXPECT_EQ(ResourceManager::MapArchiveName(path, entry), mapped) << length;
    }
}

class ResourceManagerTest : public ResourceFixture {
protected:
    // Asks for the instance each time, because some tests destroy the manager and one creates it
    // anew.
    ResourceManager& Manager() { return *ResourceManager::Get(); }
};

TEST_F(ResourceManagerTest, NamesDifferingInCaseShareOneHandleThatIsReadOnFirstUse)
{
    WritePack("objects.res", {{"lamp.img", ImageBytes(4, 3, 100)}});
    ImageHandle* first = Manager().GetImage("Objects\\Lamp.IMG");
    ImageHandle* second = Manager().GetImage("objects\\lamp.img");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetRefCount(), 3);  // the manager's and both callers'
    EXPECT_STREQ(first->GetName(), "objects\\lamp.img");
    // Two requests so far and still nothing read: the first GetImage on the handle does that.
    EXPECT_FALSE(first->IsLoaded());

    NGfxImage* image = first->GetImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 4);
    EXPECT_EQ(first->GetImage(), image);  // loaded once
    // No group was set in this test, so the size is counted under -1.
    EXPECT_EQ(Manager().GetGroupTotal(-1), int32_t(image->GetDesc().dataSize));
    // Each GetImage on the manager returned a counted reference, so each needs its own Release,
    // even though both pointers are equal.
    first->NSysObject::Release();
    second->NSysObject::Release();
    EXPECT_EQ(m_log.Text(), "");
}

TEST_F(ResourceManagerTest, AskingReadsNothingAndAMissingEntryLogsOnEveryUse)
{
    // The reference from the manager is already counted and NSysRef adds another. The Release that
    // follows drops the first, leaving one for the NSysRef to give up at the end. The other tests
    // use the same pair of lines.
    NSysRef<ImageHandle> image(Manager().GetImage("objects\\missing.img"));
    image->NSysObject::Release();
    NSysRef<AnimationHandle> animation(Manager().GetAnimation("objects\\missing.anm"));
    animation->NSysObject::Release();
    NSysRef<BaseObjectHandle> type(Manager().GetBaseObject("objects\\missing.bobj"));
    type->NSysObject::Release();
    NSysRef<SoundHandle> sound(Manager().GetSound("objects\\missing.wav"));
    sound->NSysObject::Release();
    // Take also empties the log, so the next check sees only what the uses below write.
    EXPECT_EQ(m_log.Take(), "");

    // Used twice on purpose: a failure is not remembered, so the second use tries again and logs
    // again.
    EXPECT_EQ(image->GetImage(), nullptr);
    EXPECT_EQ(image->GetImage(), nullptr);
    EXPECT_EQ(animation->GetAnimation(), nullptr);
    EXPECT_EQ(type->GetBaseObject(), nullptr);
    EXPECT_EQ(sound->GetSample(), nullptr);
    EXPECT_EQ(m_log.Take(), "Could not find image objects\\missing.img\r\n"
                            "Could not find image objects\\missing.img\r\n"
                            "Could not find animation objects\\missing.anm\r\n"
                            "Could not find base object objects\\missing.bobj\r\n"
                            "Could not find sound file objects\\missing.wav\r\n");
}

TEST_F(ResourceManagerTest, UnloadGroupUnloadsOnlyItsHandlesAndZeroesOnlyItsTotal)
{
    WritePack("park.res", {{"a.img", ImageBytes(2, 2, 1)}, {"b.img", ImageBytes(3, 2, 2)}});
    Manager().SetCurrentGroup(1);
    NSysRef<ImageHandle> a(Manager().GetImage("park\\a.img"));
    a->NSysObject::Release();
    Manager().SetCurrentGroup(2);
    NSysRef<ImageHandle> b(Manager().GetImage("park\\b.img"));
    b->NSysObject::Release();
    // Group 2 is current by now, yet this load counts for group 1. A handle belongs to the group
    // that was set when it was asked for, not when it loads.
    ASSERT_NE(a->GetImage(), nullptr);
    ASSERT_NE(b->GetImage(), nullptr);
    const int32_t totalB = Manager().GetGroupTotal(2);
    EXPECT_GT(Manager().GetGroupTotal(1), 0);
    EXPECT_GT(totalB, 0);

    Manager().UnloadGroup(1);
    EXPECT_FALSE(a->IsLoaded());
    EXPECT_TRUE(b->IsLoaded());
    EXPECT_EQ(Manager().GetGroupTotal(1), 0);
    EXPECT_EQ(Manager().GetGroupTotal(2), totalB);
    EXPECT_NE(a->GetImage(), nullptr);  // the handle stays and loads again
}

TEST_F(ResourceManagerTest, AnImageHeldPastTheManagersEndIsFreedLater)
{
    WritePack("park.res", {{"a.img", ImageBytes(2, 2, 1)}});
    ImageHandle* handle = Manager().GetImage("park\\a.img");
    NSysRef<NGfxImage> image(handle->GetImage());
    // With the handle's reference given up, the test holds only the image when the manager is
    // destroyed.
    handle->NSysObject::Release();
    ASSERT_TRUE(image);
    ResourceManager::Destroy();
    // The manager's end moves the image over to the heap pool, so it can be read now and freed
    // later without the pool it came from.
    EXPECT_EQ(image->GetPoolIndex(), NSysMemPools::kHeapPool);
    EXPECT_EQ(image->GetWidth(), 2);
}  // the image goes here, after its pool

TEST_F(ResourceManagerTest, ImagesKeepTheirFormatUntilADisplayFormatIsSet)
{
    WritePack("park.res", {{"a.img", ImageBytes(2, 2, 1)}});
    NSysRef<ImageHandle> handle(Manager().GetImage("park\\a.img"));
    handle->NSysObject::Release();
    EXPECT_EQ(handle->GetImage()->GetDesc().pixelFormatId, NGfxPixelFormat::kRgb565);
    // Drops the 565 image, so that the next GetImage reads the entry again, this time with a
    // display format set.
    handle->Unload();
    Manager().SetDisplayFormat(NGfxPixelFormat::kRgb555);
    EXPECT_EQ(handle->GetImage()->GetDesc().pixelFormatId, NGfxPixelFormat::kRgb555);
}

TEST_F(ResourceManagerTest, AManagerLeavesTheImageClassesAsTheProgramInstalledThem)
{
    ResourceManager::Destroy();
    // Registered while no manager exists, so the check below shows whether creating one replaces
    // the record.
    NGfxImage::RegisterClass(&NGfxImageTE::s_classRecord);
    ResourceManager::Create();
    EXPECT_EQ(NGfxImage::FindClass("NGfxImageTE"), &NGfxImageTE::s_classRecord);
}

TEST_F(ResourceManagerTest, SoundsLoadThroughTheSoundInterfaceFromTheOpenEntry)
{
    WritePack("sfx.res", {{"tone.wav", {'R', 'I', 'F', 'F', 0, 0}}, {"noise.wav", {'X', 'X', 'X', 'X'}}});
    NSysRef<SoundHandle> tone(Manager().GetSound("Sfx\\Tone.wav"));
    tone->NSysObject::Release();
    NSysRef<SoundHandle> noise(Manager().GetSound("sfx\\noise.wav"));
    noise->NSysObject::Release();
    EXPECT_EQ(tone->GetSample(), nullptr);  // no sound interface yet
    EXPECT_EQ(m_log.Take(), "Could not load sound file sfx\\tone.wav\r\n");

    FakeSampleLoader loader;
    Manager().SetSampleLoader(&loader);
    // The failure before is not kept: the same handle loads once a sound interface is set.
    EXPECT_NE(tone->GetSample(), nullptr);
    EXPECT_EQ(noise->GetSample(), nullptr);
    // The loader saw each entry once, with its size in bytes. The attempt made before it was set
    // did not reach it.
    EXPECT_EQ(loader.loads, (std::vector<std::string>{"sfx\\tone.wav 6", "sfx\\noise.wav 4"}));
    EXPECT_EQ(m_log.Take(), "Could not load sound file sfx\\noise.wav\r\n");
    // Only the tone counts, with its 6 bytes; the refused noise adds nothing.
    EXPECT_EQ(Manager().GetGroupTotal(-1), 6);
}

// The "PACK" header over a stream, with sizes as given.
std::vector<uint8_t> PackWith(uint32_t packedSize, uint32_t unpackedSize, const std::vector<uint8_t>& stream)
{
    PlatByteWriter out;
    // The header takes 12 bytes: four letters and two 32-bit sizes. The sizes are written even if
    // they do not fit the stream, which the cases of bad packs depend on.
    out.Bytes("PACK", 4);
    out.U32(packedSize);
    out.U32(unpackedSize);
    out.Bytes(stream.data(), stream.size());
    return out.Take();
}

TEST_F(ResourceManagerTest, APackedImageLoadsToTheSamePixelsAsThePlainOne)
{
    const std::vector<uint8_t> plain = ImageBytes(5, 4, 300);
    WritePack("park.res", {{"plain.img", plain}, {"packed.img", SamplePackFile::Packed(plain)}});
    NSysRef<ImageHandle> a(Manager().GetImage("park\\plain.img"));
    a->NSysObject::Release();
    NSysRef<ImageHandle> b(Manager().GetImage("park\\packed.img"));
    b->NSysObject::Release();
    const NGfxImage* first = a->GetImage();
    const NGfxImage* second = b->GetImage();
    // Both pointers are used below, so the test has to stop here if either load failed.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetDesc(), second->GetDesc());
    EXPECT_EQ(std::memcmp(first->GetPixels(), second->GetPixels(), first->GetDesc().dataSize), 0);
}

TEST_F(ResourceManagerTest, ABadPackedImageLogsAndLoadsOnceThePackIsMended)
{
    const std::vector<uint8_t> plain = ImageBytes(5, 4, 300);
    const std::vector<uint8_t> stream = PlatZlib::Deflate(plain);
    const uint32_t packed = uint32_t(stream.size());
    const uint32_t size = uint32_t(plain.size());
    // Cut short at the end. Its case gives the shortened length as packed size, so the header
    // agrees with the entry and only the stream is incomplete.
    const std::vector<uint8_t> cut(stream.begin(), stream.end() - 4);
    // Inflates without error to 64 bytes, so the fault shows only when the result is read as an
    // image.
    const std::vector<uint8_t> notImage = PlatZlib::Deflate(std::vector<uint8_t>(64, 7));
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"packed size past the entry", PackWith(packed + 1, size, stream)},
        {"unpacked size over 64 MiB", PackWith(packed, (64u << 20) + 1, stream)},
        {"stream cut", PackWith(uint32_t(cut.size()), size, cut)},
        {"unpacked size too small", PackWith(packed, size - 1, stream)},
        {"unpacked size too large", PackWith(packed, size + 1, stream)},
        {"not an image", PackWith(uint32_t(notImage.size()), 64, notImage)},
        {"header cut", std::vector<uint8_t>{'P', 'A', 'C', 'K', 1, 0}},
    };
    // The pack is rewritten under the same name each round, so neither the old contents nor the
    // last failure may be kept. Every fault has to end in a null image and the same single log
    // line.
    for (const auto& c : cases) {
        WritePack("park.res", {{"a.img", c.bytes}});
        NSysRef<ImageHandle> handle(Manager().GetImage("park\\a.img"));
        handle->NSysObject::Release();
        EXPECT_EQ(handle->GetImage(), nullptr) << c.what;
        EXPECT_EQ(m_log.Take(), "Could not LoadCreate image park\\a.img\r\n") << c.what;
    }
    // The same name with a sound pack: after all those failures the image must load.
    WritePack("park.res", {{"a.img", SamplePackFile::Packed(plain)}});
    NSysRef<ImageHandle> handle(Manager().GetImage("park\\a.img"));
    handle->NSysObject::Release();
    EXPECT_NE(handle->GetImage(), nullptr);
}

// The largest block allocated on this thread while one lives, reported by
// the sanitizers' allocator; nothing is seen in a build without them.
class LargestAllocation {
public:
    LargestAllocation()
    {
#ifdef RUFKIN_MALLOC_HOOKS
        // A function-local static installs the hooks once per process, and later objects reuse the
        // result. A nonzero return means the hooks are in place.
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&Seen, &Freed) != 0;
        s_watching = installed;
#endif
        // Starts the count from 0, dropping what an earlier object recorded on this thread.
        s_largest = 0;
    }
    // The hooks stay installed; clearing the flag makes them ignore further allocations.
    ~LargestAllocation() { s_watching = false; }
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    static bool Watching() noexcept { return s_watching; }
    size_t Bytes() const noexcept { return s_largest; }

private:
    // Runs inside the allocator, so it only compares and stores. Allocating here would call it
    // again.
    static void Seen(const volatile void*, size_t size)
    {
        if (s_watching && size > s_largest)
            s_largest = size;
    }
    // The installer takes a pair of hooks, and this one has nothing to record.
    static void Freed(const volatile void*) {}
    // One copy per thread, so allocations on other threads do not count towards the result.
    static thread_local bool s_watching;
    static thread_local size_t s_largest;
};

thread_local bool LargestAllocation::s_watching = false;
thread_local size_t LargestAllocation::s_largest = 0;

TEST(PackImageTest, AnUnpackedSizeBeyondWhatTheStreamCanHoldIsRefusedBeforeItIsAllocated)
{
    // 40 bytes of stream inflate to at most about 40 KiB, not 60 MiB.
    const std::vector<uint8_t> stream = PlatZlib::Deflate(std::vector<uint8_t>(64, 7));
    // 60 MiB lies below the 64 MiB limit tested above, so that limit cannot be what refuses this
    // header.
    const std::vector<uint8_t> bytes = PackWith(uint32_t(stream.size()), 60u << 20, stream);
    NSysMemFile file;
    file.Write(bytes.data(), uint32_t(bytes.size()));
    // Created after the stream and the file are built, so their allocations are not counted.
    LargestAllocation largest;
    if (!LargestAllocation::Watching())
        GTEST_SKIP() << "allocations are seen only in the sanitizers' build";
    EXPECT_EQ(PackImage::Read(file, NSysMemPools::kHeapPool), nullptr);
    // 1 MiB leaves room for small working buffers, yet lies far below the 60 MiB that the header
    // claims.
    EXPECT_LT(largest.Bytes(), 1u << 20);
}

}  // namespace
