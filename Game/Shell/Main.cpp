#include <cstdio>

#include "BuildInfo.h"

// Until the game application exists the program only names itself.
int main()
{
    std::printf("%s %s\n", BuildInfo::kTitle, BuildInfo::kVersion);
    return 0;
}
