#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SamplePark/SamplePackFile.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"

class IsoAnimation;

// A resource manager over packs in a folder of the test's own (the drive
// R:), with helpers that make image and animation entries.
class ResourceFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the pack file of that name in the folder.
    void WritePack(const std::string& name, const SamplePackFile::Entries& entries);
    // A raw 565 image file of width x height whose pixel (x, y) is
    // seed + x + 16 y.
    static std::vector<uint8_t> ImageBytes(int32_t width, int32_t height, uint16_t seed);
    // The ".anm" bytes of the animation.
    static std::vector<uint8_t> AnimationBytes(IsoAnimation& animation);
    // An animation of frames frames in one layer that shows image name in
    // every frame.
    static std::vector<uint8_t> OneImageAnimation(const char* image, int32_t frames);

    TempFolder m_folder;
    LogCapture m_log;
};
