#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Gfx/NGfxAnimation.h"
#include "World/IsoAnimationFrame.h"
#include "World/IsoFrames.h"

class IsoImageRef;

// An engine animation with what an object of the isometric world needs per
// frame. Stored as ".anm": the "ANIM" data without images, then the "ISOA"
// section of frame records ("ISOA", the length of what follows, the frames).
// Images are named only; the resource manager gives each a handle.
class IsoAnimation : public NGfxAnimation, public IsoFrames {
public:
    NSYS_DECLARE_CREATABLE_CLASS(IsoAnimation, NGfxAnimation);

    enum class ReadResult { kFailed, kNoIsoSection, kRead };
    static constexpr int32_t kMaxBoxes = 255;

    IsoAnimation() = default;
    ~IsoAnimation() override;

    // The base data, then the "ISOA" section. A missing, short or malformed
    // section leaves every frame empty (kNoIsoSection); a base part that
    // cannot be read gives kFailed (a file that ends early throws). Frame
    // sounds get their handles from the resource manager, when there is one.
    ReadResult ReadBinary(NSysFile* file);
    // The base data without images, then the "ISOA" section. False, writing
    // nothing, when a frame has more boxes than its count byte holds.
    [[nodiscard]] bool WriteBinary(NSysFile* file);
    // "IsoAnimation", the base's own text form after "Animation", frame
    // blocks ("Frame" n ... "End"), then "End". A frame block past the frame
    // count is skipped.
    bool ReadText(NSysLexer& lexer) override;
    bool WriteText(NSysFile* file) override;
    void SetFrameCount(int32_t count) override;
    NGfxImage* GetImage(int32_t index) override;
    NGfxAnimationImageRef* NewImageRef() override;

    // Lets go of every frame's sound.
    void ReleaseSounds();
    IsoAnimationFrame& GetIsoFrame(int32_t frame) { return *m_frames.at(size_t(frame)); }
    const IsoAnimationFrame& GetIsoFrame(int32_t frame) const { return *m_frames.at(size_t(frame)); }
    IsoImageRef* GetIsoImageRef(int32_t index) const;
    // Sorted: before the first box of a greater key (compared unsigned);
    // otherwise appended.
    static void AddBox(IsoAnimationFrame& frame, const IsoBox& box, bool sorted);
    static void SetBox(IsoAnimationFrame& frame, const IsoBox& box);
    static int32_t FindBox(const IsoAnimationFrame& frame, int32_t key);

    // The world's view.
    using NGfxAnimation::GetLayerCount;
    int32_t GetFrameCount() const override { return NGfxAnimation::GetFrameCount(); }
    uint8_t GetFramesPerSecond() const override { return GetRate(); }
    int32_t GetPlayMode() const override { return NGfxAnimation::GetPlayMode(); }
    int32_t GetFrameWidth() const override { return GetWidth(); }
    int32_t GetFrameHeight() const override { return GetHeight(); }
    int32_t GetScreenDx(int32_t frame) const override { return GetIsoFrame(frame).screenDx; }
    int32_t GetScreenDy(int32_t frame) const override { return GetIsoFrame(frame).screenDy; }
    int32_t GetBoxCount(int32_t frame) const override { return int32_t(GetIsoFrame(frame).boxes.size()); }
    const IsoBox& GetBox(int32_t frame, int32_t index) const override;
    int32_t FindBox(int32_t frame, int32_t key) const override { return FindBox(GetIsoFrame(frame), key); }
    void SetBox(int32_t frame, const IsoBox& box) override { SetBox(GetIsoFrame(frame), box); }
    FrameSound* GetSound(int32_t frame) const override { return GetIsoFrame(frame).sound.Get(); }
    int32_t GetLayerCount(int32_t frame) const override;
    IsoFrames::Layer GetLayer(int32_t frame, int32_t index) const override;

private:
    // Parses the "ISOA" section into the frames; false (frames untouched)
    // when it is not whole.
    [[nodiscard]] bool ReadFrames(const std::vector<uint8_t>& section);
    void ResolveSounds();
    // Every frame empty, as many as the frame count.
    void ResetFrames();
    // Skips to the "End" of a block.
    static bool SkipBlock(NSysLexer& lexer);

    std::vector<std::unique_ptr<IsoAnimationFrame>> m_frames;
};
