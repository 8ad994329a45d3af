#pragma once

#include <string>
#include <vector>

// The park's message table, "ErrorStrings.ini": every message number that the
// program shows, in order from 0 (the n-th pair is message n, whatever its
// number says). The texts are ours; a message that takes an argument names
// it with the conversion that its caller passes.
class SampleMessages {
public:
    static const std::vector<std::string>& Texts();
    // The file's text, written through the script writer.
    static std::string FileText();
};
