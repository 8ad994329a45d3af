/*
 * Hands a channel's events to its optional callbacks and starts files by name as streams.
 */
#include "Snd/NSndChannel.h"

#include "Snd/NSndInterface.h"
#include "Sys/NSysFile.h"

void NSndChannel::OnBufferEmpty()
{
    if (m_bufferCallback)
        m_bufferCallback(this);
}

void NSndChannel::OnEnd()
{
    if (m_endCallback)
        m_endCallback(this);
}

bool NSndChannel::PlayFile(const char* name)
{
    if (!m_interface || !m_interface->IsOpen())
        return false;
    auto* file = new NSysFile;
    if (!file->Open(name, NSysFile::modeRead | NSysFile::typeBinary, nullptr)) {
        delete file;
        return false;
    }
    // With both flags true PlayStream owns the file, even when it fails.
    return PlayStream(file, true, true);
}
