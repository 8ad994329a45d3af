#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Sys/NSysObject.h"
#include "Sys/NSysString.h"

class NSndInterface;
class PlatSoundImage;

// A sound file cached whole by its interface under its name, shared by
// reference count. It keeps the file's bytes and their decoded image.
class NSndSample : public NSysObject {
public:
    NSYS_DECLARE_CLASS(NSndSample, NSysObject);
    NSndSample(std::vector<uint8_t> data, std::shared_ptr<const PlatSoundImage> image);
    ~NSndSample() override;

    const NSysString& GetName() const noexcept { return m_name; }
    NSndInterface* GetOwner() const noexcept { return m_owner; }
    const std::vector<uint8_t>& GetData() const noexcept { return m_data; }
    const std::shared_ptr<const PlatSoundImage>& GetImage() const noexcept { return m_image; }

private:
    friend class NSndInterface;

    NSysString m_name;
    std::vector<uint8_t> m_data;
    std::shared_ptr<const PlatSoundImage> m_image;
    NSndInterface* m_owner = nullptr;
};
