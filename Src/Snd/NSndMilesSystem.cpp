#include "Snd/NSndMilesSystem.h"

#include "Plat/PlatAudio.h"
#include "Snd/NSndMilesInterface.h"
#include "Sys/NSysLog.h"

NSndMilesSystem::~NSndMilesSystem()
{
    // The interfaces close their outputs before audio stops.
    DeleteInterfaces();
    if (m_initialised)
        PlatAudio::Stop();
}

bool NSndMilesSystem::Init()
{
    if (m_initialised)
        return true;
    m_name = "Miles Sound System Driver";
    // Without audio every output fails to open, which the open reports.
    if (!PlatAudio::Start())
        NSysLog("NORVO: Sound: Audio could not start.\n");
    m_initialised = true;
    return true;
}

NSysObject* NSndMilesSystem::CreateInterface(PlatMainWindow*)
{
    auto* soundInterface = new NSndMilesInterface;
    AddInterface(soundInterface);
    return soundInterface;
}
