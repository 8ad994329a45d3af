/*
 * Hands a message to the installed sink, or without one to an SDL box, falling back to stderr when
 * video is not started or the box fails. The lock guards only the sink variable, never a call.
 */
#include "Plat/PlatMessageBox.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include <SDL.h>

#include "Plat/PlatModalSignalExit.h"

namespace PlatMessageBox {
namespace {

std::mutex s_lock;
Sink s_sink;

void Write(std::string_view text)
{
    // Written by length, because a string_view need not end in a zero.
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void ShowOnHost(std::string_view caption, std::string_view text, Kind kind)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        // SDL takes terminated texts; they are never used as formats.
        const std::string captionText(caption);
        const std::string bodyText(text);
        const Uint32 flags = kind == Kind::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        const PlatModalSignalExit endOnSignal;
        if (SDL_ShowSimpleMessageBox(flags, captionText.c_str(), bodyText.c_str(), nullptr) == 0)
            return;
    }
    Write(caption);
    Write(": ");
    Write(text);
    Write("\n");
    std::fflush(stderr);
}

}  // namespace

void Show(std::string_view caption, std::string_view text, Kind kind)
{
    Sink sink;
    {
        std::lock_guard<std::mutex> guard(s_lock);
        // Copied so that it runs unlocked: the sink may itself call Show or Replace without
        // deadlock, and replacing it meanwhile does not destroy the running copy.
        sink = s_sink;
    }
    if (sink)
        sink(caption, text, kind);
    else
        ShowOnHost(caption, text, kind);
}

Sink Replace(Sink sink)
{
    std::lock_guard<std::mutex> guard(s_lock);
    return std::exchange(s_sink, std::move(sink));
}

}  // namespace PlatMessageBox
