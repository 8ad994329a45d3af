#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "SamplePark/SampleFilms.h"
#include "SamplePark/SamplePark.h"
#include "SamplePark/SampleWaves.h"
#include "Sys/NSysLog.h"

namespace {

std::string g_log;
bool g_errorLogged = false;

// The engine's readers log what they read (the key map line by line among
// it): kept, and shown only when the park fails, where it tells why. A
// sound park leaves the standard error empty.
void KeepLine(const char* text)
{
    g_log += text;
    if (std::strstr(text, "ERROR") != nullptr)
        g_errorLogged = true;
}

int Fail(const std::vector<std::string>& problems)
{
    std::fputs(g_log.c_str(), stderr);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "make-sample-park: %s\n", problem.c_str());
    return 1;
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
    NSysAddLogListener(KeepLine);
    const std::string folder = argv[1];
    if (!SamplePark::Write(folder) || !SampleFilms::Write(folder) || !SampleWaves::Write(folder))
        return Fail({"the park could not be written into " + folder});
    std::vector<std::string> problems = SamplePark::Validate(folder);
    for (std::string& problem : SampleFilms::Validate(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleWaves::Validate(folder))
        problems.push_back(std::move(problem));
    if (!problems.empty() || g_errorLogged)
        return Fail(problems);
    std::printf("The sample park is in %s.\n", folder.c_str());
    return 0;
}
