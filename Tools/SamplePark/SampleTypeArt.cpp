#include "SamplePark/SampleTypeArt.h"

#include <array>
#include <cmath>
#include <memory>

#include "Gfx/NGfxImageTE.h"
#include "Rules/AreaTables.h"
#include "SamplePark/SampleCanvas.h"
#include "SamplePark/SampleImageFiles.h"
#include "SamplePark/SamplePackFile.h"
#include "SamplePark/SampleTypes.h"
#include "SamplePark/SampleUiArt.h"

namespace {

constexpr uint32_t kKey = 0xFF00FF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kFacings = 8;
constexpr uint16_t kOpenAnimation = 109;
// The floor's tile grid, in pixels along each world axis.
constexpr int32_t kGrid = 40;

// Grounds far apart from each other, light enough for a shadow to show and
// for the grid lines (0x20 lighter) to stay in range.
constexpr std::array<uint32_t, kAreas> kGrounds = {
    0x3C8C3C,  // grass
    0x78B4C8,  // sand
    0xD2A06E,  // sky blue
    0xC88CA0,  // lavender
    0x6496D2,  // peach
    0x969C3C,  // teal
    0xAA82D2,  // pink
    0x3CAA96,  // olive
    0x968C82,  // slate
};

struct CharacterColour {
    const char* type;
    uint32_t colour;
};

std::array<CharacterColour, 12> CharacterColours()
{
    return {{
        {AreaTables::PlayerFile(0), SampleUiArt::kCharacterColours[0]},
        {AreaTables::PlayerFile(1), SampleUiArt::kCharacterColours[1]},
        {AreaTables::PlayerFile(2), SampleUiArt::kCharacterColours[2]},
        {AreaTables::PlayerFile(3), SampleUiArt::kCharacterColours[3]},
        {AreaTables::SuspectFile(0), 0x803018},  // navy
        {AreaTables::SuspectFile(1), 0x901878},  // plum
        {AreaTables::SuspectFile(2), 0x285A8C},  // brown
        {AreaTables::SuspectFile(3), 0x30B830},  // green
        {AreaTables::SuspectFile(4), 0x1880F8},  // orange
        {AreaTables::SuspectFile(5), 0x787878},  // grey
        {AreaTables::DogFile(), 0x4C90C8},       // tan
        {AreaTables::VillainFile(), 0x383038},   // near black
    }};
}

// "Park\Booth.bobj": "Booth".
std::string BaseOf(const std::string& name)
{
    const size_t slash = name.rfind('\\');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    return file.substr(0, file.rfind('.'));
}

std::vector<uint8_t> Picture(SampleCanvas& canvas)
{
    const std::unique_ptr<NGfxImageTE> image(canvas.ToRunImage(kKey));
    return SampleImageFiles::ImgBytes(*image);
}

// A flat outline of the footprint's size, projected, with its tile grid: a
// diamond for a square.
std::vector<uint8_t> Diamond(const IsoBox& footprint, uint32_t colour, int32_t grid)
{
    const int32_t w = footprint.sizeX;
    const int32_t h = footprint.sizeY;
    SampleCanvas canvas(w + h, (w + h) / 2);
    canvas.Fill(kKey);
    const std::array<SamplePoint, 4> corners = {{{h, 0}, {h + w, w / 2}, {w, h / 2 + w / 2}, {0, h / 2}}};
    canvas.FillPolygon(corners, colour);
    // A lighter grid, apart from the shades that shadows leave.
    const uint32_t line = colour + 0x202020;
    // World lines x = at and y = at, projected.
    for (int32_t at = grid; grid > 0 && at < w; at += grid)
        canvas.Line({h + at, at / 2}, {at, h / 2 + at / 2}, line);
    for (int32_t at = grid; grid > 0 && at < h; at += grid)
        canvas.Line({h - at, at / 2}, {h + w - at, w / 2 + at / 2}, line);
    return Picture(canvas);
}

// The footprint of a flat type's animation: its first frame's one box.
IsoBox Footprint(const AnimationDescription& animation)
{
    return animation.frames.empty() || animation.frames[0].boxes.empty() ? IsoBox{} : animation.frames[0].boxes[0];
}

// A crate seen from the front with its initial; open, its lid floats above it.
std::vector<uint8_t> Crate(const std::string& name, bool open)
{
    SampleCanvas canvas(32, 32);
    canvas.Fill(kKey);
    const uint32_t colour = SampleTypeArt::Colour(name);
    canvas.FillRect(4, 12, 28, 32, colour);
    canvas.FillRect(4, open ? 2 : 8, 28, open ? 6 : 12, SampleTypeArt::Darker(colour));
    const std::string base = BaseOf(name);
    const char letter[2] = {base.empty() ? '?' : base[0], 0};
    canvas.Text(14, 18, letter, kBlack);
    return Picture(canvas);
}

// A board on a post with the number of the area it leads to.
std::vector<uint8_t> SignBoard(int32_t destination)
{
    SampleCanvas canvas(32, 32);
    canvas.Fill(kKey);
    canvas.FillRect(14, 14, 18, 32, 0x285078);
    canvas.FillRect(3, 1, 29, 17, 0x204060);
    canvas.FillRect(4, 2, 28, 16, 0xE0F0F8);
    const char number[2] = {char('0' + destination), 0};
    canvas.Text(14, 5, number, kBlack);
    return Picture(canvas);
}

// A post with a glowing globe.
std::vector<uint8_t> LampPost()
{
    SampleCanvas canvas(16, 64);
    canvas.Fill(kKey);
    canvas.FillRect(7, 12, 10, 62, 0x505050);
    canvas.FillRect(4, 60, 12, 64, 0x404040);
    canvas.FillEllipse(8, 8, 7, 7, 0x40D0F0);
    canvas.FillEllipse(8, 7, 4, 4, 0xC0F8FF);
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

// Where the head leans for a facing (0-7, an eighth turn each).
SamplePoint Lean(int32_t facing, int32_t cx, int32_t cy, int32_t rx, int32_t ry)
{
    const double angle = facing * 3.14159265358979 / 4;
    return {cx + int32_t(std::lround(rx * std::cos(angle))), cy + int32_t(std::lround(ry * std::sin(angle)))};
}

// A figure in its colour with its initial, its nose towards the facing; its
// legs together on step 0, one or the other out on steps 1 and 2.
std::vector<uint8_t> Figure(const std::string& name, int32_t facing, int32_t step)
{
    SampleCanvas canvas(32, 48);
    canvas.Fill(kKey);
    const uint32_t colour = SampleTypeArt::Colour(name);
    const uint32_t legs = SampleTypeArt::Darker(colour);
    canvas.FillRect(9, 16, 23, 36, colour);
    canvas.FillRect(step == 1 ? 7 : 11, 36, step == 1 ? 11 : 15, step == 1 ? 46 : 47, legs);
    canvas.FillRect(step == 2 ? 21 : 17, 36, step == 2 ? 25 : 21, step == 2 ? 46 : 47, legs);
    const std::string base = BaseOf(name);
    const char letter[2] = {base.empty() ? '?' : base[0], 0};
    canvas.Text(14, 22, letter, kWhite);
    canvas.FillEllipse(16, 9, 7, 7, colour);
    if (name == AreaTables::VillainFile()) {
        canvas.FillRect(6, 3, 26, 5, kBlack);
        canvas.FillRect(10, 0, 22, 4, kBlack);
    }
    const SamplePoint nose = Lean(facing, 16, 9, 5, 3);
    canvas.FillEllipse(nose.x, nose.y, 2, 2, kBlack);
    return Picture(canvas);
}

// The dog: a long body on four legs that step in pairs, its head towards the
// facing.
std::vector<uint8_t> Dog(const std::string& name, int32_t facing, int32_t step)
{
    SampleCanvas canvas(32, 48);
    canvas.Fill(kKey);
    const uint32_t colour = SampleTypeArt::Colour(name);
    const uint32_t legs = SampleTypeArt::Darker(colour);
    const int32_t out = step == 0 ? 0 : 2;
    for (const int32_t x : {7, 21}) {
        canvas.FillRect(x - (step == 1 ? out : 0), 38, x + 3 - (step == 1 ? out : 0), 47, legs);
        canvas.FillRect(x + 3 + (step == 2 ? out : 0), 38, x + 6 + (step == 2 ? out : 0), 47, legs);
    }
    canvas.FillEllipse(16, 36, 12, 6, colour);
    const SamplePoint head = Lean(facing, 16, 28, 9, 4);
    canvas.FillEllipse(head.x, head.y, 6, 6, colour);
    canvas.FillEllipse(head.x, head.y - 5, 2, 3, legs);
    const SamplePoint nose = Lean(facing, head.x, head.y, 4, 2);
    canvas.FillEllipse(nose.x, nose.y, 2, 2, kBlack);
    return Picture(canvas);
}

// The facing and step of a character's animation frame: idle, walking,
// running and the villain's moves by facing, stepping a leg out, together,
// the other out, together; every other action shows facing 5 standing.
std::pair<int32_t, int32_t> FigureOf(uint16_t id, int32_t frame)
{
    static constexpr std::array<int32_t, 4> kSteps = {1, 0, 2, 0};
    if (id >= 1 && id <= 8)
        return {id - 1, 0};
    if (id >= 49 && id <= 64)
        return {(id - 49) % kFacings, kSteps[size_t(frame) % kSteps.size()]};
    if (id >= 110 && id <= 133)
        return {(id - 110) % kFacings, kSteps[size_t(frame) % kSteps.size()]};
    return {4, 0};
}

}  // namespace

uint32_t SampleTypeArt::Ground(int32_t area)
{
    return kGrounds.at(size_t(area));
}

uint32_t SampleTypeArt::Colour(const std::string& type)
{
    for (const CharacterColour& character : CharacterColours()) {
        if (type == character.type)
            return character.colour;
    }
    uint32_t hash = 2166136261u;
    for (const char c : type)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return (0x40 + (hash & 0x7F)) | ((0x40 + ((hash >> 8) & 0x7F)) << 8) | ((0x40 + ((hash >> 16) & 0x7F)) << 16);
}

template <class Draw>
void SampleTypeArt::Need(const std::string& picture, Draw draw)
{
    if (!m_pictures.count(picture))
        m_pictures[picture] = m_draw ? draw() : std::vector<uint8_t>{};
}

std::vector<SampleTypeArt::Layer> SampleTypeArt::CharacterLayers(uint16_t id, int32_t frame)
{
    const auto [facing, step] = FigureOf(id, frame);
    const std::string picture = "figure" + std::to_string(facing + 1) + char('a' + step);
    const std::string& name = m_type.name;
    const bool dog = name == AreaTables::DogFile();
    Need(picture, [&] { return dog ? Dog(name, facing, step) : Figure(name, facing, step); });
    return {{picture, 0, 0, kShadowFlags}, {picture, 0, 0, 0}};
}

std::vector<SampleTypeArt::Layer> SampleTypeArt::Layers(const AnimationDescription& animation, int32_t frame)
{
    const std::string& name = m_type.name;
    if (IsCharacter(m_type))
        return CharacterLayers(animation.id, frame);
    if (const int32_t area = SampleTypes::FloorArea(name); area >= 0) {
        Need("ground", [&] { return SamplePackFile::Packed(Diamond(Footprint(animation), Ground(area), kGrid)); });
        return {{"ground", 0, 0, 0}};
    }
    if (name == SampleTypes::kChaseTile) {
        Need("lit", [&] { return Diamond(Footprint(animation), 0x30E0F0, 0); });
        return {{"lit", 0, 0, 0}};
    }
    if (m_type.className == "ClassTypeFloor")
        return {};  // start tiles and markers show nothing
    if (name == SampleTypes::kLamp) {
        Need("post", [] { return LampPost(); });
        return {{"post", 0, 0, 0}};
    }
    if (name == SampleTypes::kManhole) {
        Need("cover", [] { return Cover(); });
        return {{"cover", 0, 0, 0}};
    }
    if (const int32_t destination = SampleTypes::SignDestination(name); destination >= 0) {
        Need("board", [&] { return SignBoard(destination); });
        return {{"board", 0, 0, 0}};
    }
    const bool open = animation.id == kOpenAnimation && frame > 0;
    const std::string picture = open ? "open" : "closed";
    Need(picture, [&] { return Crate(name, open); });
    return {{picture, 0, 0, 0}};
}
