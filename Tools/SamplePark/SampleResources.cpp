/*
 * Writes object types, their animations, pictures and one shared sound as resource packs, and
 * checks such packs by loading them through the resource manager. Write walks the type
 * descriptions, sorts the generated bytes into pack lists by the folder part of the type name, and
 * writes the packs only after all types are done. The name helpers tie the two levels together:
 * the full name with its folder goes into the type and animation records, the name without it
 * becomes the pack entry. Check loads the types one by one and compares them with the same
 * descriptions.
 */
#include "SamplePark/SampleResources.h"

#include <algorithm>
#include <map>
#include <memory>

#include "Gfx/NGfxAnimFrame.h"
#include "Plat/PlatSoundImage.h"
#include "SamplePark/SamplePackFile.h"
#include "SamplePark/SampleTypeArt.h"
#include "SamplePark/SampleTypes.h"
#include "SamplePark/SampleWave.h"
#include "Snd/NSndSample.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMemFile.h"
#include "Sys/NSysRef.h"
#include "World/BaseObject.h"
#include "World/IsoAnimation.h"
#include "World/ResourceManager.h"
#include "World/SampleLoader.h"

namespace {

// The frame sounds' tone: short and high, a lid's click.
constexpr int32_t kToneRate = 11025;
constexpr int32_t kToneHertz = 880;
// At 11025 samples a second this comes to 1323 samples.
constexpr int32_t kToneMs = 120;
// The sound format of the check's decoding, the mixer's usual one.
constexpr int32_t kMixRate = 22050;
constexpr int32_t kMixChannels = 2;

// "Park\Booth.bobj": the folder "Park" and the base name "Booth".
std::string FolderOf(const std::string& name)
{
    // Only the first backslash counts. A name without one is returned whole, because npos as a
    // length takes in everything.
    return name.substr(0, name.find('\\'));
}

// Cuts at the last backslash and the last dot, unlike FolderOf, which cuts at the first backslash:
// "Park\Old\Booth.bobj" gives "Booth".
std::string BaseOf(const std::string& name)
{
    const size_t slash = name.rfind('\\');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    return file.substr(0, file.rfind('.'));
}

// Builds an IsoAnimation object from the description and serializes it. An empty result means that
// it could not be serialized, and Write takes it as a failure.
std::vector<uint8_t> AnimationBytes(const TypeDescription& type, const AnimationDescription& description,
                                    SampleTypeArt& art)
{
    NSysRef<IsoAnimation> animation(new IsoAnimation);
    animation->SetRate(description.fps);
    animation->SetPlayMode(uint8_t(description.playMode));
    animation->SetSize(int16_t(description.width), int16_t(description.height));
    const int32_t frames = int32_t(description.frames.size());
    // The layers of all frames are collected first, because the animation needs as many layers as
    // its fullest frame: frames with 1, 3 and 2 layers make 3. The second pass fills only the
    // cells a frame really has.
    std::vector<std::vector<SampleTypeArt::Layer>> layers;
    size_t layerCount = 0;
    for (int32_t frame = 0; frame < frames; ++frame) {
        layers.push_back(art.Layers(description, frame));
        layerCount = std::max(layerCount, layers.back().size());
    }
    for (size_t layer = 0; layer < layerCount; ++layer)
        animation->AddLayer(uint32_t(layer), -1);
    animation->SetFrameCount(frames);
    // Maps a picture to its image index, so a picture used in several frames is added once: frames
    // showing a, b and a again add two images, and the third frame reuses the first index.
    std::map<std::string, int16_t> images;
    for (int32_t frame = 0; frame < frames; ++frame) {
        for (size_t layer = 0; layer < layers[size_t(frame)].size(); ++layer) {
            const SampleTypeArt::Layer& at = layers[size_t(frame)][layer];
            if (!images.count(at.picture))
                images[at.picture] =
                    int16_t(animation->AddImage(SampleResources::PictureName(type.name, at.picture).c_str(), -1));
            NGfxAnimFrame record;
            record.image = images[at.picture];
            record.x = int16_t(at.x);
            record.y = int16_t(at.y);
            record.flags = at.flags;
            // The record is filled as a local value and then stored into the cell for this layer
            // and frame.
            record.Store(animation->GetFrame(int32_t(layer), frame));
        }
        const FrameDescription& source = description.frames[size_t(frame)];
        IsoAnimationFrame& target = animation->GetIsoFrame(frame);
        target.screenDx = int16_t(source.dx);
        target.screenDy = int16_t(source.dy);
        for (const IsoBox& box : source.boxes)
            IsoAnimation::AddBox(target, box, true);
        // Frames with a sound all name the same one, the single entry that Write puts into the
        // sound pack.
        if (source.sound)
            target.properties.SetString(IsoAnimationFrame::kSoundKey, SampleTypes::kOpenSound);
    }
    NSysMemFile file;
    if (!animation->WriteBinary(&file))
        return {};
    return {file.GetData(), file.GetData() + file.GetFileSize()};
}

// Gathers what belongs to one resource folder; Write turns the three lists into its ".o", ".a" and
// ".res" packs.
struct FolderPacks {
    SamplePackFile::Entries types;
    SamplePackFile::Entries animations;
    SamplePackFile::Entries pictures;
};

// Drops the folder, which the pack's file name already stands for: "Park\Booth.bobj" becomes
// "Booth.bobj". Without a backslash, npos + 1 wraps to 0 and the name stays whole.
std::string EntryOf(const std::string& name)
{
    return name.substr(name.find('\\') + 1);
}

}  // namespace

// Type "Park\Booth.bobj" with id 3 gives "Park\Booth_3.anm". The id keeps the names of one type's
// animations apart.
std::string SampleResources::AnimationName(const std::string& type, uint16_t id)
{
    return FolderOf(type) + "\\" + BaseOf(type) + "_" + std::to_string(id) + ".anm";
}

// Type "Park\Booth.bobj" with picture "a" gives "Park\Booth_a.img". AnimationBytes stores this
// name and Write derives the pack entry from it, so both must go through this method.
std::string SampleResources::PictureName(const std::string& type, const std::string& picture)
{
    return FolderOf(type) + "\\" + BaseOf(type) + "_" + picture + ".img";
}

bool SampleResources::Write(const std::string& folder, const std::vector<TypeDescription>& types, bool pictures)
{
    std::map<std::string, FolderPacks> packs;
    for (const TypeDescription& type : types) {
        // Types that share a folder add to the same lists. The reference stays valid because a
        // std::map does not move its elements.
        FolderPacks& pack = packs[FolderOf(type.name)];
        SampleTypeArt art(type, pictures);
        std::vector<SamplePackFile::ObjectAnimation> listed;
        for (const AnimationDescription& animation : type.animations) {
            const std::string name = AnimationName(type.name, animation.id);
            // A character's actions load when first played.
            const bool lazy = SampleTypeArt::IsCharacter(type) && !(animation.id >= 1 && animation.id <= 8);
            // A character's ids 1 to 8 get flag 0 and its id 9 gets kLazy; for other types the
            // flag is 0 whatever the id.
            listed.push_back({animation.id, name, lazy ? BaseObjectAnimation::kLazy : 0});
            std::vector<uint8_t> bytes = AnimationBytes(type, animation, art);
            if (bytes.empty()) {
                NSysLog("ERROR: Sample park: the animation %s cannot be written.\n", name.c_str());
                return false;
            }
            pack.animations.emplace_back(EntryOf(name), std::move(bytes));
        }
        // Comes after the animation loop, because the type's record contains the finished list of
        // its animations.
        pack.types.emplace_back(
            EntryOf(type.name),
            SamplePackFile::ObjectBytes(type.className, type.name, type.category, listed, type.properties));
        for (const auto& [picture, bytes] : art.Pictures())
            pack.pictures.emplace_back(EntryOf(PictureName(type.name, picture)), bytes);
    }
    const std::vector<int16_t> tone = SampleWave::Tone(kToneHertz, kToneMs, kToneRate);
    // The sound's pack takes its file name from the folder part of kOpenSound, by the same rule as
    // the types' packs.
    if (!SamplePackFile::Write(folder + "/" + FolderOf(SampleTypes::kOpenSound) + ".res",
                               {{EntryOf(SampleTypes::kOpenSound), SampleWave::Pcm(tone, 1, kToneRate)}}))
        return false;
    for (const auto& [name, pack] : packs) {
        const std::string base = folder + "/" + name;
        // Type and animation packs are written for each folder; a picture pack only when pictures
        // are wanted and the folder has some.
        if (!SamplePackFile::Write(base + ".o", pack.types) || !SamplePackFile::Write(base + ".a", pack.animations) ||
            (pictures && !pack.pictures.empty() && !SamplePackFile::Write(base + ".res", pack.pictures)))
            return false;
    }
    return true;
}

namespace {

// Samples decoded as the mixer would: the check's stand-in for the sound
// interface.
class DecodingLoader : public SampleLoader {
public:
    NSndSample* LoadSample(const char*, NSysFile* file) override
    {
        std::vector<uint8_t> bytes(file->GetLength());
        // A short read or a failed decoding gives a null sample, which Compare reports as a sound
        // that does not load.
        if (file->Read(bytes.data(), uint32_t(bytes.size())) != bytes.size())
            return nullptr;
        std::shared_ptr<const PlatSoundImage> image = PlatSoundImage::Decode(bytes, kMixRate, kMixChannels);
        return image ? new NSndSample(std::move(bytes), std::move(image)) : nullptr;
    }
};

// What differs between the loaded animation and its description.
std::string Compare(IsoAnimation& animation, const AnimationDescription& description)
{
    // Returns the first difference, or an empty string for a match. The frame count is compared
    // first, so the loop below can index the description by the loaded animation's frames.
    if (animation.GetFrameCount() != int32_t(description.frames.size()) ||
        animation.GetFramesPerSecond() != description.fps || animation.GetPlayMode() != description.playMode ||
        animation.GetFrameWidth() != description.width || animation.GetFrameHeight() != description.height)
        return "its counts, rate, mode or size differ";
    for (int32_t frame = 0; frame < animation.GetFrameCount(); ++frame) {
        const FrameDescription& expected = description.frames[size_t(frame)];
        if (animation.GetScreenDx(frame) != expected.dx || animation.GetScreenDy(frame) != expected.dy)
            return "frame " + std::to_string(frame) + " has other offsets";
        std::vector<IsoBox> boxes = expected.boxes;
        // The vectors are compared element by element, so the expected boxes are put in order of
        // their keys first. Keys compare as unsigned, so -1 counts as 4294967295 and goes last;
        // boxes with equal keys keep the description's order.
        std::stable_sort(boxes.begin(), boxes.end(),
                         [](const IsoBox& a, const IsoBox& b) { return uint32_t(a.key) < uint32_t(b.key); });
        if (animation.GetIsoFrame(frame).boxes != boxes)
            return "frame " + std::to_string(frame) + " has other boxes";
        auto* sound = static_cast<SoundHandle*>(animation.GetSound(frame));
        // The sound must be present exactly where the description asks for one, and a handle alone
        // is not enough: its sample must load too.
        if (expected.sound != (sound != nullptr) || (sound && !sound->GetSample()))
            return "the sound of frame " + std::to_string(frame) + " differs or does not load";
        for (int32_t layer = 0; layer < animation.GetLayerCount(frame); ++layer) {
            // A negative image index marks a cell without a picture, as in a frame with fewer
            // layers than others, so nothing has to load there.
            if (NGfxAnimFrame::Load(animation.GetFrame(layer, frame)).image >= 0 &&
                !animation.GetLayer(frame, layer).image)
                return "a picture of frame " + std::to_string(frame) + " does not load";
        }
    }
    return {};
}

std::vector<std::string> CheckType(ResourceManager& manager, const TypeDescription& description)
{
    std::vector<std::string> problems;
    NSysRef<BaseObjectHandle> handle(manager.GetBaseObject(description.name.c_str()));
    // Releases one reference right away; handle still holds its own, which keeps the object usable
    // below.
    handle->NSysObject::Release();
    BaseObject* type = handle->GetBaseObject();
    if (!type)
        return {description.name + " does not load"};
    if (description.name != type->GetName() || type->GetCategory() != description.category ||
        type->GetAnimationCount() != int32_t(description.animations.size()))
        problems.push_back(description.name + ": its name, category or animations differ");
    for (const auto& [key, value] : description.properties) {
        // Checks the described properties only; further ones in the loaded type are not reported.
        const NSysKeyListEntry* entry = type->GetProperties().Find(key);
        if (!entry || entry->integer != value)
            problems.push_back(description.name + ": property " + std::to_string(key) + " differs");
    }
    for (const AnimationDescription& animation : description.animations) {
        // A negative index means that the type has no animation with this id; it is reported like
        // one that fails to load.
        const int32_t index = type->FindAnimation(animation.id);
        IsoAnimation* loaded = index >= 0 ? type->GetLoadedAnimation(index) : nullptr;
        const std::string problem = loaded ? Compare(*loaded, animation) : "it does not load";
        if (!problem.empty())
            problems.push_back(description.name + " animation " + std::to_string(animation.id) + ": " + problem);
    }
    // The characters' pictures are many: they go with their group.
    manager.UnloadGroup(manager.GetCurrentGroup());
    return problems;
}

}  // namespace

std::vector<std::string> SampleResources::Check(const std::string& folder, const std::vector<TypeDescription>& types)
{
    // Must be asked before Create, after which a manager exists in either case. It decides at the
    // end whether this call destroys the manager or leaves it to its earlier user.
    const bool owned = !ResourceManager::Get();
    ResourceManager& manager = ResourceManager::Create();
    manager.GetDriveCache().AddPath(folder.c_str());
    // The loader lives on this function's stack, so the manager must not keep the pointer after
    // the return: it is either destroyed or has its loader reset below.
    DecodingLoader loader;
    manager.SetSampleLoader(&loader);
    std::vector<std::string> problems;
    for (const TypeDescription& type : types) {
        for (std::string& problem : CheckType(manager, type))
            problems.push_back(std::move(problem));
    }
    if (owned)
        ResourceManager::Destroy();
    else
        manager.SetSampleLoader(nullptr);
    return problems;
}
