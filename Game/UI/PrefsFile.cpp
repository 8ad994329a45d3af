/*
 * Converts a PrefsRecord to and from its fixed byte image and moves that image to and from disk.
 * Load lays the file over the image of the caller's record and decodes the result, while Save
 * replaces the file with a fresh image. Encode writes values as they are; Decode is where switches
 * and volumes are brought into range, and both must keep the same field order.
 */
#include "UI/PrefsFile.h"

#include <algorithm>

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Plat/PlatHostFile.h"
#include "Sys/NSysLog.h"
#include "UI/FilePrefix.h"

namespace {

uint8_t Switch(uint8_t value)
{
    return value != 0 ? 1 : 0;
}

int32_t Volume(int32_t value)
{
    // A stored 200 becomes 127 and a stored -5 becomes 0.
    return std::clamp(value, PrefsFile::kMinVolume, PrefsFile::kMaxVolume);
}

}  // namespace

PrefsFile::Bytes PrefsFile::Encode(const PrefsRecord& record)
{
    PlatByteWriter writer;
    writer.U8(record.helpHints);
    writer.U8(record.shading);
    writer.U8(record.walking);
    writer.U8(record.shadows);
    writer.I32(record.musicVolume);
    writer.I32(record.effectsVolume);
    // Four switch bytes and two four-byte volumes fill the array exactly; another field needs a
    // larger kSize, or the copy runs past the end.
    Bytes bytes{};
    std::copy(writer.Bytes().begin(), writer.Bytes().end(), bytes.begin());
    return bytes;
}

PrefsRecord PrefsFile::Decode(const Bytes& bytes)
{
    PlatByteReader reader(bytes);
    PrefsRecord record;
    record.helpHints = Switch(reader.U8());
    record.shading = Switch(reader.U8());
    record.walking = Switch(reader.U8());
    record.shadows = Switch(reader.U8());
    record.musicVolume = Volume(reader.I32());
    record.effectsVolume = Volume(reader.I32());
    return record;
}

void PrefsFile::Load(PrefsRecord& record, const char* name)
{
    // A short file overlays only the bytes it has.
    Bytes bytes = Encode(record);
    if (ReadFilePrefix(name, bytes) > 0)
        record = Decode(bytes);
}

bool PrefsFile::Save(const PrefsRecord& record, const char* name)
{
    const Bytes bytes = Encode(record);
    // Zero means success; any other value is the error that gets logged.
    if (const int error = PlatHostFile::Replace(name, bytes.data(), bytes.size())) {
        NSysLog("ERROR: Couldn't save the preferences %s (error %d).\n", name, error);
        return false;
    }
    return true;
}
