/*
 * Stands between the turn phases and the world's loading. The recording's flags are read anew at
 * each call, so a test may change them between calls. With recordAreas set, no area is loaded:
 * calls are noted in order and answered from the recording. World and recording are held by
 * reference and must outlive the loader.
 */
#include "Support/RecordingLoader.h"

#include "Rules/World.h"

bool RecordingLoader::ChangeArea(int32_t area)
{
    if (!m_recording.recordAreas)
        return m_world.ChangeArea(area);
    m_recording.calls.push_back("ChangeArea " + std::to_string(area));
    return m_recording.changeAreaResult;
}

bool RecordingLoader::UnloadArea()
{
    if (!m_recording.recordAreas)
        return m_world.UnloadArea();
    // Unlike ChangeArea, unloading has no result to set and succeeds whenever it is recorded.
    m_recording.calls.push_back("UnloadArea");
    return true;
}

void RecordingLoader::SetUpArea()
{
    if (!m_recording.recordAreas)
        return m_world.SetUpArea();
    m_recording.calls.push_back("SetUpArea");
}

void RecordingLoader::SetLoadScreen(int32_t seat)
{
    if (!m_recording.recordAreas)
        return m_world.SetLoadScreen(seat);
    m_recording.calls.push_back("SetLoadScreen " + std::to_string(seat));
}

void RecordingLoader::ClearLoadScreen()
{
    if (!m_recording.recordAreas)
        return m_world.ClearLoadScreen();
    m_recording.calls.push_back("ClearLoadScreen");
}

bool RecordingLoader::MultiplayerSave()
{
    if (!m_recording.recordAreas)
        return m_world.MultiplayerSave();
    m_recording.calls.push_back("MultiplayerSave");
    // For seat 2 the stream receives 5A 02, or just 5A when the save is to fail.
    const uint8_t bytes[] = {0x5A, static_cast<uint8_t>(m_world.CurrentPlayerIndex())};
    m_world.SynchStream().Write(bytes, m_recording.multiplayerSaveResult ? sizeof bytes : 1);
    return m_recording.multiplayerSaveResult;
}

bool RecordingLoader::SynchStreamParses(const std::vector<uint8_t>& bytes)
{
    if (!m_recording.recordAreas)
        return m_world.SynchStreamParses(bytes);
    // The check leaves no entry in calls, so expected lists must not contain one.
    return m_recording.synchParsesResult;
}

bool RecordingLoader::MultiplayerLoad()
{
    if (!m_recording.recordAreas)
        return m_world.MultiplayerLoad();
    m_recording.calls.push_back("MultiplayerLoad");
    const NSysMemFile& stream = m_world.SynchStream();
    const uint8_t* data = stream.GetData();
    // Copies the stream from its start, whatever its position, and replaces the bytes of an
    // earlier load.
    m_recording.loadedSynch.assign(data, data + stream.GetFileSize());
    return m_recording.multiplayerLoadResult;
}
