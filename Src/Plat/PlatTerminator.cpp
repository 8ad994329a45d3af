#include "Plat/PlatTerminator.h"

#include <cstdlib>
#include <mutex>
#include <utility>

#include <unistd.h>

namespace PlatTerminator {
namespace {

std::mutex s_lock;
Handler s_handler;

void Run(int status, bool immediate)
{
    Handler handler;
    {
        // Copied under the lock, called outside it: a handler may itself
        // replace the handler, and exit handlers may call back in here.
        std::lock_guard<std::mutex> guard(s_lock);
        handler = s_handler;
    }
    if (handler) {
        handler(status, immediate);
        return;
    }
    if (immediate)
        _exit(status);
    std::exit(status);
}

}  // namespace

void Exit(int status)
{
    Run(status, false);
}

void ExitImmediately(int status)
{
    Run(status, true);
}

Handler Replace(Handler handler)
{
    std::lock_guard<std::mutex> guard(s_lock);
    return std::exchange(s_handler, std::move(handler));
}

}  // namespace PlatTerminator
