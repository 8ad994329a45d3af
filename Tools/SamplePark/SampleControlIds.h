#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

class NSysScriptValue;

// Every control id the program looks up in each section of "Menu.ini", in
// one list: a menu or dialog added to the park adds its row here, and the
// park's check finds each id somewhere inside its section.
namespace SampleControlIds {

struct Range {
    int32_t first;
    int32_t last;
};

struct Row {
    const char* section;
    std::initializer_list<Range> ids;
};

std::span<const Row> Rows();

// One line per id missing from its section ("the section S lacks control N");
// a missing section is the section checks' to report.
std::vector<std::string> Check(const NSysScriptValue& root);

}  // namespace SampleControlIds
