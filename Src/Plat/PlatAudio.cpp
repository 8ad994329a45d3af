/*
 * Starts and stops SDL's audio subsystem, checking first whether it already runs.
 */
#include "Plat/PlatAudio.h"

#include <SDL.h>

bool PlatAudio::Start()
{
    return SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void PlatAudio::Stop()
{
    if (SDL_WasInit(SDL_INIT_AUDIO))
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
