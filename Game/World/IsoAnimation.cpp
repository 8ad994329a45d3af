/*
 * Reads and writes isometric animations in a binary and a text form, and keeps one frame record
 * beside each frame of the base animation. ReadBinary lets the base read its part, parses the
 * remaining bytes with ReadFrames, then has ResolveSounds turn sound names into handles; ReadText
 * leaves that last step out. Both readers add boxes in key order through AddBox. The record list
 * must stay as long as the base's frame count, which SetFrameCount and ResetFrames see to.
 */
#include "World/IsoAnimation.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Gfx/NGfxAnimFrame.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Plat/PlatCaseFold.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLexer.h"
#include "Sys/NSysMemFile.h"
#include "Sys/NSysToken.h"
#include "World/IsoImageRef.h"
#include "World/ResourceManager.h"

namespace {

constexpr char kIsoMagic[4] = {'I', 'S', 'O', 'A'};
// Key, position and size of a box on file.
constexpr size_t kBoxBytes = 14;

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

// Sizes of 0 are stored as 1: a box always has some extent.
int32_t AtLeastOne(int32_t size)
{
    return size == 0 ? 1 : size;
}

}  // namespace

IsoAnimation::~IsoAnimation()
{
    ReleaseSounds();
}

void IsoAnimation::ReleaseSounds()
{
    for (auto& frame : m_frames)
        frame->sound.Reset();
}

void IsoAnimation::ResetFrames()
{
    // Clearing first drops every old record, so nothing of the earlier frames survives. A negative
    // count is treated as 0.
    m_frames.clear();
    m_frames.resize(size_t(std::max(NGfxAnimation::GetFrameCount(), 0)));
    for (auto& frame : m_frames)
        frame = std::make_unique<IsoAnimationFrame>();
}

void IsoAnimation::SetFrameCount(int32_t count)
{
    NGfxAnimation::SetFrameCount(count);
    const size_t size = size_t(std::max(NGfxAnimation::GetFrameCount(), 0));
    const size_t old = m_frames.size();
    m_frames.resize(size);
    // The resize leaves null pointers in the new slots, and GetIsoFrame dereferences without a
    // test, so each needs a record. Going from 3 frames to 5 fills slots 3 and 4 and keeps 0 to 2
    // as they were; shrinking destroys the records past the end.
    for (size_t i = old; i < size; ++i)
        m_frames[i] = std::make_unique<IsoAnimationFrame>();
}

IsoImageRef* IsoAnimation::GetIsoImageRef(int32_t index) const
{
    return static_cast<IsoImageRef*>(GetImageRef(index));
}

NGfxAnimationImageRef* IsoAnimation::NewImageRef()
{
    // GetIsoImageRef casts without a check, so the references the base makes have to be of this
    // type.
    return new IsoImageRef;
}

NGfxImage* IsoAnimation::GetImage(int32_t index)
{
    const IsoImageRef* ref = GetIsoImageRef(index);
    return ref ? ref->GetLoadedImage() : nullptr;
}

const IsoBox& IsoAnimation::GetBox(int32_t frame, int32_t index) const
{
    // Both lookups are range-checked: a bad frame or box index throws std::out_of_range.
    return GetIsoFrame(frame).boxes.at(size_t(index));
}

int32_t IsoAnimation::GetLayerCount(int32_t) const
{
    // The frame is ignored, as every frame has the same number of layers.
    return NGfxAnimation::GetLayerCount();
}

IsoFrames::Layer IsoAnimation::GetLayer(int32_t frame, int32_t index) const
{
    auto* self = const_cast<IsoAnimation*>(this);
    // The base takes the layer first and the frame second, the reverse of this method's
    // parameters.
    const NGfxAnimFrame record = NGfxAnimFrame::Load(self->GetFrame(index, frame));
    IsoFrames::Layer layer;
    layer.image = self->GetImage(record.image);
    layer.dx = record.x;
    layer.dy = record.y;
    layer.flags = record.flags;
    return layer;
}

void IsoAnimation::AddBox(IsoAnimationFrame& frame, const IsoBox& box, bool sorted)
{
    auto at = frame.boxes.end();
    if (sorted) {
        // Stopping only at a strictly greater key puts a box after those of equal key: adding 3 to
        // keys 1, 3, 7 places it just before 7. The unsigned comparison sorts a key of -1 last.
        at = std::find_if(frame.boxes.begin(), frame.boxes.end(),
                          [&](const IsoBox& other) { return uint32_t(other.key) > uint32_t(box.key); });
    }
    frame.boxes.insert(at, box);
}

void IsoAnimation::SetBox(IsoAnimationFrame& frame, const IsoBox& box)
{
    // Replacing in place keeps the order, since the key is the same. When several boxes share the
    // key, only the first is replaced.
    const int32_t index = FindBox(frame, box.key);
    if (index >= 0)
        frame.boxes[size_t(index)] = box;
    else
        AddBox(frame, box, true);
}

int32_t IsoAnimation::FindBox(const IsoAnimationFrame& frame, int32_t key)
{
    for (size_t i = 0; i < frame.boxes.size(); ++i) {
        if (frame.boxes[i].key == key)
            return int32_t(i);
    }
    return -1;
}

IsoAnimation::ReadResult IsoAnimation::ReadBinary(NSysFile* file)
{
    ReleaseSounds();
    const bool read = NGfxAnimation::Read(file);
    // Done even after a failed read, so that the records match whatever frame count the base now
    // has.
    ResetFrames();
    if (!read)
        return ReadResult::kFailed;

    // The section is taken to run to the end of the file, so nothing else may follow the animation
    // there.
    const int64_t remaining = int64_t{file->GetLength()} - file->GetPosition();
    std::vector<uint8_t> section(static_cast<size_t>(std::max<int64_t>(remaining, 0)));
    if (file->Read(section.data(), uint32_t(section.size())) != section.size() || !ReadFrames(section)) {
        // ReadFrames may have filled some frames before it failed; this drops them, so a bad
        // section leaves no half-read data.
        ResetFrames();
        return ReadResult::kNoIsoSection;
    }
    ResolveSounds();
    return ReadResult::kRead;
}

bool IsoAnimation::ReadFrames(const std::vector<uint8_t>& section)
{
    PlatByteReader in(section.data(), section.size());
    char magic[4];
    in.Bytes(magic, 4);
    // The stored length is passed over: the base's frame count decides how many records are read.
    in.U32();
    if (in.Failed() || std::memcmp(magic, kIsoMagic, 4) != 0)
        return false;
    for (auto& frame : m_frames) {
        frame->screenDx = in.I16();
        frame->screenDy = in.I16();
        frame->worldDx = in.I8();
        frame->worldDy = in.I8();
        frame->worldDz = in.I8();
        const uint8_t boxes = in.U8();
        // A box takes seven 16-bit values, so a count of 3 needs 42 more bytes. Checking up front
        // means the loop can't run past the section.
        if (in.Failed() || in.Remaining() < boxes * kBoxBytes)
            return false;
        for (uint8_t i = 0; i < boxes; ++i) {
            IsoBox box;
            box.key = in.U16();
            box.x = in.I16();
            box.y = in.I16();
            box.z = in.I16();
            box.sizeX = AtLeastOne(in.I16());
            box.sizeY = AtLeastOne(in.I16());
            box.sizeZ = AtLeastOne(in.I16());
            AddBox(*frame, box, true);
        }
        // The key list reads from a file: the rest of the section, in place.
        NSysMemFile rest;
        // The list's length isn't known beforehand, so it is given all that remains and its final
        // position tells how much it used. If 150 bytes remain and it uses 30, the reader skips 30
        // to reach the next frame.
        rest.Attach(const_cast<uint8_t*>(section.data() + in.Position()), uint32_t(in.Remaining()), 0);
        const bool listRead = frame->properties.ReadBinary(&rest);
        const int32_t used = rest.GetPosition();
        // The bytes belong to the section vector, so the memory file lets go of them before it is
        // destroyed. Its position is read before that.
        rest.Detach();
        if (!listRead)
            return false;
        in.Skip(size_t(used));
    }
    return true;
}

void IsoAnimation::ResolveSounds()
{
    ResourceManager* manager = ResourceManager::Get();
    if (!manager)
        return;
    for (auto& frame : m_frames) {
        const NSysKeyListEntry* entry = frame->properties.Find(IsoAnimationFrame::kSoundKey);
        if (!entry || entry->type != NSysKeyListEntry::typeString)
            continue;
        SoundHandle* sound = manager->GetSound(entry->text);
        frame->sound.Reset(sound);
        // The frame's reference now holds the sound, so the one that came with GetSound is
        // dropped.
        sound->NSysObject::Release();
    }
}

bool IsoAnimation::WriteBinary(NSysFile* file)
{
    // Checked for all frames before any output, because the count is stored in one byte.
    for (const auto& frame : m_frames) {
        if (frame->boxes.size() > size_t(kMaxBoxes))
            return false;
    }
    PlatByteWriter out;
    out.Bytes(kIsoMagic, 4);
    // A placeholder for the length, which is known only once the frames are written.
    out.U32(0);
    for (const auto& frame : m_frames) {
        out.I16(frame->screenDx);
        out.I16(frame->screenDy);
        out.I8(frame->worldDx);
        out.I8(frame->worldDy);
        out.I8(frame->worldDz);
        out.U8(uint8_t(frame->boxes.size()));
        for (const IsoBox& box : frame->boxes) {
            // Box values are stored in 16 bits, so they must fit: a key of 65537 would be stored
            // as 1.
            out.U16(uint16_t(box.key));
            out.I16(int16_t(box.x));
            out.I16(int16_t(box.y));
            out.I16(int16_t(box.z));
            out.I16(int16_t(box.sizeX));
            out.I16(int16_t(box.sizeY));
            out.I16(int16_t(box.sizeZ));
        }
        NSysMemFile list;
        if (!frame->properties.WriteBinary(&list))
            return false;
        out.Bytes(list.GetData(), list.GetFileSize());
    }
    // The length sits at offset 4, after the magic, and leaves out the 8 bytes of magic and
    // length: a section of 108 bytes stores 100.
    out.PatchU32(4, uint32_t(out.Size() - 8));
    // The file is first touched here, with the whole section already built in memory, so a key
    // list that fails to write leaves the file as it was.
    if (!NGfxAnimation::Write(file, false))
        return false;
    return file->Write(out.Bytes().data(), uint32_t(out.Size())) == out.Size();
}

bool IsoAnimation::SkipBlock(NSysLexer& lexer)
{
    NSysToken token;
    while (lexer.NextToken(token) != NSysToken::kEnd) {
        if (IsKeyword(token, "end"))
            return true;
    }
    return false;
}

bool IsoAnimation::ReadText(NSysLexer& lexer)
{
    NSysToken token;
    if (lexer.NextToken(token) == NSysToken::kEnd || !IsKeyword(token, "isoanimation"))
        return false;
    while (lexer.NextToken(token) != NSysToken::kEnd) {
        if (IsKeyword(token, "end"))
            return true;
        if (IsKeyword(token, "animation")) {
            // Put back so that the base's reader meets its own opening word.
            lexer.PushBack(token);
            // A refused block leaves the lexer inside it: its "End" would
            // read as this animation's.
            if (!NGfxAnimation::ReadText(lexer))
                return false;
            continue;
        }
        if (!IsKeyword(token, "frame"))
            continue;
        const int32_t index = NextInteger(lexer);
        // Only frames that already have a record are filled, so the frame count must be set before
        // the frame blocks come.
        if (index < 0 || index >= int32_t(m_frames.size())) {
            if (!SkipBlock(lexer))
                return false;
            continue;
        }
        IsoAnimationFrame& frame = *m_frames[size_t(index)];
        while (true) {
            // Input that ends inside a frame block fails the whole read, though the values read so
            // far stay in the frame.
            if (lexer.NextToken(token) == NSysToken::kEnd)
                return false;
            if (IsKeyword(token, "end"))
                break;
            if (IsKeyword(token, "relative2d")) {
                frame.screenDx = int16_t(NextInteger(lexer));
                frame.screenDy = int16_t(NextInteger(lexer));
            } else if (IsKeyword(token, "relativeworld")) {
                frame.worldDx = int8_t(NextInteger(lexer));
                frame.worldDy = int8_t(NextInteger(lexer));
                frame.worldDz = int8_t(NextInteger(lexer));
            } else if (IsKeyword(token, "bbox")) {
                IsoBox box;
                box.key = NextInteger(lexer);
                box.x = NextInteger(lexer);
                box.y = NextInteger(lexer);
                box.z = NextInteger(lexer);
                box.sizeX = AtLeastOne(NextInteger(lexer));
                box.sizeY = AtLeastOne(NextInteger(lexer));
                box.sizeZ = AtLeastOne(NextInteger(lexer));
                AddBox(frame, box, true);
            } else if (IsKeyword(token, "keylist")) {
                lexer.PushBack(token);
                (void)frame.properties.ReadText(lexer, nullptr);
            }
        }
    }
    return false;
}

bool IsoAnimation::WriteText(NSysFile* file)
{
    const std::string head = "IsoAnimation\n";
    if (file->Write(head.data(), uint32_t(head.size())) != head.size() || !NGfxAnimation::WriteText(file))
        return false;
    for (size_t i = 0; i < m_frames.size(); ++i) {
        const IsoAnimationFrame& frame = *m_frames[i];
        std::string text = "  Frame " + std::to_string(i) + "\n";
        // Zero offsets are left out, as a new frame record starts with zeros and reads back the
        // same.
        if (frame.screenDx != 0 || frame.screenDy != 0)
            text += "    Relative2D " + std::to_string(frame.screenDx) + " " + std::to_string(frame.screenDy) + "\n";
        if (frame.worldDx != 0 || frame.worldDy != 0 || frame.worldDz != 0) {
            text += "    RelativeWorld " + std::to_string(frame.worldDx) + " " + std::to_string(frame.worldDy) + " " +
                    std::to_string(frame.worldDz) + "\n";
        }
        for (const IsoBox& box : frame.boxes) {
            text += "    BBox " + std::to_string(box.key) + " " + std::to_string(box.x) + " " + std::to_string(box.y) +
                    " " + std::to_string(box.z) + " " + std::to_string(box.sizeX) + " " + std::to_string(box.sizeY) +
                    " " + std::to_string(box.sizeZ) + "\n";
        }
        // Written out now because the key list goes straight to the file and must come after the
        // boxes, inside the frame block.
        if (file->Write(text.data(), uint32_t(text.size())) != text.size())
            return false;
        if (frame.properties.GetCount() > 0 && !frame.properties.WriteText(file, 4, nullptr))
            return false;
        const std::string end = "  End\n";
        if (file->Write(end.data(), uint32_t(end.size())) != end.size())
            return false;
    }
    const std::string end = "End\n";
    return file->Write(end.data(), uint32_t(end.size())) == end.size();
}
