#pragma once

class NSndSample;
class NSysFile;

// Where the resource manager gets sound samples: the sound interface makes
// one from an open pack entry.
class SampleLoader {
public:
    // A sample that the caller does not hold yet (the interface's own cache
    // may), read from file positioned at its start; null when it cannot be made.
    virtual NSndSample* LoadSample(const char* name, NSysFile* file) = 0;

protected:
    ~SampleLoader() = default;
};
