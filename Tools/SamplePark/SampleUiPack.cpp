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

constexpr uint64_t kTimeStamp = 0;
constexpr uint32_t kBackdrop = 0x402010, kFrame = 0x2090D0, kShade = 0x104060;

// A screen with a bevelled window round the rectangle films are fitted into.
NGfxImage* MovieFrame(const NGfxRect& window, const char* caption)
{
    SampleCanvas canvas(640, 480);
    canvas.Fill(kBackdrop);
    canvas.FillRect(window.left - 12, window.top - 12, window.right + 12, window.bottom + 12, kShade);
    canvas.FillRect(window.left - 8, window.top - 8, window.right + 8, window.bottom + 8, kFrame);
    canvas.FillRect(window.left, window.top, window.right, window.bottom, SampleUiPack::kKeyColor);
    canvas.Text(window.left, window.bottom + 20, caption, kFrame);
    return canvas.ToRunImage(SampleUiPack::kKeyColor);
}

NGfxImage* SmallMovieFrame()
{
    return MovieFrame({160, 120, 480, 400}, "Rufkin-Tam");
}

NGfxImage* LargeMovieFrame()
{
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

}  // namespace

const std::vector<SampleUiPack::Entry>& SampleUiPack::Entries()
{
    static const std::vector<Entry> entries = {
        {"AVIwindow_small.img", SmallMovieFrame},
        {"AVIwindow_large.img", LargeMovieFrame},
        {"ThreeSecondScreen.img", ClosingScreen},
    };
    return entries;
}

bool SampleUiPack::Write(const std::string& folder)
{
    const std::string path = folder + "/" + kPack;
    NSysDataDrive pack;
    bool written = pack.Create(path.c_str());
    for (const Entry& entry : Entries()) {
        if (!written)
            break;
        const std::unique_ptr<NGfxImage> image(entry.draw());
        const std::vector<uint8_t> bytes = image ? SampleImageFiles::ImgBytes(*image) : std::vector<uint8_t>{};
        NSysDataFile file;
        written = !bytes.empty() && pack.CreateEntry(entry.name, &file, &kTimeStamp);
        if (written) {
            written = file.Write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
            file.Close();
        }
    }
    written = pack.Close() && written;
    if (!written)
        NSysLog("ERROR: Sample park: %s cannot be written.\n", path.c_str());
    return written;
}

std::vector<std::string> SampleUiPack::Check(const std::string& folder)
{
    NGfxImage::RegisterClass(&NGfxImageTE::s_classRecord);
    std::vector<std::string> problems;
    NSysDataDrive pack;
    if (!pack.Open((folder + "/" + kPack).c_str(), 0))
        return {std::string(kPack) + ": does not open"};
    for (const Entry& entry : Entries()) {
        NSysDataFile file;
        int32_t code = -1;
        if (pack.OpenEntry(entry.name, &file)) {
            NGfxImage* image = nullptr;
            code = NGfxImage::ReadFile(image, &file, 2);
            if (code == 0 && (image->GetWidth() != 640 || image->GetHeight() != 480))
                code = NGfxImage::kBadHeader;
            delete image;
            file.Close();
        }
        if (code != 0)
            problems.push_back(std::string(kPack) + ": " + entry.name + " does not load (" + std::to_string(code) +
                               ")");
    }
    pack.Close();
    return problems;
}
