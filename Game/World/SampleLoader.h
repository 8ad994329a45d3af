#pragma once

class NSysFile;
class NSysObject;

// Where the resource manager gets sound samples: the sound interface makes
// one from an open pack entry.
class SampleLoader {
public:
    // A sample with no holders yet read from file (positioned at its start),
    // or null when it cannot be made.
    virtual NSysObject* LoadSample(const char* name, NSysFile* file) = 0;

protected:
    ~SampleLoader() = default;
};
