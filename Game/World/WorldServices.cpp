/*
 * Holds one process-wide pointer per service, which setters swap and getters return unchecked, so
 * callers must handle null.
 */
#include "World/WorldServices.h"

#include <utility>

namespace {

// Constant initialization lets other files' static constructors install services without a later
// reset here.
constinit FrameSoundPlayer* g_frameSounds = nullptr;
constinit LightSources* g_lightSources = nullptr;

}  // namespace

FrameSoundPlayer* WorldServices::GetFrameSounds() noexcept
{
    return g_frameSounds;
}

FrameSoundPlayer* WorldServices::SetFrameSounds(FrameSoundPlayer* player) noexcept
{
    return std::exchange(g_frameSounds, player);
}

LightSources* WorldServices::GetLightSources() noexcept
{
    return g_lightSources;
}

LightSources* WorldServices::SetLightSources(LightSources* lights) noexcept
{
    // Passing the returned pointer back later restores the earlier lights.
    return std::exchange(g_lightSources, lights);
}
