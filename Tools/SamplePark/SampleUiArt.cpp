/*
 * Draws the park's interface art in code, saves it as image and animation files, packs those
 * files, and can load the result back to test it. Write runs one writer after another and stops at
 * the first failure. Pictures are drawn on a canvas and saved through WriteCanvas; animations only
 * place pictures that they refer to by name. The packing step reads the folder back from disk, so
 * it has to come last. Check meets Write's work only through the files: it loads them by name
 * through the factory and returns the problems it found as text.
 */
#include "SamplePark/SampleUiArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <vector>

#include "Gfx/NGfxAnimFrame.h"
#include "Gfx/NGfxAnimation.h"
#include "Gfx/NGfxElementAnimation.h"
#include "Gfx/NGfxElementImageFrame.h"
#include "Gfx/NGfxFont.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxPixelFormat.h"
#include "SamplePark/SampleCanvas.h"
#include "SamplePark/SampleFonts.h"
#include "SamplePark/SampleImageFiles.h"
#include "SamplePark/SamplePackFile.h"
#include "SamplePark/SampleUiFactory.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysNoThrow.h"
#include "Sys/NSysRef.h"

namespace {

constexpr uint32_t kFace = SampleUiArt::kFace;
constexpr uint32_t kLight = SampleUiArt::kLight;
constexpr uint32_t kDark = SampleUiArt::kDark;
// Each channel is 0x20 above kFace (0x7A5C3C becomes 0x9A7C5C), so the button lights up without
// changing its hue much; a new kFace needs new values here too.
constexpr uint32_t kHover = 0x9A7C5C;
constexpr uint32_t kPressed = 0x5A3C20;
constexpr uint32_t kDisabled = 0x808080;
constexpr uint32_t kDot = 0x20C0F0;

struct PanelPiece {
    int32_t width;
    int32_t height;
};
// Interior, top-left, top, top-right, left, right, bottom-left, bottom, bottom-right.
constexpr std::array<PanelPiece, 9> kPanel = {
    {{16, 16}, {8, 8}, {16, 8}, {8, 8}, {8, 16}, {8, 16}, {8, 8}, {16, 8}, {8, 8}}};
// The dot's places round the circle, one per frame.
constexpr std::array<SamplePoint, 8> kSpinner = {
    {{12, 2}, {19, 5}, {22, 12}, {19, 19}, {12, 22}, {5, 19}, {2, 12}, {5, 5}}};

// The place on disk, with forward slashes. Names stored in animations or given to the factory
// start with "Gui\\" instead, so the two forms cannot be swapped.
std::string Path(const std::string& park, const std::string& name)
{
    return park + "/" + SampleUiArt::kFolder + "/" + name;
}

bool WriteCanvas(const SampleCanvas& canvas, const std::string& path)
{
    // A canvas that yields no image counts as a failure, just like a file that cannot be written.
    // The reference keeps the image until the writing is done.
    NSysRef<NGfxImage> image(canvas.ToImage());
    return image && SampleImageFiles::WriteImg(*image, path);
}

// A flat face with a light top-left and dark bottom-right rim on the sides
// that the piece shows.
void Bevel(SampleCanvas& canvas, uint32_t face, bool top, bool left, bool right, bool bottom)
{
    const int32_t w = canvas.Width();
    const int32_t h = canvas.Height();
    // The face has to come first, as it covers the whole canvas. The dark rims follow the light
    // ones, so where two rims cross at the top right or bottom left, the corner ends up dark.
    // Right and bottom ends are exclusive: h - 2 to h is two rows.
    canvas.Fill(face);
    if (top)
        canvas.FillRect(0, 0, w, 2, kLight);
    if (left)
        canvas.FillRect(0, 0, 2, h, kLight);
    if (bottom)
        canvas.FillRect(0, h - 2, w, h, kDark);
    if (right)
        canvas.FillRect(w - 2, 0, w, h, kDark);
}

bool WriteAnimation(NGfxAnimation& animation, const std::string& path)
{
    NSysFile file;
    if (!file.Open(path.c_str(), NSysFile::modeCreate | NSysFile::modeWrite | NSysFile::typeBinary, nullptr))
        return false;
    return NSysNoThrow([&] { return animation.Write(&file, false); });
}

// Frame i shows piece i, so kPanel, kRims and the numbers in the file names must keep one order.
// The frames are pieces rather than moments in time, hence the rate of 0.
bool WritePanel(const std::string& park)
{
    // Which rims each piece shows: top, left, right, bottom.
    constexpr std::array<std::array<bool, 4>, 9> kRims = {{{false, false, false, false},
                                                           {true, true, false, false},
                                                           {true, false, false, false},
                                                           {true, false, true, false},
                                                           {false, true, false, false},
                                                           {false, false, true, false},
                                                           {false, true, false, true},
                                                           {false, false, false, true},
                                                           {false, false, true, true}}};
    NGfxAnimation animation;
    animation.SetRate(0);
    animation.SetPlayMode(NGfxAnimation::kOnce);
    // Corner, interior and corner along each axis: 8 + 16 + 8.
    animation.SetSize(32, 32);
    animation.SetFrameCount(9);
    animation.AddLayer(0, -1);
    for (int32_t i = 0; i < 9; ++i) {
        SampleCanvas canvas(kPanel[size_t(i)].width, kPanel[size_t(i)].height);
        const auto& rims = kRims[size_t(i)];
        Bevel(canvas, kFace, rims[0], rims[1], rims[2], rims[3]);
        const std::string name = "Panel" + std::to_string(i) + ".img";
        if (!WriteCanvas(canvas, Path(park, name)))
            return false;
        const int32_t index = animation.AddImage(("Gui\\" + name).c_str(), -1);
        // Each piece sits at 0, 0 of its own frame; where it goes on the screen is up to the
        // element that draws the panel.
        NGfxAnimFrame{int16_t(index), 0, 0, 0}.Store(animation.GetFrame(0, i));
    }
    return WriteAnimation(animation, Path(park, "Panel.anm"));
}

// A 112 x 28 button face in one of its four states onto the canvas.
void DrawButton(SampleCanvas& canvas, int32_t state)
{
    // The state is an unchecked index, so it must be 0 to 3. The same number ends the button's
    // file name, which ties this order to the names.
    const uint32_t faces[4] = {kFace, kHover, kPressed, kDisabled};
    // The pressed button's rims are swapped, so it looks pushed in.
    Bevel(canvas, faces[state], true, true, true, true);
    // Painted over the rims that Bevel has just drawn, in fixed numbers, so the canvas must be 112
    // x 28. Light comes last here, which turns the two shared corners light and makes the swap
    // complete.
    if (state == 2) {
        canvas.FillRect(0, 0, 112, 2, kDark);
        canvas.FillRect(0, 0, 2, 28, kDark);
        canvas.FillRect(0, 26, 112, 28, kLight);
        canvas.FillRect(110, 0, 112, 28, kLight);
    }
}

bool WriteButtons(const std::string& park)
{
    for (int32_t state = 0; state < 4; ++state) {
        SampleCanvas canvas(112, 28);
        DrawButton(canvas, state);
        if (!WriteCanvas(canvas, Path(park, "Button" + std::to_string(state) + ".img")))
            return false;
    }
    return true;
}

// A round face in the character's colour, eyes included.
void Face(SampleCanvas& canvas, int32_t cx, int32_t cy, int32_t radius, uint32_t colour)
{
    canvas.FillEllipse(cx, cy, radius, radius, colour);
    // Eyes and mouth scale with the face. With radius 10 at 16, 14 this is 3: the eyes cover x
    // 12-13 and 18-19 on rows 11 to 13, and the mouth is row 17 from x 13 to 18.
    const int32_t eye = radius / 3;
    canvas.FillRect(cx - eye - 1, cy - eye, cx - eye + 1, cy, kDark);
    canvas.FillRect(cx + eye - 1, cy - eye, cx + eye + 1, cy, kDark);
    canvas.FillRect(cx - eye, cy + eye, cx + eye, cy + eye + 1, kDark);
}

// Each character's button with its portrait at the left, in the four
// states, and its line-up mark: a small face in the character's colour.
bool WritePortraits(const std::string& park)
{
    for (int32_t character = 0; character < 4; ++character) {
        const uint32_t colour = SampleUiArt::kCharacterColours[character];
        for (int32_t state = 0; state < 4; ++state) {
            SampleCanvas canvas(112, 28);
            DrawButton(canvas, state);
            // Radius 10 round row 14 stays between the 2-pixel rims of the 28-pixel height. The
            // face is the same in all four states; only the button under it changes.
            Face(canvas, 16, 14, 10, colour);
            if (!WriteCanvas(canvas, Path(park, SampleUiArt::PortraitButton(character, state))))
                return false;
        }
        // The face the character's own, as on its button: a face of one
        // colour for all would tell the characters apart by the name only.
        SampleCanvas mark(80, 20);
        Bevel(mark, kFace, true, true, true, true);
        // Radius 7 round row 10 leaves the 2-pixel rims of the 20-pixel height uncovered.
        Face(mark, 10, 10, 7, colour);
        if (!WriteCanvas(mark, Path(park, SampleUiArt::Mark(character))))
            return false;
    }
    return true;
}

bool WriteThumb(const std::string& park)
{
    SampleCanvas canvas(12, 20);
    // The whole canvas takes the key colour first, so what the shape leaves uncovered, such as
    // columns 0 and 11, still has it.
    canvas.Fill(SampleUiArt::kKeyColor);
    const SamplePoint shape[] = {{1, 0}, {10, 0}, {10, 13}, {6, 19}, {5, 19}, {1, 13}};
    canvas.FillPolygon(shape, kLight);
    // Drawn after the fill, which would otherwise cover the edge.
    canvas.Outline(shape, kDark);
    return WriteCanvas(canvas, Path(park, "Thumb.img"));
}

// An animation of the dot at one place per frame.
bool WriteDotAnimation(const std::string& park, const char* name, const std::vector<SamplePoint>& places, int32_t rate,
                       int32_t playMode)
{
    NGfxAnimation animation;
    animation.SetRate(rate);
    animation.SetPlayMode(playMode);
    animation.SetSize(26, 26);
    animation.SetFrameCount(int32_t(places.size()));
    animation.AddLayer(0, -1);
    // Added once: all frames share this one picture and differ only in its place.
    const int32_t index = animation.AddImage("Gui\\Dot.img", -1);
    // A place is the top-left corner of the 4 x 4 dot, not its centre, so coordinates up to 22
    // stay inside the 26 x 26 animation.
    for (size_t i = 0; i < places.size(); ++i)
        NGfxAnimFrame{int16_t(index), int16_t(places[i].x), int16_t(places[i].y), 0}.Store(
            animation.GetFrame(0, int32_t(i)));
    return WriteAnimation(animation, Path(park, name));
}

// Also writes Dot.img, which the clock and the progress animation refer to as well, so a change to
// the dot shows in all three.
bool WriteSpinner(const std::string& park)
{
    SampleCanvas dot(4, 4);
    dot.Fill(0);
    dot.FillEllipse(2, 2, 2, 2, kDot);
    if (!WriteCanvas(dot, Path(park, "Dot.img")))
        return false;
    return WriteDotAnimation(park, "Spinner.anm", {kSpinner.begin(), kSpinner.end()}, 10, NGfxAnimation::kLoop);
}

// The turn clock, a frame per second of a minute: the dot goes once round
// from the top, clockwise. The bar picks its frames itself.
bool WriteClock(const std::string& park)
{
    constexpr int32_t kSeconds = 60;
    std::vector<SamplePoint> places;
    for (int32_t second = 0; second < kSeconds; ++second) {
        const double angle = 2 * std::numbers::pi * second / kSeconds;
        // Sine for x and minus cosine for y start at the top and run clockwise, as y grows
        // downwards: second 0 gives 11, 1, second 15 gives 21, 11 and second 30 gives 11, 21. The
        // centre of 11 plus half the dot is 13, the middle of the animation.
        places.push_back(
            {int32_t(std::lround(11 + 10 * std::sin(angle))), int32_t(std::lround(11 - 10 * std::cos(angle)))});
    }
    return WriteDotAnimation(park, "Clock.anm", places, 0, NGfxAnimation::kOnce);
}

// The chase's progress, a frame per second of its twenty: the dot crosses
// from left to right as the time runs out.
bool WriteProgress(const std::string& park)
{
    // Twenty seconds have 21 marks, counting both 0 and 20. The dot's x runs from 1 to 21, which
    // leaves one pixel free on either side.
    constexpr int32_t kSteps = 21;
    std::vector<SamplePoint> places;
    for (int32_t step = 0; step < kSteps; ++step)
        places.push_back({1 + step, 11});
    return WriteDotAnimation(park, "Progress.anm", places, 0, NGfxAnimation::kOnce);
}

// The loose art packed as the game finds it: a folder-named animation only
// in the folder's ".a" pack, its pictures only in the ".res" pack.
bool WritePacks(const std::string& park)
{
    const std::filesystem::path folder = park + "/" + SampleUiArt::kFolder;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Takes whatever lies in the folder, including pictures left there by an earlier run. A folder
    // that cannot be opened gives an empty loop, and the error is tested after it.
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
        files.push_back(item.path());
    if (error)
        return false;
    // The directory's order is unspecified; sorting gives the packs the same order of entries each
    // time.
    std::sort(files.begin(), files.end());
    SamplePackFile::Entries animations;
    SamplePackFile::Entries pictures;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The iterators read the buffer directly and leave the stream's state alone, so a file
        // read to its end is still good here. One that did not open has its fail bit set and ends
        // the packing.
        if (!in.good() && !in.eof())
            return false;
        const std::string extension = file.extension().string();
        // The match is exact, and files with other extensions go into neither pack.
        if (extension == ".anm")
            animations.emplace_back(file.filename().string(), std::move(bytes));
        else if (extension == ".img")
            pictures.emplace_back(file.filename().string(), std::move(bytes));
    }
    // The packs are written beside the folder, not in it, so the next run does not list them. If
    // the first fails, the second is not attempted.
    return SamplePackFile::Write(folder.string() + ".a", animations) &&
           SamplePackFile::Write(folder.string() + ".res", pictures);
}

}  // namespace

bool SampleUiArt::Write(const std::string& park)
{
    std::error_code error;
    std::filesystem::create_directories(park + "/" + kFolder, error);
    // The error code is tested, not the call's result, which is also false when the folder already
    // exists. After a failure, the files written so far stay on disk.
    if (error || !WritePanel(park) || !WriteButtons(park) || !WritePortraits(park) || !WriteThumb(park) ||
        !WriteSpinner(park) || !WriteClock(park) || !WriteProgress(park) || !WritePacks(park)) {
        NSysLog("ERROR: Sample park: the interface art cannot be written into %s.\n", kFolder);
        return false;
    }
    return true;
}

std::vector<std::string> SampleUiArt::Check(const std::string& park)
{
    std::vector<std::string> problems;
    // Rooted at the UI folder, which is why the names below start with "Gui\\" or "Fonts\\".
    SampleUiFactory factory(park + "/UI");
    factory.SetDisplayFormat(NGfxPixelFormat::kRgb565);
    const char* pictures[] = {"Gui\\Button0.img", "Gui\\Button1.img", "Gui\\Button2.img",
                              "Gui\\Button3.img", "Gui\\Thumb.img",   "Gui\\Dot.img"};
    std::vector<std::string> names(std::begin(pictures), std::end(pictures));
    for (int32_t character = 0; character < 4; ++character) {
        names.push_back("Gui\\" + Mark(character));
        for (int32_t state = 0; state < 4; ++state)
            names.push_back("Gui\\" + PortraitButton(character, state));
    }
    // The panel's pieces are not in this list; they are tested below through the images of their
    // animation.
    for (const std::string& name : names) {
        if (NGfxImage* image = factory.LoadImage(name.c_str(), nullptr))
            factory.Release(image);
        else
            problems.push_back(std::string("the picture ") + name + " does not load");
    }
    // Write makes no fonts, so they must have been put in place separately before this runs.
    for (const SampleFonts::Font& font : SampleFonts::kFonts) {
        const std::string name = std::string("Fonts\\") + font.file;
        if (NGfxFont* loaded = factory.LoadFont(name.c_str(), nullptr))
            factory.Release(loaded);
        else
            problems.push_back("the font " + name + " does not load through the factory");
    }

    SampleCanvas page(160, 120);
    struct Shown {
        const char* name;
        // The frames the code picks from; 0 where it plays them all.
        int32_t frames;
    };
    // The 60 and 21 repeat kSeconds and kSteps of the writers and must change with them.
    const Shown animations[] = {
        {"Gui\\Panel.anm", 0}, {"Gui\\Spinner.anm", 0}, {"Gui\\Clock.anm", 60}, {"Gui\\Progress.anm", 21}};
    for (const auto& [name, frames] : animations) {
        NGfxAnimation* animation = factory.LoadAnimation(name, nullptr);
        if (!animation) {
            problems.push_back(std::string("the animation ") + name + " does not load");
            continue;
        }
        if (frames != 0 && animation->GetFrameCount() != frames)
            problems.push_back(std::string("the animation ") + name + " has " +
                               std::to_string(animation->GetFrameCount()) + " frames, not " + std::to_string(frames));
        // An animation can load while one of its pictures does not, so each image is asked for by
        // itself.
        for (int32_t i = 0; i < animation->GetImageCount(); ++i) {
            if (!animation->GetImage(i))
                problems.push_back(std::string("the animation ") + name + " misses an image");
        }
        NSysRef<NGfxElementAnimation> element(new NGfxElementAnimation);
        element->SetAnimation(animation);
        // Runs the drawing code on every frame, but the pixels are not compared.
        for (int32_t frame = 0; frame < animation->GetFrameCount(); ++frame) {
            element->SetFrame(frame);
            element->Draw(&page.Surface(), 4, 4, nullptr);
        }
        factory.Release(animation);
    }
    NGfxAnimation* panel = factory.LoadAnimation("Gui\\Panel.anm", nullptr);
    // A panel that fails to load was already reported by the loop above, so nothing is added here.
    if (panel) {
        NSysRef<NGfxElementImageFrame> frame(new NGfxElementImageFrame);
        frame->SetAnimation(panel);
        frame->SetSize(100, 50);
        // Covers x 40 to 139 and y 40 to 89. The pixels tested below are thus its outermost
        // top-left and bottom-right corners, and 90, 65 is its middle.
        frame->Draw(&page.Surface(), 40, 40, nullptr);
        // The corners and the interior are where the frame puts them.
        if (page.PixelAt(40, 40) != page.Native(kLight) || page.PixelAt(139, 89) != page.Native(kDark) ||
            page.PixelAt(90, 65) != page.Native(kFace))
            problems.push_back("the panel frame does not draw its pieces");
        factory.Release(panel);
    }
    return problems;
}

// Writing and checking both take the name from here, so the two cannot drift apart. Character 2 in
// state 1 gives Portrait2_1.img.
std::string SampleUiArt::PortraitButton(int32_t character, int32_t state)
{
    return "Portrait" + std::to_string(character) + "_" + std::to_string(state) + ".img";
}

std::string SampleUiArt::Mark(int32_t character)
{
    return "Mark" + std::to_string(character) + ".img";
}
