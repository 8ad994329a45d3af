#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Gfx/NGfxAnimationImageRef.h"
#include "Sys/NSysArray.h"
#include "Sys/NSysObject.h"
#include "Sys/NSysString.h"

class NGfxImage;
class NSysFile;
class NSysLexer;
class PlatByteReader;

// A layered frame animation: named image references and layers, each a row of
// fixed-size frame records (NGfxAnimFrame, then whatever a derived class adds)
// that place one image at an offset. Stored in the binary "ANIM" file or in a
// text form.
class NGfxAnimation : public NSysObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxAnimation, NSysObject);

    static constexpr uint16_t kVersion100 = 0x0100;
    static constexpr uint16_t kVersion200 = 0x0200;
    // 0x0200 with the images after the layers.
    static constexpr uint16_t kVersionEmbedded = 0x8200;
    // Record sizes a file may announce.
    static constexpr int32_t kMinFrameSize = 10;
    static constexpr int32_t kMaxFrameSize = 256;
    // The most layers the binary form holds; the text form too.
    static constexpr int32_t kMaxLayers = 255;

    enum PlayMode : uint8_t { kOnce = 0, kLoop = 1, kPingPong = 2 };

    NGfxAnimation() noexcept = default;
    ~NGfxAnimation() override;
    NGfxAnimation(const NGfxAnimation&) = delete;
    NGfxAnimation& operator=(const NGfxAnimation&) = delete;

    // Frees the layers, the image references and the frame offsets.
    virtual void Clear();
    // Starts from Clear. False, empty and with one log line, for a wrong
    // magic or version, a record size outside 10..256 or more layer data
    // than the file holds; a file that ends early throws NSysFileException.
    // The images that follow a 0x8200 file are left for the caller.
    virtual bool Read(NSysFile* file);
    // 0x0200 with the image names, or 0x8200 followed by every image present
    // as a native image file. False, writing nothing, with a log line, for a
    // name over 255 characters or counts the header cannot hold.
    virtual bool Write(NSysFile* file, bool embedImages);
    virtual void ReadLayerFrames(NSysFile* file, int32_t layer);
    virtual void WriteLayerFrames(NSysFile* file, int32_t layer);
    // False when the first token is not "Animation" or the input ends before
    // its "End"; what was read so far stays.
    virtual bool ReadText(NSysLexer& lexer);
    virtual bool WriteText(NSysFile* file);
    // At position, or appended for -1; its frames cleared. Answers the position.
    virtual int32_t AddLayer(uint32_t id, int32_t position);
    // The last layer going takes the frame count to 0.
    virtual void RemoveLayer(int32_t layer);
    // Copies one record in.
    virtual void SetFrame(int32_t layer, const uint8_t* record, int32_t frame);
    // Image -1, x, y and flags 0; the rest of a larger record stays.
    virtual void ClearFrame(int32_t layer, int32_t frame);
    // Moves the layer's later records one place down; the count stays and the
    // last record keeps its contents.
    virtual void RemoveFrame(int32_t layer, int32_t frame);
    // The record; layer and frame must be valid.
    virtual uint8_t* GetFrame(int32_t layer, int32_t frame);
    // In the layer, or in every layer for -1.
    virtual void MoveFrame(int32_t from, int32_t to, int32_t layer);
    // A new reference named name, replacing the one at position or appended
    // for -1. Answers its position.
    virtual int32_t AddImage(const char* name, int32_t position);
    virtual void RemoveImage(int32_t index);
    // Null for an index outside the references or an unresolved one: a frame
    // naming no valid image draws nothing.
    virtual NGfxImage* GetImage(int32_t index);
    // Keeps the first records; new ones are cleared.
    virtual void SetFrameCount(int32_t count);
    // The record size; layer buffers are not resized.
    virtual void SetFrameSize(int32_t size);
    virtual NGfxAnimationImageRef* NewImageRef();

    void ResetHeader() noexcept;

    const NSysString& GetName() const noexcept { return m_name; }
    void SetName(const char* name) { m_name = name; }
    bool IsEmbedded() const noexcept { return m_header.embedded; }
    uint8_t GetRate() const noexcept { return m_header.rate; }
    void SetRate(uint8_t rate) noexcept { m_header.rate = rate; }
    uint8_t GetPlayMode() const noexcept { return m_header.playMode; }
    void SetPlayMode(uint8_t mode) noexcept { m_header.playMode = mode; }
    int32_t GetWidth() const noexcept { return m_header.width; }
    int32_t GetHeight() const noexcept { return m_header.height; }
    void SetSize(int16_t width, int16_t height) noexcept
    {
        m_header.width = width;
        m_header.height = height;
    }
    int32_t GetLayerCount() const noexcept { return m_layers.GetSize(); }
    uint32_t GetLayerId(int32_t layer) const noexcept { return m_layers[layer].id; }
    int32_t GetFrameCount() const noexcept { return m_header.frameCount; }
    int32_t GetFrameSize() const noexcept { return m_header.frameSize; }
    int32_t GetDataSize() const noexcept { return m_header.dataSize; }
    int32_t GetImageCount() const noexcept { return m_images.GetSize(); }
    NGfxAnimationImageRef* GetImageRef(int32_t index) const noexcept
    {
        return index >= 0 && index < m_images.GetSize() ? m_images[index].get() : nullptr;
    }

protected:
    void RecomputeDataSize() noexcept;

private:
    struct Header {
        bool embedded = false;
        uint8_t rate = 0;
        uint8_t playMode = kOnce;
        int32_t frameCount = 0;
        int16_t width = 0;
        int16_t height = 0;
        int32_t frameSize = kMinFrameSize;
        int32_t reserved = 0;
        int32_t dataSize = 0;
    };
    struct Layer {
        uint32_t id = 0;
        std::vector<uint8_t> frames;
    };

    // Reads the rest of the header of the version; false with a log line when
    // it is refused.
    [[nodiscard]] bool ReadHeader(NSysFile* file, uint16_t version, int32_t& layerCount, int32_t& imageCount);
    // Rate to height, the fields both header versions share.
    void ReadCounts(PlatByteReader& in, int32_t& layerCount, int32_t& imageCount) noexcept;
    void ReadImageNames(NSysFile* file, uint16_t version, int32_t imageCount);
    bool Refuse(const char* problem);
    void ClearRecord(uint8_t* record) noexcept;
    int32_t LayerBytes() const noexcept { return m_header.frameCount * m_header.frameSize; }

    NSysString m_name;
    Header m_header;
    NSysArray<Layer> m_layers;
    NSysArray<std::unique_ptr<NGfxAnimationImageRef>> m_images;
};
