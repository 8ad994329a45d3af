#include "SamplePark/SampleResources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "Gfx/NGfxAnimFrame.h"
#include "Gfx/NGfxImageTE.h"
#include "SamplePark/SampleCanvas.h"
#include "SamplePark/SampleImageFiles.h"
#include "SamplePark/SamplePackFile.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMemFile.h"
#include "Sys/NSysRef.h"
#include "World/BaseObject.h"
#include "World/IsoAnimation.h"
#include "World/ResourceManager.h"

namespace {

constexpr uint32_t kKey = 0xFF00FF;
constexpr uint32_t kBlack = 0x000000;
// Shear and shadow effect: the figure's picture drawn as its shadow.
constexpr int32_t kShadowLayerFlags = 0x30001;
constexpr int32_t kFacings = 8;
constexpr uint16_t kOpenAnimation = 109;

// "Park\Booth.bobj": the folder "Park" and the base name "Booth".
std::string FolderOf(const std::string& name)
{
    return name.substr(0, name.find('\\'));
}

std::string BaseOf(const std::string& name)
{
    const size_t slash = name.rfind('\\');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    return file.substr(0, file.rfind('.'));
}

uint32_t Darker(uint32_t colour)
{
    return ((colour >> 1) & 0x7F7F7F);
}

bool IsCharacter(const TypeDescription& type)
{
    return type.animations.size() > 100;
}

std::vector<uint8_t> Picture(SampleCanvas& canvas)
{
    const std::unique_ptr<NGfxImageTE> image(canvas.ToRunImage(kKey));
    return SampleImageFiles::ImgBytes(*image);
}

// A flat diamond of the footprint's size with its 40-pixel tile grid.
std::vector<uint8_t> Diamond(int32_t size, uint32_t colour, int32_t grid)
{
    SampleCanvas canvas(2 * size, size);
    canvas.Fill(kKey);
    const std::array<SamplePoint, 4> corners = {{{size, 0}, {2 * size, size / 2}, {size, size}, {0, size / 2}}};
    canvas.FillPolygon(corners, colour);
    // A lighter grid, apart from the shades that shadows leave.
    const uint32_t line = colour + 0x202020;
    for (int32_t at = grid; grid > 0 && at < size; at += grid) {
        // World lines x = at and y = at, projected.
        canvas.Line({size + at, at / 2}, {at, size / 2 + at / 2}, line);
        canvas.Line({size - at, at / 2}, {2 * size - at, size / 2 + at / 2}, line);
    }
    return Picture(canvas);
}

// A crate seen from the front; open, its lid floats above it.
std::vector<uint8_t> Crate(const std::string& name, bool open)
{
    SampleCanvas canvas(32, 32);
    canvas.Fill(kKey);
    const uint32_t colour = SampleResources::TypeColour(name);
    canvas.FillRect(4, 12, 28, 32, colour);
    canvas.FillRect(4, open ? 2 : 8, 28, open ? 6 : 12, Darker(colour));
    const char letter[2] = {BaseOf(name).empty() ? '?' : BaseOf(name)[0], 0};
    canvas.Text(12, 16, letter, kBlack);
    return Picture(canvas);
}

std::vector<uint8_t> Cover()
{
    SampleCanvas canvas(64, 32);
    canvas.Fill(kKey);
    canvas.FillEllipse(32, 16, 24, 12, 0x404040);
    canvas.FillEllipse(32, 16, 18, 8, 0x606060);
    return Picture(canvas);
}

// A figure in its colour whose head leans towards the facing (0-7, a
// quarter turn every two), its legs apart on step 1.
std::vector<uint8_t> Figure(const std::string& name, int32_t facing, int32_t step)
{
    SampleCanvas canvas(32, 48);
    canvas.Fill(kKey);
    const uint32_t colour = SampleResources::TypeColour(name);
    const double angle = facing * 3.14159265358979 / 4;
    const int32_t hx = 16 + int32_t(std::lround(5 * std::cos(angle)));
    const int32_t hy = 9 + int32_t(std::lround(3 * std::sin(angle)));
    canvas.FillRect(9, 16, 23, 36, colour);
    canvas.FillRect(step ? 8 : 11, 36, step ? 12 : 15, 47, Darker(colour));
    canvas.FillRect(step ? 20 : 17, 36, step ? 24 : 21, 47, Darker(colour));
    canvas.FillEllipse(16, 9, 7, 7, colour);
    canvas.FillEllipse(hx, hy, 2, 2, kBlack);
    return Picture(canvas);
}

// The facing and step picture of a character's animation frame: idle,
// walking, running and the villain's moves by facing; every other action
// shows the idle picture of facing 5.
std::pair<int32_t, int32_t> FigureOf(uint16_t id, int32_t frame)
{
    if (id >= 1 && id <= 8)
        return {id - 1, 0};
    if (id >= 49 && id <= 64)
        return {(id - 49) % kFacings, frame % 2};
    if (id >= 110 && id <= 133)
        return {(id - 110) % kFacings, frame % 2};
    return {4, 0};
}

std::string FigurePicture(int32_t facing, int32_t step)
{
    return "figure" + std::to_string(facing + 1) + (step ? "b" : "a");
}

// The pictures of a type and, per animation and frame, its layers.
struct Layered {
    std::string picture;
    int32_t x = 0;
    int32_t y = 0;
    int32_t flags = 0;
};

class TypeArt {
public:
    explicit TypeArt(const TypeDescription& type) : m_type(type) {}

    // The layers of the frame, drawing the pictures they need.
    std::vector<Layered> Layers(const AnimationDescription& animation, int32_t frame)
    {
        const std::string& name = m_type.name;
        if (IsCharacter(m_type)) {
            const auto [facing, step] = FigureOf(animation.id, frame);
            const std::string picture = FigurePicture(facing, step);
            Need(picture, [&] { return Figure(name, facing, step); });
            return {{picture, 0, 0, kShadowLayerFlags}, {picture, 0, 0, 0}};
        }
        if (m_type.className == "ClassTypeFloor") {
            const int32_t size = animation.height;
            if (size >= 640) {
                Need("ground", [&] { return SamplePackFile::Packed(Diamond(size, SampleResources::kGround, 40)); });
                return {{"ground", -size, 0, 0}};
            }
            if (size == 32) {
                Need("lit", [&] { return Diamond(size, 0x30E0F0, 0); });
                return {{"lit", -size, 0, 0}};
            }
            return {};  // start tiles and markers show nothing
        }
        if (animation.width == 64) {
            Need("cover", [] { return Cover(); });
            return {{"cover", -32, 0, 0}};
        }
        const bool open = animation.id == kOpenAnimation && frame > 0;
        const std::string picture = open ? "open" : "closed";
        Need(picture, [&] { return Crate(name, open); });
        return {{picture, 0, 0, 0}};
    }

    const std::map<std::string, std::vector<uint8_t>>& Pictures() const { return m_pictures; }

private:
    template <class Draw>
    void Need(const std::string& picture, Draw draw)
    {
        if (!m_pictures.count(picture))
            m_pictures[picture] = draw();
    }

    const TypeDescription& m_type;
    std::map<std::string, std::vector<uint8_t>> m_pictures;
};

std::vector<uint8_t> AnimationBytes(const TypeDescription& type, const AnimationDescription& description, TypeArt& art)
{
    NSysRef<IsoAnimation> animation(new IsoAnimation);
    animation->SetRate(description.fps);
    animation->SetPlayMode(uint8_t(description.playMode));
    animation->SetSize(int16_t(description.width), int16_t(description.height));
    const int32_t frames = int32_t(description.frames.size());
    std::vector<std::vector<Layered>> layers;
    size_t layerCount = 0;
    for (int32_t frame = 0; frame < frames; ++frame) {
        layers.push_back(art.Layers(description, frame));
        layerCount = std::max(layerCount, layers.back().size());
    }
    for (size_t layer = 0; layer < layerCount; ++layer)
        animation->AddLayer(uint32_t(layer), -1);
    animation->SetFrameCount(frames);
    std::map<std::string, int16_t> images;
    for (int32_t frame = 0; frame < frames; ++frame) {
        for (size_t layer = 0; layer < layers[size_t(frame)].size(); ++layer) {
            const Layered& at = layers[size_t(frame)][layer];
            if (!images.count(at.picture))
                images[at.picture] =
                    int16_t(animation->AddImage(SampleResources::PictureName(type.name, at.picture).c_str(), -1));
            NGfxAnimFrame record;
            record.image = images[at.picture];
            record.x = int16_t(at.x);
            record.y = int16_t(at.y);
            record.flags = at.flags;
            record.Store(animation->GetFrame(int32_t(layer), frame));
        }
        const FrameDescription& source = description.frames[size_t(frame)];
        IsoAnimationFrame& target = animation->GetIsoFrame(frame);
        target.screenDx = int16_t(source.dx);
        target.screenDy = int16_t(source.dy);
        for (const IsoBox& box : source.boxes)
            IsoAnimation::AddBox(target, box, true);
    }
    NSysMemFile file;
    if (!animation->WriteBinary(&file))
        return {};
    return {file.GetData(), file.GetData() + file.GetFileSize()};
}

struct FolderPacks {
    SamplePackFile::Entries types;
    SamplePackFile::Entries animations;
    SamplePackFile::Entries pictures;
};

std::string EntryOf(const std::string& name)
{
    return name.substr(name.find('\\') + 1);
}

}  // namespace

uint32_t SampleResources::TypeColour(const std::string& type)
{
    uint32_t hash = 2166136261u;
    for (const char c : type)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return (0x40 + (hash & 0x7F)) | ((0x40 + ((hash >> 8) & 0x7F)) << 8) | ((0x40 + ((hash >> 16) & 0x7F)) << 16);
}

std::string SampleResources::AnimationName(const std::string& type, uint16_t id)
{
    return FolderOf(type) + "\\" + BaseOf(type) + "_" + std::to_string(id) + ".anm";
}

std::string SampleResources::PictureName(const std::string& type, const std::string& picture)
{
    return FolderOf(type) + "\\" + BaseOf(type) + "_" + picture + ".img";
}

bool SampleResources::Write(const std::string& folder, const std::vector<TypeDescription>& types)
{
    std::map<std::string, FolderPacks> packs;
    for (const TypeDescription& type : types) {
        FolderPacks& pack = packs[FolderOf(type.name)];
        TypeArt art(type);
        std::vector<SamplePackFile::ObjectAnimation> listed;
        for (const AnimationDescription& animation : type.animations) {
            const std::string name = AnimationName(type.name, animation.id);
            // A character's actions load when first played.
            const bool lazy = IsCharacter(type) && !(animation.id >= 1 && animation.id <= 8);
            listed.push_back({animation.id, name, lazy ? BaseObjectAnimation::kLazy : 0});
            std::vector<uint8_t> bytes = AnimationBytes(type, animation, art);
            if (bytes.empty()) {
                NSysLog("ERROR: Sample park: the animation %s cannot be written.\n", name.c_str());
                return false;
            }
            pack.animations.emplace_back(EntryOf(name), std::move(bytes));
        }
        pack.types.emplace_back(EntryOf(type.name), SamplePackFile::ObjectBytes(type.className, type.name,
                                                                                type.category, listed,
                                                                                type.properties));
        for (const auto& [picture, bytes] : art.Pictures())
            pack.pictures.emplace_back(EntryOf(PictureName(type.name, picture)), bytes);
    }
    for (const auto& [name, pack] : packs) {
        const std::string base = folder + "/" + name;
        if (!SamplePackFile::Write(base + ".o", pack.types) || !SamplePackFile::Write(base + ".a", pack.animations) ||
            (!pack.pictures.empty() && !SamplePackFile::Write(base + ".res", pack.pictures)))
            return false;
    }
    return true;
}

namespace {

IsoBox Stored(IsoBox box)
{
    for (int32_t* size : {&box.sizeX, &box.sizeY, &box.sizeZ}) {
        if (*size == 0)
            *size = 1;
    }
    return box;
}

// What differs between the loaded animation and its description.
std::string Compare(IsoAnimation& animation, const AnimationDescription& description)
{
    if (animation.GetFrameCount() != int32_t(description.frames.size()) ||
        animation.GetFramesPerSecond() != description.fps || animation.GetPlayMode() != description.playMode ||
        animation.GetFrameWidth() != description.width || animation.GetFrameHeight() != description.height)
        return "its counts, rate, mode or size differ";
    for (int32_t frame = 0; frame < animation.GetFrameCount(); ++frame) {
        const FrameDescription& expected = description.frames[size_t(frame)];
        if (animation.GetScreenDx(frame) != expected.dx || animation.GetScreenDy(frame) != expected.dy)
            return "frame " + std::to_string(frame) + " has other offsets";
        std::vector<IsoBox> boxes;
        for (const IsoBox& box : expected.boxes)
            boxes.push_back(Stored(box));
        std::stable_sort(boxes.begin(), boxes.end(),
                         [](const IsoBox& a, const IsoBox& b) { return uint32_t(a.key) < uint32_t(b.key); });
        if (animation.GetIsoFrame(frame).boxes != boxes)
            return "frame " + std::to_string(frame) + " has other boxes";
        for (int32_t layer = 0; layer < animation.GetLayerCount(frame); ++layer) {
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
    handle->NSysObject::Release();
    BaseObject* type = handle->GetBaseObject();
    if (!type)
        return {description.name + " does not load"};
    if (description.name != type->GetName() || type->GetCategory() != description.category ||
        type->GetAnimationCount() != int32_t(description.animations.size()))
        problems.push_back(description.name + ": its name, category or animations differ");
    for (const auto& [key, value] : description.properties) {
        const NSysKeyListEntry* entry = type->GetProperties().Find(key);
        if (!entry || entry->integer != value)
            problems.push_back(description.name + ": property " + std::to_string(key) + " differs");
    }
    for (const AnimationDescription& animation : description.animations) {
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

std::vector<std::string> SampleResources::Check(const std::string& folder,
                                                const std::vector<TypeDescription>& types)
{
    const bool owned = !ResourceManager::Get();
    ResourceManager& manager = ResourceManager::Create();
    manager.GetDriveCache().AddPath(folder.c_str());
    std::vector<std::string> problems;
    for (const TypeDescription& type : types) {
        for (std::string& problem : CheckType(manager, type))
            problems.push_back(std::move(problem));
    }
    if (owned)
        ResourceManager::Destroy();
    return problems;
}
