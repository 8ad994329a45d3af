#include <cstdio>
#include <cstring>
#include <string>

#include "SamplePark/SampleFilms.h"
#include "SamplePark/SamplePark.h"
#include "SamplePark/SampleWaves.h"
#include "Sys/NSysLog.h"

namespace {

bool g_errorLogged = false;

// Failures of the engine's writers and readers reach the log: show them, and
// count an error line as a failure of the park.
void ToStandardError(const char* text)
{
    std::fputs(text, stderr);
    if (std::strstr(text, "ERROR") != nullptr)
        g_errorLogged = true;
}

}  // namespace

// make-sample-park OUTDIR: writes the sample park into OUTDIR and reads it
// back; the status is 0 only when every part was written and reads back sound.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-park OUTDIR\n");
        return 2;
    }
    NSysAddLogListener(ToStandardError);
    const std::string folder = argv[1];
    if (!SamplePark::Write(folder) || !SampleFilms::Write(folder) || !SampleWaves::Write(folder)) {
        std::fprintf(stderr, "make-sample-park: the park could not be written into %s\n", folder.c_str());
        return 1;
    }
    std::vector<std::string> problems = SamplePark::Validate(folder);
    for (std::string& problem : SampleFilms::Validate(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleWaves::Validate(folder))
        problems.push_back(std::move(problem));
    for (const std::string& problem : problems)
        std::fprintf(stderr, "make-sample-park: %s\n", problem.c_str());
    if (!problems.empty() || g_errorLogged)
        return 1;
    std::printf("The sample park is in %s.\n", folder.c_str());
    return 0;
}
