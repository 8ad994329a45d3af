#pragma once

#include <functional>

// Ends the process. Tests replace the handler to assert an exit and its
// status instead of dying; a replaced handler may return, so callers must
// not rely on these calls never returning.
namespace PlatTerminator {

// immediate: end at once (_exit) rather than through the runtime's exit
// handlers (exit).
using Handler = std::function<void(int status, bool immediate)>;

// Orderly end: the runtime's exit handlers run.
void Exit(int status);

// End at once, for a process that can no longer run its exit handlers
// safely (a hung hand-over to the main thread).
void ExitImmediately(int status);

// Installs a handler and returns the previous one; an empty handler restores
// the default.
Handler Replace(Handler handler);

}  // namespace PlatTerminator
