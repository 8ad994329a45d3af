#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Snd/NSndSample.h"
#include "Sys/NSysFile.h"
#include "World/SampleLoader.h"

// A sound interface that makes an empty sample of every entry that starts
// "RIFF" (null for any other), keeping the names and lengths it was given.
class FakeSampleLoader : public SampleLoader {
public:
    NSndSample* LoadSample(const char* name, NSysFile* file) override
    {
        char magic[4] = {};
        const bool riff = file->Read(magic, 4) == 4 && std::string(magic, 4) == "RIFF";
        loads.push_back(std::string(name) + " " + std::to_string(file->GetLength()));
        return riff ? new NSndSample({}, nullptr) : nullptr;
    }

    std::vector<std::string> loads;
};
