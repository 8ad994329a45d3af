/*
 * Hands a document to the desktop's opener as a single argument, through a replaceable spawner.
 * Success means only that the opener started, not that it could show the document.
 */
#include "Plat/PlatShellOpen.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

PlatShellOpen::PlatShellOpen(Spawner spawner) : m_spawner(std::move(spawner)) {}

bool PlatShellOpen::Open(const std::string& document) const
{
    // An embedded NUL would cut the argument short once it is passed as a C string.
    if (document.empty() || document.find('\0') != std::string::npos)
        return false;
    // A leading dash would be read as an option of the opener.
    const std::string argument = document[0] == '-' ? "./" + document : document;
    return m_spawner({"xdg-open", argument});
}

bool PlatShellOpen::SpawnDetached(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return false;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return false;
    // Some thread must wait for the child; the pid is copied because this function returns first.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
