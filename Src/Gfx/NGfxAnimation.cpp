/*
 * Holds a layered animation in memory, edits its layers, frames and images, and moves it between
 * the binary and text forms. Each layer owns one flat buffer of frameCount records of frameSize
 * bytes, both numbers shared by all layers through the header, so a change to either must resize
 * every buffer. Records stay in their little-endian file layout and are decoded through
 * NGfxAnimFrame only where a field is needed. Read goes through header, image names and then
 * layers, since the buffers can only be sized once the header is known; ReadText instead lets the
 * frame count grow as frames turn up.
 */
#include "Gfx/NGfxAnimation.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>

#include "Gfx/NGfxAnimFrame.h"
#include "Gfx/NGfxImage.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Plat/PlatCaseFold.h"
#include "Plat/PlatLittleEndian.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysFileException.h"
#include "Sys/NSysLexer.h"
#include "Sys/NSysLog.h"

namespace {

constexpr char kMagic[4] = {'A', 'N', 'I', 'M'};
// Version 0x0100: name field, header after it, and each image name field.
constexpr size_t kName100 = 33;
// ReadCounts takes 11 of these bytes; the last 4 are read from the file and not used.
constexpr size_t kHeader100 = 15;
constexpr size_t kImageName100 = 32;
// Versions 0x0200 and 0x8200: the header after the name.
constexpr size_t kHeader200 = 23;
// The length is stored in one byte.
constexpr size_t kMaxNameLength = 255;

// A file that ends inside a record is the file's failure, not the reader's.
void ReadOrThrow(NSysFile* file, void* buffer, uint32_t size)
{
    if (file->Read(buffer, size) != size)
        NSysFileException::Throw(NSysFileException::generic, -1, file->GetFileName());
}

std::vector<uint8_t> ReadBytes(NSysFile* file, size_t size)
{
    std::vector<uint8_t> bytes(size);
    ReadOrThrow(file, bytes.data(), uint32_t(size));
    return bytes;
}

// One length byte, then that many characters with no terminator. The string is built from a C
// string, so a zero byte inside the characters ends the name early.
NSysString ReadShortName(NSysFile* file)
{
    uint8_t length = 0;
    ReadOrThrow(file, &length, 1);
    std::string chars(length, '\0');
    ReadOrThrow(file, chars.data(), length);
    return NSysString(chars.c_str());
}

void WriteShortName(PlatByteWriter& out, const NSysString& name)
{
    out.U8(uint8_t(name.GetLength()));
    out.Bytes(static_cast<const char*>(name), size_t(name.GetLength()));
}

// The text form's quoted names: the lexer reads '\' as an escape.
std::string Quote(const char* text)
{
    // For example, a"b\c becomes "a\"b\\c".
    std::string out = "\"";
    for (const char* c = text; *c; ++c) {
        if (*c == '\\' || *c == '"')
            out += '\\';
        out += *c;
    }
    return out + '"';
}

}  // namespace

NGfxAnimation::~NGfxAnimation()
{
    // A virtual call in a destructor reaches this class's Clear, not an override, so a derived
    // class has to release its own data in its own destructor.
    Clear();
}

// Leaves the name and the header alone, frame count included, so a layer added afterwards would
// still get that many records. Read and Refuse therefore call ResetHeader as well.
void NGfxAnimation::Clear()
{
    m_layers.RemoveAll();
    m_images.RemoveAll();
}

void NGfxAnimation::ResetHeader() noexcept
{
    m_header = {};
}

// For 2 layers of 3 frames at 10 bytes the result is 3 * 2 * 10 + 4 = 64. The product is formed in
// 64 bits and narrowed at the end.
void NGfxAnimation::RecomputeDataSize() noexcept
{
    m_header.dataSize = int32_t(int64_t{m_header.frameCount} * m_layers.GetSize() * m_header.frameSize + 4);
}

// Logs the problem and empties the object, then answers false so that a caller can return the
// result directly.
bool NGfxAnimation::Refuse(const char* problem)
{
    NSysLog("NGfxAnimation::Read(): %s\n", problem);
    Clear();
    ResetHeader();
    m_name.Empty();
    return false;
}

bool NGfxAnimation::Read(NSysFile* file)
{
    Clear();
    ResetHeader();
    m_name.Empty();
    try {
        const std::vector<uint8_t> start = ReadBytes(file, 6);
        PlatByteReader in(start.data(), start.size());
        char magic[4];
        in.Bytes(magic, 4);
        const uint16_t version = in.U16();
        if (std::memcmp(magic, kMagic, 4) != 0)
            return Refuse("Not an animation file.");
        if (version != kVersion100 && version != kVersion200 && version != kVersionEmbedded)
            return Refuse("Unknown version.");

        int32_t layerCount = 0;
        int32_t imageCount = 0;
        // ReadHeader has already logged and emptied the object through Refuse when it answers
        // false.
        if (!ReadHeader(file, version, layerCount, imageCount))
            return false;
        ReadImageNames(file, version, imageCount);

        // Every layer's records must be in the file before any buffer is made.
        const int64_t remaining = int64_t{file->GetLength()} - file->GetPosition();
        // The largest counts the header can give, 255 layers of 65535 frames at 256 bytes, come to
        // 4278124800, more than 32 bits with a sign can hold, hence the 64-bit product. The 4-byte
        // layer ids are not counted here; if they are what is missing, ReadOrThrow throws later.
        if (int64_t{layerCount} * m_header.frameCount * m_header.frameSize > remaining)
            return Refuse("The layers run past the end of the file.");

        // SetFrameCount returns at once when the count is unchanged, so the header's count is
        // taken back to 0 first and the call, which a derived class may override, sees a real
        // change. It must come before AddLayer, which sizes each new buffer from the count.
        const int32_t frameCount = std::exchange(m_header.frameCount, 0);
        SetFrameCount(frameCount);
        m_layers.SetCapacity(layerCount);
        for (int32_t layer = 0; layer < layerCount; ++layer) {
            uint8_t id[4];
            ReadOrThrow(file, id, 4);
            AddLayer(PlatByteReader(id, 4).U32(), -1);
            ReadLayerFrames(file, layer);
        }
        RecomputeDataSize();
        return true;
    } catch (...) {
        // Reached when the file ends early or an allocation fails. Layers, images and header are
        // emptied before the exception goes on, so the caller is not left with half the layers.
        Clear();
        ResetHeader();
        throw;
    }
}

void NGfxAnimation::ReadCounts(PlatByteReader& in, int32_t& layerCount, int32_t& imageCount) noexcept
{
    // The order of these reads is the order of the fields in the file. Layers have one byte and
    // frames and images two, which is where the limits checked in Write come from.
    m_header.rate = in.U8();
    m_header.playMode = in.U8();
    layerCount = in.U8();
    m_header.frameCount = in.U16();
    imageCount = in.U16();
    m_header.width = in.I16();
    m_header.height = in.I16();
}

bool NGfxAnimation::ReadHeader(NSysFile* file, uint16_t version, int32_t& layerCount, int32_t& imageCount)
{
    m_header.embedded = (version & 0x8000) != 0;
    if (version == kVersion100) {
        const std::vector<uint8_t> bytes = ReadBytes(file, kName100 + kHeader100);
        PlatByteReader in(bytes.data(), bytes.size());
        m_name = in.Name(kName100).c_str();
        ReadCounts(in, layerCount, imageCount);
        // This version stores no record size, so its records are the base record alone.
        m_header.frameSize = NGfxAnimFrame::kSize;
    } else {
        m_name = ReadShortName(file);
        const std::vector<uint8_t> bytes = ReadBytes(file, kHeader200);
        PlatByteReader in(bytes.data(), bytes.size());
        ReadCounts(in, layerCount, imageCount);
        m_header.frameSize = in.I32();
        // The reserved and data size fields are not used.
        if (m_header.frameSize < kMinFrameSize || m_header.frameSize > kMaxFrameSize)
            return Refuse("Frame record size outside 10..256.");
    }
    m_header.reserved = 0;
    // A single frame has nothing to loop through, so the mode in the file is overridden.
    if (m_header.frameCount == 1)
        m_header.playMode = kOnce;
    return true;
}

void NGfxAnimation::ReadImageNames(NSysFile* file, uint16_t version, int32_t imageCount)
{
    // Every version adds exactly imageCount references, as the frame records name images by their
    // index here. The embedded form stores no names, so its references get an empty one and only
    // keep the places.
    for (int32_t i = 0; i < imageCount; ++i) {
        if (version == kVersion100) {
            const std::vector<uint8_t> bytes = ReadBytes(file, 4 + kImageName100);
            PlatByteReader in(bytes.data(), bytes.size());
            in.Skip(4);
            AddImage(in.Name(kImageName100).c_str(), -1);
        } else if (version == kVersion200) {
            AddImage(ReadShortName(file), -1);
        } else {
            AddImage("", -1);
        }
    }
}

void NGfxAnimation::ReadLayerFrames(NSysFile* file, int32_t layer)
{
    // The bytes go into the records as they are. Reading one at a time through GetFrame keeps to
    // the record spacing in the header.
    for (int32_t frame = 0; frame < m_header.frameCount; ++frame)
        ReadOrThrow(file, GetFrame(layer, frame), uint32_t(m_header.frameSize));
}

void NGfxAnimation::WriteLayerFrames(NSysFile* file, int32_t layer)
{
    const std::vector<uint8_t>& frames = m_layers[layer].frames;
    // A short write throws here, while the other failed writes in Write log a line and answer
    // false, so a caller of Write has to deal with both.
    if (file->Write(frames.data(), uint32_t(frames.size())) != frames.size())
        NSysFileException::Throw(NSysFileException::diskFull, -1, file->GetFileName());
}

bool NGfxAnimation::Write(NSysFile* file, bool embedImages)
{
    auto refuse = [](const char* problem) {
        NSysLog("NGfxAnimation::Write(): %s\n", problem);
        return false;
    };
    // All limits are checked before the first byte goes out. Image names matter only when they are
    // written, which the embedded form does not do.
    if (size_t(m_name.GetLength()) > kMaxNameLength)
        return refuse("Name longer than 255 characters.");
    if (!embedImages) {
        for (const auto& ref : m_images) {
            if (size_t(ref->name.GetLength()) > kMaxNameLength)
                return refuse("Image name longer than 255 characters.");
        }
    }
    if (m_layers.GetSize() > kMaxLayers || m_header.frameCount > 0xFFFF || m_images.GetSize() > 0xFFFF)
        return refuse("More layers, frames or images than the file can hold.");

    RecomputeDataSize();
    PlatByteWriter out;
    out.Bytes(kMagic, 4);
    out.U16(embedImages ? kVersionEmbedded : kVersion200);
    WriteShortName(out, m_name);
    out.U8(m_header.rate);
    out.U8(m_header.playMode);
    out.U8(uint8_t(m_layers.GetSize()));
    out.U16(uint16_t(m_header.frameCount));
    out.U16(uint16_t(m_images.GetSize()));
    out.I16(m_header.width);
    out.I16(m_header.height);
    out.I32(m_header.frameSize);
    out.I32(m_header.reserved);
    out.I32(m_header.dataSize);
    if (!embedImages) {
        for (const auto& ref : m_images)
            WriteShortName(out, ref->name);
    }
    // From here on a failure can leave part of the animation in the file.
    if (file->Write(out.Bytes().data(), uint32_t(out.Size())) != out.Size())
        return refuse("The file cannot be written.");
    for (int32_t layer = 0; layer < m_layers.GetSize(); ++layer) {
        uint8_t id[4];
        PlatLittleEndian::StoreU32(id, m_layers[layer].id);
        if (file->Write(id, 4) != 4)
            return refuse("The file cannot be written.");
        WriteLayerFrames(file, layer);
    }
    if (embedImages) {
        for (const auto& ref : m_images) {
            // A reference with no image loaded is passed over and leaves no mark in the file.
            if (ref->GetImage() && NGfxImage::WriteFile(ref->GetImage(), file) != 0)
                return refuse("An image cannot be written.");
        }
    }
    // Set only once everything is written, so a failed Write leaves the flag as it was.
    m_header.embedded = embedImages;
    return true;
}

// Writes only the base fields of each record; the animation's name and whatever a derived class
// keeps after the first 10 bytes are left out. The frame count is not written either, as ReadText
// finds it by counting.
bool NGfxAnimation::WriteText(NSysFile* file)
{
    std::string text = "Animation\n";
    text += "  Flags " + std::to_string(m_header.playMode) + "\n";
    text += "  FPS " + std::to_string(m_header.rate) + "\n";
    if (m_header.width != 0)
        text += "  FrameSize " + std::to_string(m_header.width) + " " + std::to_string(m_header.height) + "\n";
    for (int32_t layer = 0; layer < m_layers.GetSize(); ++layer) {
        text += "  Layer " + std::to_string(int32_t(m_layers[layer].id)) + "\n";
        for (int32_t frame = 0; frame < m_header.frameCount; ++frame) {
            const NGfxAnimFrame record = NGfxAnimFrame::Load(GetFrame(layer, frame));
            // An index with no reference, such as -1, gives null and is written as "@", which
            // ReadText turns back into -1.
            const NGfxAnimationImageRef* ref = GetImageRef(record.image);
            text += "    Frame " + std::to_string(record.x) + " " + std::to_string(record.y) + " " +
                    Quote(ref ? static_cast<const char*>(ref->name) : "@") + "\n";
            if (record.flags != 0)
                text += "      Flags " + std::to_string(record.flags) + "\n";
        }
        text += "  End\n";
    }
    text += "End\n";
    return file->Write(text.data(), uint32_t(text.size())) == text.size();
}

int32_t NGfxAnimation::AddLayer(uint32_t id, int32_t position)
{
    Layer layer;
    layer.id = id;
    // The new layer gets as many records as the others have, which keeps the shared frame count
    // true for all of them.
    layer.frames.resize(size_t(LayerBytes()));
    for (int32_t frame = 0; frame < m_header.frameCount; ++frame)
        ClearRecord(layer.frames.data() + size_t(frame) * size_t(m_header.frameSize));
    if (position < 0 || position >= m_layers.GetSize())
        return m_layers.Add(std::move(layer));
    m_layers.InsertAt(position, std::move(layer));
    return position;
}

void NGfxAnimation::RemoveLayer(int32_t layer)
{
    if (layer < 0 || layer >= m_layers.GetSize())
        return;
    m_layers.RemoveAt(layer);
    if (m_layers.IsEmpty())
        m_header.frameCount = 0;
}

void NGfxAnimation::ClearRecord(uint8_t* record) noexcept
{
    // Zeroing alone would leave image index 0, the first image, so the base fields are stored over
    // it to give -1.
    std::memset(record, 0, size_t(m_header.frameSize));
    NGfxAnimFrame{}.Store(record);
}

// The pointer goes straight into the layer's buffer, so it may dangle once SetFrameCount or
// SetFrameSize resizes that buffer. Only the frame is asserted; the layer is for the caller to get
// right.
uint8_t* NGfxAnimation::GetFrame(int32_t layer, int32_t frame)
{
    assert(frame >= 0 && frame < m_header.frameCount);
    return m_layers[layer].frames.data() + size_t(frame) * size_t(m_header.frameSize);
}

void NGfxAnimation::SetFrame(int32_t layer, const uint8_t* record, int32_t frame)
{
    std::memcpy(GetFrame(layer, frame), record, size_t(m_header.frameSize));
}

void NGfxAnimation::ClearFrame(int32_t layer, int32_t frame)
{
    NGfxAnimFrame{}.Store(GetFrame(layer, frame));
}

void NGfxAnimation::RemoveFrame(int32_t layer, int32_t frame)
{
    uint8_t* record = GetFrame(layer, frame);
    // With 5 frames, removing frame 1 moves 5 - 1 - 1 = 3 records. For the last frame this is 0
    // and nothing changes.
    const size_t later = size_t(m_header.frameCount - frame - 1) * size_t(m_header.frameSize);
    std::memmove(record, record + m_header.frameSize, later);
}

void NGfxAnimation::MoveFrame(int32_t from, int32_t to, int32_t layer)
{
    const int32_t first = layer < 0 ? 0 : layer;
    const int32_t last = layer < 0 ? m_layers.GetSize() : layer + 1;
    const size_t size = size_t(m_header.frameSize);
    std::vector<uint8_t> moved(size);
    // The target index counts in the finished order. Moving 0 to 2 in A B C D: RemoveFrame gives B
    // C D D, the one record from index 2 on shifts up over the spare last copy, and A goes into
    // the gap, giving B C A D. This relies on RemoveFrame leaving the count and the buffer size as
    // they are.
    for (int32_t l = first; l < last; ++l) {
        std::memcpy(moved.data(), GetFrame(l, from), size);
        RemoveFrame(l, from);
        uint8_t* gap = GetFrame(l, to);
        std::memmove(gap + size, gap, size_t(m_header.frameCount - to - 1) * size);
        std::memcpy(gap, moved.data(), size);
    }
}

NGfxAnimationImageRef* NGfxAnimation::NewImageRef()
{
    return new NGfxAnimationImageRef;
}

int32_t NGfxAnimation::AddImage(const char* name, int32_t position)
{
    // NewImageRef hands over a raw pointer that is owned from here on. An override can supply a
    // derived reference, and replacing a position destroys the one that was there.
    std::unique_ptr<NGfxAnimationImageRef> ref(NewImageRef());
    ref->name = name;
    if (position < 0 || position >= m_images.GetSize())
        return m_images.Add(std::move(ref));
    m_images[position] = std::move(ref);
    return position;
}

void NGfxAnimation::RemoveImage(int32_t index)
{
    // An index out of range is ignored. The frame records are not touched and keep the image
    // indices they had.
    if (index >= 0 && index < m_images.GetSize())
        m_images.RemoveAt(index);
}

NGfxImage* NGfxAnimation::GetImage(int32_t index)
{
    const NGfxAnimationImageRef* ref = GetImageRef(index);
    return ref ? ref->GetImage() : nullptr;
}

void NGfxAnimation::SetFrameCount(int32_t count)
{
    if (count == m_header.frameCount || count < 0)
        return;
    const int32_t old = m_header.frameCount;
    // The new count must be in the header before the loop, as LayerBytes reads it from there. When
    // the count shrinks, the clearing loop has nothing to do.
    m_header.frameCount = count;
    for (Layer& layer : m_layers) {
        layer.frames.resize(size_t(LayerBytes()));
        for (int32_t frame = old; frame < count; ++frame)
            ClearRecord(layer.frames.data() + size_t(frame) * size_t(m_header.frameSize));
    }
}

void NGfxAnimation::SetFrameSize(int32_t size)
{
    // GetFrame multiplies by this size, so the buffers follow it at once. Their bytes keep their
    // old offsets and are not spread to the new spacing: going from 10 to 12, record 1 is then
    // looked for at byte 12 instead of 10.
    m_header.frameSize = size;
    // Every record must stay inside its layer's buffer.
    for (Layer& layer : m_layers)
        layer.frames.resize(size_t(LayerBytes()));
}

namespace {

bool IsKeyword(const NSysToken& token, const char* word)
{
    return token.GetKind() == NSysToken::kIdentifier && PlatCaseFold::Equal(token.GetString(), word);
}

int32_t NextInteger(NSysLexer& lexer)
{
    NSysToken token;
    lexer.NextToken(token);
    return token.GetInteger();
}

}  // namespace

// Nothing is cleared first: layers are appended to those already present, and existing image
// references are reused by name. A token that matches no keyword is passed over.
bool NGfxAnimation::ReadText(NSysLexer& lexer)
{
    NSysToken token;
    if (lexer.NextToken(token) == NSysToken::kEnd || !IsKeyword(token, "animation"))
        return false;
    int32_t layer = -1;
    int32_t framesRead = 0;
    while (lexer.NextToken(token) != NSysToken::kEnd) {
        if (IsKeyword(token, "end")) {
            // The same word closes a layer and the whole animation. Inside a layer it only leaves
            // the layer; outside one it finishes the read.
            if (layer < 0)
                return true;
            layer = -1;
        } else if (IsKeyword(token, "flags")) {
            const int32_t value = NextInteger(lexer);
            if (layer < 0)
                m_header.playMode = uint8_t(value);
            else if (framesRead > 0) {
                // Flags before a layer's first frame have no frame to go to.
                NGfxAnimFrame record = NGfxAnimFrame::Load(GetFrame(layer, framesRead - 1));
                record.flags = value;
                record.Store(GetFrame(layer, framesRead - 1));
            }
        } else if (IsKeyword(token, "fps")) {
            m_header.rate = uint8_t(NextInteger(lexer));
        } else if (IsKeyword(token, "framesize")) {
            m_header.width = int16_t(NextInteger(lexer));
            m_header.height = int16_t(NextInteger(lexer));
        } else if (IsKeyword(token, "layer")) {
            // Each layer gets a record for every frame so far, so the layers
            // are bounded as in the binary form: then the records grow only
            // with the lines of text, not with their square.
            if (m_layers.GetSize() >= kMaxLayers) {
                NSysLog("NGfxAnimation::ReadText(): More than %d layers.\n", kMaxLayers);
                return false;
            }
            layer = AddLayer(uint32_t(NextInteger(lexer)), -1);
            framesRead = 0;
        } else if (IsKeyword(token, "frame") && layer >= 0) {
            NGfxAnimFrame record;
            record.x = int16_t(NextInteger(lexer));
            record.y = int16_t(NextInteger(lexer));
            lexer.NextToken(token);
            const NSysString& name = token.GetString();
            if (std::strcmp(name, "@") != 0) {
                record.image = -1;
                // Frames with the same image name share one reference. The name is compared
                // exactly, unlike the keywords, and is added only when no reference has it.
                for (int32_t i = 0; i < m_images.GetSize() && record.image < 0; ++i) {
                    if (std::strcmp(m_images[i]->name, name) == 0)
                        record.image = int16_t(i);
                }
                if (record.image < 0)
                    record.image = int16_t(AddImage(name, -1));
            }
            // Growing the count gives every layer the new record, cleared. If the first layer has
            // 3 frames and the second 5, the first ends up with 2 empty ones; a layer with fewer
            // frames than the count keeps the cleared records it got from AddLayer.
            if (framesRead >= m_header.frameCount)
                SetFrameCount(framesRead + 1);
            record.Store(GetFrame(layer, framesRead));
            ++framesRead;
        }
    }
    return false;
}
