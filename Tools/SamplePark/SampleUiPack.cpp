/*
 * Draws the interface pictures in code, stores them as image entries in two packs, and reads the
 * packs back to verify them. Two tables tie an entry's name to its drawing function and expected
 * size. WritePack calls the function and stores the encoded bytes, while CheckPack loads the entry
 * and compares its size with the table. A new row is therefore both written and checked without
 * further code.
 */
#include "SamplePark/SampleUiPack.h"

#include <memory>

#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxImageTE.h"
#include "Gfx/NGfxRect.h"
#include "SamplePark/SampleCanvas.h"
#include "SamplePark/SampleImageFiles.h"
#include "Sys/NSysDataDrive.h"
#include "Sys/NSysDataFile.h"
#include "Sys/NSysLog.h"

namespace {

// Passed for every entry, so the stamp does not depend on when the packs are written.
constexpr uint64_t kTimeStamp = 0;
constexpr uint32_t kBackdrop = 0x402010, kFrame = 0x2090D0, kShade = 0x104060, kWindow = 0x000000;

// A screen with a bevelled window round the rectangle films are fitted into.
// The window is dark, not see-through: a film smaller than the window leaves
// the rest of it, and the menu that lay on the page would show there.
NGfxImage* MovieFrame(const NGfxRect& window, const char* caption)
{
    SampleCanvas canvas(640, 480);
    canvas.Fill(kBackdrop);
    // The order matters: each smaller rectangle covers the middle of the one before, which leaves
    // a shade ring 4 pixels wide outside a frame ring 8 pixels wide.
    canvas.FillRect(window.left - 12, window.top - 12, window.right + 12, window.bottom + 12, kShade);
    canvas.FillRect(window.left - 8, window.top - 8, window.right + 8, window.bottom + 8, kFrame);
    canvas.FillRect(window.left, window.top, window.right, window.bottom, kWindow);
    canvas.Text(window.left, window.bottom + 20, caption, kFrame);
    return canvas.ToRunImage(SampleUiPack::kKeyColor);
}

NGfxImage* SmallMovieFrame()
{
    // The window is 320 x 280; the caption starts at y 420, below the bevel, which ends at 412.
    return MovieFrame({160, 120, 480, 400}, "Rufkin-Tam");
}

NGfxImage* LargeMovieFrame()
{
    // The window is 480 x 360 and the caption starts at y 440.
    return MovieFrame({80, 60, 560, 420}, "Rufkin-Tam");
}

// The screen shown while the program closes: the title on the backdrop.
NGfxImage* ClosingScreen()
{
    SampleCanvas canvas(640, 480);
    canvas.Fill(kBackdrop);
    canvas.FillRect(200, 200, 440, 280, kShade);
    canvas.Text(240, 232, "Rufkin-Tam", kFrame);
    return canvas.ToRunImage(SampleUiPack::kKeyColor);
}

// The load bar's screen: the title over a trough that the bar fills, and
// the bar itself, which the loading uncovers from the left.
constexpr int32_t kBarTop = 169, kBarHeight = 24;

NGfxImage* LoadBackground()
{
    SampleCanvas canvas(640, 480);
    canvas.Fill(kBackdrop);
    canvas.Text(240, 120, "Rufkin-Tam", kFrame);
    // The trough spans the full width and rows 169 to 193, the same 640 x 24 as the picture from
    // LoadBarFill, so the full bar covers it exactly.
    canvas.FillRect(0, kBarTop, 640, kBarTop + kBarHeight, kShade);
    return canvas.ToRunImage(SampleUiPack::kKeyColor);
}

NGfxImage* LoadBarFill()
{
    SampleCanvas canvas(640, kBarHeight);
    canvas.Fill(kFrame);
    return canvas.ToRunImage(SampleUiPack::kKeyColor);
}

// Stops at the first entry that fails, but still closes the pack and logs one line for the whole
// pack.
bool WritePack(const std::string& folder, const char* name, const std::vector<SampleUiPack::Entry>& entries)
{
    const std::string path = folder + "/" + name;
    NSysDataDrive pack;
    bool written = pack.Create(path.c_str());
    for (const SampleUiPack::Entry& entry : entries) {
        if (!written)
            break;
        // The drawing function hands over ownership, so the image is freed at the end of each
        // round. A null image becomes an empty byte list, which the next test counts as a failure.
        const std::unique_ptr<NGfxImage> image(entry.draw());
        const std::vector<uint8_t> bytes = image ? SampleImageFiles::ImgBytes(*image) : std::vector<uint8_t>{};
        NSysDataFile file;
        // The bytes are tested first, so that no entry is created for a picture that could not be
        // made.
        written = !bytes.empty() && pack.CreateEntry(entry.name, &file, &kTimeStamp);
        if (written) {
            written = file.Write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
            file.Close();
        }
    }
    // Close stands on the left so that it runs even after a failure; its own result counts too.
    written = pack.Close() && written;
    if (!written)
        NSysLog("ERROR: Sample park: %s cannot be written.\n", path.c_str());
    return written;
}

// Adds one line per bad entry and goes on to the next; only a pack that does not open ends the
// check early.
void CheckPack(const std::string& folder, const char* name, const std::vector<SampleUiPack::Entry>& entries,
               std::vector<std::string>& problems)
{
    NSysDataDrive pack;
    if (!pack.Open((folder + "/" + name).c_str(), 0)) {
        problems.push_back(std::string(name) + ": does not open");
        return;
    }
    for (const SampleUiPack::Entry& entry : entries) {
        NSysDataFile file;
        // Stays -1 if the entry does not open; otherwise it takes the reader's code, where 0 means
        // success.
        int32_t code = -1;
        if (pack.OpenEntry(entry.name, &file)) {
            NGfxImage* image = nullptr;
            code = NGfxImage::ReadFile(image, &file, 2);
            // The image is looked at only after a successful read. A wrong size borrows the bad
            // header code, so it is reported like a failed read.
            if (code == 0 && (image->GetWidth() != entry.width || image->GetHeight() != entry.height))
                code = NGfxImage::kBadHeader;
            delete image;
            file.Close();
        }
        if (code != 0)
            problems.push_back(std::string(name) + ": " + entry.name + " does not load (" + std::to_string(code) + ")");
    }
    pack.Close();
}

}  // namespace

const std::vector<SampleUiPack::Entry>& SampleUiPack::Entries()
{
    static const std::vector<Entry> entries = {
        {"AVIwindow_small.img", SmallMovieFrame, 640, 480},
        {"AVIwindow_large.img", LargeMovieFrame, 640, 480},
        {"ThreeSecondScreen.img", ClosingScreen, 640, 480},
    };
    return entries;
}

const std::vector<SampleUiPack::Entry>& SampleUiPack::LoadBarEntries()
{
    static const std::vector<Entry> entries = {
        {"Background.img", LoadBackground, 640, 480},
        {"Bar.img", LoadBarFill, 640, kBarHeight},
    };
    return entries;
}

bool SampleUiPack::Write(const std::string& folder)
{
    // The first result is kept and the second call stands before the &&, so the load bar's pack is
    // attempted even when the first pack fails.
    const bool screens = WritePack(folder, kPack, Entries());
    return WritePack(folder, kLoadBarPack, LoadBarEntries()) && screens;
}

std::vector<std::string> SampleUiPack::Check(const std::string& folder)
{
    // Comes before both packs are read, because ReadFile makes the image object itself from a null
    // pointer.
    NGfxImage::RegisterClass(&NGfxImageTE::s_classRecord);
    std::vector<std::string> problems;
    CheckPack(folder, kPack, Entries(), problems);
    CheckPack(folder, kLoadBarPack, LoadBarEntries(), problems);
    return problems;
}
