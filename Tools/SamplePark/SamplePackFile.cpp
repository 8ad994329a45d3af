/*
 * Turns bytes in memory into resource pack files and builds the contents of two kinds of entry.
 * Packed and ObjectBytes only return byte vectors; the caller pairs them with entry names and
 * hands the list to Write, which creates the pack and adds the entries in list order.
 */
#include "SamplePark/SamplePackFile.h"

#include "Plat/PlatByteWriter.h"
#include "Plat/PlatZlib.h"
#include "Sys/NSysDataDrive.h"
#include "Sys/NSysDataFile.h"
#include "Sys/NSysKeyList.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMemFile.h"

namespace {

// Every run writes the same bytes.
constexpr uint64_t kTimeStamp = 0x01D0000000000000ull;

}  // namespace

bool SamplePackFile::Write(const std::string& path, const Entries& entries)
{
    NSysDataDrive pack;
    bool written = pack.Create(path.c_str());
    for (size_t i = 0; i < entries.size() && written; ++i) {
        NSysDataFile entry;
        written = pack.CreateEntry(entries[i].first.c_str(), &entry, &kTimeStamp);
        if (written) {
            const std::vector<uint8_t>& bytes = entries[i].second;
            // A short write counts as a failure and ends the loop, but the entry is still closed
            // first.
            written = entry.Write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
            entry.Close();
        }
    }
    // Close stands on the left of && so that it runs even after a failed entry; its own failure
    // also makes the result false.
    written = pack.Close() && written;
    if (!written)
        NSysLog("ERROR: Sample park: %s cannot be written.\n", path.c_str());
    return written;
}

std::vector<uint8_t> SamplePackFile::Packed(const std::vector<uint8_t>& image)
{
    const std::vector<uint8_t> stream = PlatZlib::Deflate(image);
    PlatByteWriter out;
    out.Bytes("PACK", 4);
    // The compressed size comes before the plain one: 1000 image bytes deflated to 300 give 300,
    // then 1000, then the 300 bytes.
    out.U32(uint32_t(stream.size()));
    out.U32(uint32_t(image.size()));
    out.Bytes(stream.data(), stream.size());
    return out.Take();
}

std::vector<uint8_t> SamplePackFile::ObjectBytes(const std::string& className, const std::string& name,
                                                 int16_t category, const std::vector<ObjectAnimation>& animations,
                                                 const std::vector<std::pair<uint16_t, int32_t>>& properties)
{
    PlatByteWriter out;
    out.Name(className, 64);
    out.Name(name, 64);
    out.I16(category);
    out.U16(uint16_t(animations.size()));
    for (const ObjectAnimation& animation : animations) {
        out.U16(animation.id);
        out.Name(animation.name, 64);
        out.I32(animation.flags);
    }
    NSysKeyList list;
    for (const auto& [key, value] : properties)
        list.SetInteger(key, value);
    NSysMemFile file;
    if (list.WriteBinary(&file))
        out.Bytes(file.GetData(), file.GetFileSize());
    return out.Take();
}
