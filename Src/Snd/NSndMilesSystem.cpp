#include "Snd/NSndMilesSystem.h"

#include "Plat/PlatAudio.h"
#include "Plat/PlatMainWindow.h"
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
    // A notified track's natural end reaches the application through the
    // main window's queue, whose pump serves it on the main thread.
    soundInterface->SetCdNotifier(
        [](uint32_t message, uintptr_t wParam) { PlatMainWindow::PostMessage(message, wParam, 0); });
    AddInterface(soundInterface);
    return soundInterface;
}
