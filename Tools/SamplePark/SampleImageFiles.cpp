/*
 * Encodes images through the engine's writers and proves a folder of them readable through its
 * readers. Native images are first encoded in memory, so a pack entry and a file on disk get the
 * same bytes.
 */
#include "SamplePark/SampleImageFiles.h"

#include <filesystem>

#include "Gfx/NGfxBmp.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxImageTE.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysMemFile.h"

std::vector<uint8_t> SampleImageFiles::ImgBytes(const NGfxImage& image)
{
    // The bytes are copied out before the memory file goes out of scope.
    NSysMemFile file;
    NGfxImage::WriteFile(&image, &file);
    return {file.GetData(), file.GetData() + file.GetFileSize()};
}

bool SampleImageFiles::WriteImg(const NGfxImage& image, const std::string& path)
{
    const std::vector<uint8_t> bytes = ImgBytes(image);
    NSysFile file;
    if (!file.Open(path.c_str(), NSysFile::modeCreate | NSysFile::modeWrite | NSysFile::typeBinary, nullptr))
        return false;
    // A short write counts as failure, but the file is closed either way and what was written
    // stays on disk.
    const bool written = file.Write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
    file.CloseNoThrow();
    return written;
}

bool SampleImageFiles::WriteBmp(const NGfxImage& image, const std::string& path)
{
    // The bitmap writer reports success as 0.
    return NGfxWriteBmpFile(&image, path.c_str()) == 0;
}

std::vector<std::string> SampleImageFiles::Check(const std::string& folder)
{
    // The park's run-length art loads as the engine's own class.
    NGfxImage::RegisterClass(&NGfxImageTE::s_classRecord);
    std::vector<std::string> problems;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // The match is case-sensitive, so a file ending in ".IMG" is skipped and not reported.
        const std::string extension = entry.path().extension().string();
        const std::string path = entry.path().string();
        int32_t code = 0;
        if (extension == ".img") {
            NSysFile file;
            if (!file.Open(path.c_str(), NSysFile::modeRead | NSysFile::typeBinary, nullptr)) {
                // A file that cannot be opened is reported with code -1, beside the reader's own
                // codes.
                code = -1;
            } else {
                NGfxImage* image = nullptr;
                code = NGfxImage::ReadFile(image, &file, 2);
                // The reader hands back an image that this function owns; deleting is harmless if
                // the pointer is still null.
                delete image;
                file.CloseNoThrow();
            }
        } else if (extension == ".bmp") {
            NGfxImage image;
            code = NGfxReadBmpFile(&image, path.c_str());
        } else {
            continue;
        }
        if (code != 0)
            problems.push_back(path + ": image does not load (" + std::to_string(code) + ")");
    }
    return problems;
}
