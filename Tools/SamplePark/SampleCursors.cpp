/*
 * Draws a small picture for each name in the cursor table, packs the encoded pictures into one
 * resource file, and can read that file back to test it. Write sends each name through Draw and
 * the image encoder into a pack entry, stopping at the first failure. Check opens the same pack
 * and loads the entries by the same names, so the name table is what ties the two together.
 */
#include "SamplePark/SampleCursors.h"

#include <array>
#include <memory>

#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxImageTE.h"
#include "SamplePark/SampleCanvas.h"
#include "SamplePark/SampleImageFiles.h"
#include "Sys/NSysDataDrive.h"
#include "Sys/NSysDataFile.h"
#include "Sys/NSysLog.h"

namespace {

// Draw floods the canvas with this colour and passes it to ToRunImage as the key, so no shape may
// be drawn in it.
constexpr uint32_t kKey = 0xFF00FF;
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kYellow = 0x00FFFF, kBlue = 0xFF8020;
constexpr uint64_t kTimeStamp = 0;
constexpr int32_t kSize = 32;

void Arrow(SampleCanvas& canvas, uint32_t fill)
{
    const std::array<SamplePoint, 7> arrow = {{{1, 1}, {1, 22}, {6, 17}, {10, 26}, {14, 24}, {10, 16}, {17, 16}}};
    canvas.FillPolygon(arrow, fill);
    canvas.Outline(arrow, kBlack);
}

// Placeholder art for entry i of the table.
NGfxImageTE* Draw(size_t index)
{
    SampleCanvas canvas(kSize, kSize);
    canvas.Fill(kKey);
    const std::string name = SampleCursors::kNames[index];
    if (name == "cursor_clueA.img") {
        canvas.FillEllipse(12, 12, 9, 9, kBlack);
        canvas.FillEllipse(12, 12, 7, 7, kWhite);
        for (int32_t d = 0; d < 3; ++d)
            canvas.Line({18 + d, 19}, {29 + d, 30}, kBlack);
    } else if (name == "cursor_snackA.img") {
        canvas.FillEllipse(16, 16, 13, 9, kBlack);
        canvas.FillEllipse(16, 16, 11, 7, 0x2080E0);
    } else if (name.starts_with("cursor_pt")) {
        // Pointers carry their digit; set B is blue.
        const bool setB = name[10] == 'B';
        // In "cursor_pt3B.img" index 9 holds '3' and index 10 holds 'B', which gives a blue arrow
        // labelled 3. A name with this prefix must keep both characters in those places.
        Arrow(canvas, setB ? kBlue : kWhite);
        const char digit[2] = {name[9], 0};
        canvas.FillRect(18, 18, 30, 30, kBlack);
        canvas.Text(21, 20, digit, kYellow);
    } else {
        Arrow(canvas, name == "cursor_hilighta.img" ? kYellow : kWhite);
    }
    return canvas.ToRunImage(kKey);
}

}  // namespace

bool SampleCursors::Write(const std::string& folder)
{
    const std::string path = folder + "/" + kPack;
    NSysDataDrive pack;
    bool written = pack.Create(path.c_str());
    for (size_t i = 0; i < kNames.size() && written; ++i) {
        const std::unique_ptr<NGfxImageTE> image(Draw(i));
        const std::vector<uint8_t> bytes = image ? SampleImageFiles::ImgBytes(*image) : std::vector<uint8_t>{};
        NSysDataFile entry;
        // Empty bytes stand for a missing image or a failed encoding; either way no entry is
        // created.
        written = !bytes.empty() && pack.CreateEntry(kNames[i], &entry, &kTimeStamp);
        if (written) {
            written = entry.Write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
            entry.Close();
        }
    }
    // Close stands first so that it runs even after a failure; with the operands swapped, a false
    // written would skip it.
    written = pack.Close() && written;
    if (!written)
        NSysLog("ERROR: Sample park: %s cannot be written.\n", path.c_str());
    return written;
}

std::vector<std::string> SampleCursors::Check(const std::string& folder)
{
    NGfxImage::RegisterClass(&NGfxImageTE::s_classRecord);
    std::vector<std::string> problems;
    NSysDataDrive pack;
    if (!pack.Open((folder + "/" + kPack).c_str(), 0))
        return {std::string(kPack) + ": does not open"};
    for (const char* name : kNames) {
        NSysDataFile entry;
        // Stays -1 when the entry does not open, so that case is reported by the same line as a
        // failed read.
        int32_t code = -1;
        if (pack.OpenEntry(name, &entry)) {
            NGfxImage* image = nullptr;
            code = NGfxImage::ReadFile(image, &entry, 2);
            // Pointers are run-length images.
            if (code == 0 && !image->IsDerivedFrom(&NGfxImageTE::s_classRecord))
                code = NGfxImage::kUnknownClass;
            delete image;
            entry.Close();
        }
        if (code != 0)
            problems.push_back(std::string(kPack) + ": " + name + " does not load (" + std::to_string(code) + ")");
    }
    pack.Close();
    return problems;
}
