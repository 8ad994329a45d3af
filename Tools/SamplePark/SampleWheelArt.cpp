/*
 * Draws the pictures of two wheels, builds one spin animation per segment, and packs them together
 * with a tick sound; Check reads the packs back. The animations refer to pictures by name, so
 * PictureName has to serve both the drawing and the animation side. Turned describes the motion,
 * and SegmentShown and Ticks both derive from it, which keeps sound and picture in step. A change
 * to Turned or to the frame count moves every spin's starting picture, but not its last one.
 */
#include "SamplePark/SampleWheelArt.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "Gfx/NGfxAnimFrame.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxImageTE.h"
#include "SamplePark/SampleCanvas.h"
#include "SamplePark/SampleImageFiles.h"
#include "SamplePark/SamplePackFile.h"
#include "SamplePark/SampleWave.h"
#include "Sys/NSysDataDrive.h"
#include "Sys/NSysDataFile.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMemFile.h"
#include "Sys/NSysRef.h"
#include "World/IsoAnimation.h"

namespace {

// No colour drawn on the wheel may equal this one, or that part would count as background.
constexpr uint32_t kKeyColor = 0xFF00FF;
constexpr uint32_t kRim = 0x202020;
constexpr uint32_t kPointer = 0xF0F0F0;
// Bright colours for fun, dark and hot ones for chaos (red low).
constexpr std::array<uint32_t, 6> kFunColours = {0x3C3CE6, 0x3CC8F0, 0x50C850, 0xE6A03C, 0xC850C8, 0x3CF0F0};
constexpr std::array<uint32_t, 6> kChaosColours = {0x28288C, 0x50285A, 0x1E3C78, 0x5A1E5A, 0x28506E, 0x3C1E28};
// The common path of both packs, without the extension: ".res" for pictures and tick, ".a" for
// spins.
constexpr const char* kPacks = "UI/Wheels";
constexpr int32_t kToneRate = 11025;
constexpr int32_t kTickHertz = 1500;
constexpr int32_t kTickMs = 30;

// Numbered from 0 ("Wheels\Fun0.img"), unlike the spins, whose names count from 1.
std::string PictureName(bool fun, int32_t top)
{
    return std::string("Wheels\\") + (fun ? "Fun" : "Chaos") + std::to_string(top) + ".img";
}

// Turns "Wheels\Tick.wav" into "Tick.wav", the name inside the pack. Without a backslash, npos + 1
// wraps to 0 and the whole name is returned.
std::string EntryOf(const std::string& name)
{
    return name.substr(name.find('\\') + 1);
}

// How far the wheel has turned by a frame, in pictures: one a frame, then
// one every second frame, then every fourth as it comes to rest.
int32_t Turned(int32_t frame)
{
    // The three ranges join without a jump: frame 59 gives 59, 60 gives 60, 89 gives 74, 90 gives
    // 75, and the last frame, 109, gives 79. No step between neighbouring frames is larger than
    // one picture.
    if (frame < 60)
        return frame;
    if (frame < 90)
        return 60 + (frame - 60) / 2;
    return 75 + (frame - 90) / 4;
}

// The wheel with segment top under the pointer: twelve slices going round
// clockwise, each with its number, on the key colour.
std::vector<uint8_t> WheelPicture(bool fun, int32_t top)
{
    constexpr int32_t centre = SampleWheelArt::kSize / 2;
    // With a size of 160 the centre is 80 and the radius 74; the rim reaches 76 and leaves a
    // margin in the key colour.
    constexpr int32_t radius = centre - 6;
    constexpr double slice = 2 * std::numbers::pi / SampleWheelArt::kSegments;
    SampleCanvas canvas(SampleWheelArt::kSize, SampleWheelArt::kSize);
    canvas.Fill(kKeyColor);
    canvas.FillEllipse(centre, centre, radius + 2, radius + 2, kRim);
    const auto& colours = fun ? kFunColours : kChaosColours;
    // Angle 0 points up and angles grow clockwise, because y runs downwards: a quarter turn lands
    // to the right of the centre.
    auto at = [&](double angle, double distance) {
        return SamplePoint{centre + int32_t(std::lround(std::sin(angle) * distance)),
                           centre - int32_t(std::lround(std::cos(angle) * distance))};
    };
    for (int32_t segment = 0; segment < SampleWheelArt::kSegments; ++segment) {
        // Segment top gets angle 0, under the pointer. With top 3, segment 4 lies 30 degrees
        // clockwise of it.
        const double middle = (segment - top) * slice;
        // The centre and five points on the arc, from 15 degrees before the middle to 15 after, so
        // that the outer edge looks round.
        std::array<SamplePoint, 6> corners{};
        corners[0] = {centre, centre};
        for (int32_t i = 0; i < 5; ++i)
            corners[size_t(i) + 1] = at(middle - slice / 2 + slice * i / 4, radius);
        // Six colours go round twelve slices twice, so neighbours differ, also where slice 11
        // meets slice 0.
        canvas.FillPolygon(corners, colours[size_t(segment) % colours.size()]);
        const SamplePoint label = at(middle, radius * 0.7);
        canvas.Text(label.x - 5, label.y - 4, std::to_string(segment + 1).c_str(), kPointer);
    }
    // Drawn last, over rim and slices, and at the same place in every picture.
    const SamplePoint pointer[] = {{centre - 8, 0}, {centre + 8, 0}, {centre, 14}};
    canvas.FillPolygon(pointer, kPointer);
    canvas.Outline(pointer, kRim);
    const std::unique_ptr<NGfxImage> image(canvas.ToRunImage(kKeyColor));
    return image ? SampleImageFiles::ImgBytes(*image) : std::vector<uint8_t>{};
}

// Builds one spin in memory; an empty result means that it could not be written.
std::vector<uint8_t> SpinBytes(bool fun, int32_t segment)
{
    NSysRef<IsoAnimation> animation(new IsoAnimation);
    animation->SetRate(SampleWheelArt::kRate);
    animation->SetPlayMode(NGfxAnimation::kOnce);
    animation->SetSize(SampleWheelArt::kSize, SampleWheelArt::kSize);
    animation->AddLayer(0, -1);
    animation->SetFrameCount(SampleWheelArt::kFrames);
    for (int32_t top = 0; top < SampleWheelArt::kSegments; ++top)
        animation->AddImage(PictureName(fun, top).c_str(), -1);
    for (int32_t frame = 0; frame < SampleWheelArt::kFrames; ++frame) {
        // The images were added in the order of their top segment, so the segment number serves
        // directly as the image index.
        NGfxAnimFrame{int16_t(SampleWheelArt::SegmentShown(segment, frame)), 0, 0, 0}.Store(
            animation->GetFrame(0, frame));
        if (SampleWheelArt::Ticks(frame))
            animation->GetIsoFrame(frame).properties.SetString(IsoAnimationFrame::kSoundKey, SampleWheelArt::kTick);
    }
    NSysMemFile file;
    if (!animation->WriteBinary(&file))
        return {};
    // Copies the bytes out, since the memory file ends with this function.
    return {file.GetData(), file.GetData() + file.GetFileSize()};
}

}  // namespace

std::string SampleWheelArt::SpinName(bool fun, int32_t segment)
{
    return std::string("Wheels\\") + (fun ? "FunSpin" : "ChaosSpin") + std::to_string(segment + 1) + ".anm";
}

int32_t SampleWheelArt::SegmentShown(int32_t segment, int32_t frame)
{
    // The pictures still to come before the spin rests. Counting back from the end makes the last
    // frame show the wanted segment, whatever Turned does before it.
    const int32_t back = Turned(kFrames - 1) - Turned(frame);
    // The remainder of a negative number is negative in C++, hence the second step. For segment 0
    // at frame 0, back is 79, -79 % 12 is -7, and the spin starts on picture 5.
    return ((segment - back) % kSegments + kSegments) % kSegments;
}

bool SampleWheelArt::Ticks(int32_t frame)
{
    // The fast part is silent. The first test also keeps frame - 1 from going below zero. Ticks
    // fall on frames 60, 62 and so on to 88, then on 90, 94, 98, 102 and 106.
    return frame >= 60 && Turned(frame) != Turned(frame - 1);
}

bool SampleWheelArt::Write(const std::string& park)
{
    SamplePackFile::Entries pictures;
    SamplePackFile::Entries spins;
    for (bool fun : {true, false}) {
        for (int32_t segment = 0; segment < kSegments; ++segment) {
            std::vector<uint8_t> picture = WheelPicture(fun, segment);
            std::vector<uint8_t> spin = SpinBytes(fun, segment);
            // Everything is made before either pack is written, so a failure here leaves the packs
            // on disk as they were.
            if (picture.empty() || spin.empty()) {
                NSysLog("ERROR: Sample park: the wheels' art cannot be made.\n");
                return false;
            }
            pictures.emplace_back(EntryOf(PictureName(fun, segment)), std::move(picture));
            spins.emplace_back(EntryOf(SpinName(fun, segment)), std::move(spin));
        }
    }
    pictures.emplace_back(EntryOf(kTick),
                          SampleWave::Pcm(SampleWave::Tone(kTickHertz, kTickMs, kToneRate), 1, kToneRate));
    const std::string base = park + "/" + kPacks;
    // The spins are written only if the picture pack was.
    return SamplePackFile::Write(base + ".res", pictures) && SamplePackFile::Write(base + ".a", spins);
}

std::vector<std::string> SampleWheelArt::Check(const std::string& park)
{
    std::vector<std::string> problems;
    NSysDataDrive pack;
    if (!pack.Open((park + "/" + kPacks + ".a").c_str(), 0))
        return {std::string(kPacks) + ".a: does not open"};
    for (bool fun : {true, false}) {
        for (int32_t segment = 0; segment < kSegments; ++segment) {
            const std::string name = SpinName(fun, segment);
            NSysDataFile file;
            NSysRef<IsoAnimation> spin(new IsoAnimation);
            const bool read = pack.OpenEntry(EntryOf(name).c_str(), &file) &&
                              spin->ReadBinary(&file) == IsoAnimation::ReadResult::kRead;
            // Skips the rest for this spin, because the tests below read frames up to kFrames - 1.
            if (!read || spin->GetFrameCount() != kFrames || spin->GetImageCount() != kSegments) {
                problems.push_back(name + " does not read back whole");
                continue;
            }
            // Compares the stored frame with the segment itself, not with SegmentShown, so a
            // mistake in the motion shows up too.
            const NGfxAnimFrame last = NGfxAnimFrame::Load(spin->GetFrame(0, kFrames - 1));
            if (last.image != segment)
                problems.push_back(name + " does not stop on its segment");
            for (int32_t frame = 0; frame < kFrames; ++frame) {
                if (Ticks(frame) && !spin->GetIsoFrame(frame).properties.Find(IsoAnimationFrame::kSoundKey)) {
                    problems.push_back(name + " does not tick on frame " + std::to_string(frame));
                    // One missing tick is enough to report a spin.
                    break;
                }
            }
        }
    }
    pack.Close();
    // The pictures the spins show, and their tick.
    NSysDataDrive pictures;
    if (!pictures.Open((park + "/" + kPacks + ".res").c_str(), 0))
        return {std::string(kPacks) + ".res: does not open"};
    std::vector<std::string> entries = {EntryOf(kTick)};
    for (bool fun : {true, false}) {
        for (int32_t segment = 0; segment < kSegments; ++segment)
            entries.push_back(EntryOf(PictureName(fun, segment)));
    }
    // Tests only that the entries exist; their contents are not decoded.
    for (const std::string& entry : entries) {
        NSysDataFile file;
        if (!pictures.OpenEntry(entry.c_str(), &file))
            problems.push_back(std::string(kPacks) + ".res lacks " + entry);
    }
    pictures.Close();
    return problems;
}
