/*
 * Forwards the requests of menus and dialogs to the shell's singletons, looking each one up again
 * per call so that no pointer outlives a teardown. Just the host and the menus are held, by
 * reference, and both must outlive this object. Starting a film goes through MoviePlayer::Get,
 * which takes those two, while IsPlaying and Update ask GetShared and accept that there is no
 * player.
 */
#include "Shell/ShellUiServices.h"

#include "Base/Directories.h"
#include "Base/RegistryReader.h"
#include "Gfx/NGfxElementImage.h"
#include "Net/NetSession.h"
#include "Shell/InfoSettings.h"
#include "Shell/MovieHost.h"
#include "Shell/MoviePlayer.h"
#include "Shell/RufkinApp.h"
#include "Shell/ShellHost.h"
#include "Shell/SoundManager.h"
#include "Snd/NSndInterface.h"

NSysString ShellUiServices::SaveGamesDir() const
{
    return Directories::Get().GetSaveGamesDir();
}

void ShellUiServices::PlaySample(int32_t wave)
{
    // The second argument is the loop flag, so the sample plays once. The channel that comes back
    // is dropped: callers stop sounds by wave or all together.
    if (SoundManager* sound = SoundManager::Get())
        sound->PlaySample(wave, false);
}

void ShellUiServices::PlayStream(int32_t wave)
{
    if (SoundManager* sound = SoundManager::Get())
        sound->PlayStream(wave, false);
}

void ShellUiServices::StopStream(int32_t wave)
{
    // The result tells whether a stream was recorded for the wave; stopping a silent one is no
    // error here.
    if (SoundManager* sound = SoundManager::Get())
        static_cast<void>(sound->StopStream(wave));
}

void ShellUiServices::StopAll()
{
    if (SoundManager* sound = SoundManager::Get())
        sound->StopAll();
}

void ShellUiServices::ShowMessage(const char* text, uint32_t milliseconds)
{
    InfoSettings::Get().ShowMessage(text, milliseconds);
}

void ShellUiServices::PlayCdTrack(int32_t track)
{
    // The result is dropped, so a caller does not learn that the track was refused.
    if (SoundManager* sound = SoundManager::Get())
        sound->PlayCdTrack(track);
}

bool ShellUiServices::PlayFile(const char* fileName, int32_t mode)
{
    return MoviePlayer::Get(m_host, m_menus).PlayFile(fileName, mode);
}

bool ShellUiServices::PlayFramed(const char* frameImage, const char* fileName, int32_t mode, const NGfxRect& rect)
{
    return MoviePlayer::Get(m_host, m_menus).PlayFramed(frameImage, fileName, mode, rect);
}

bool ShellUiServices::IsPlaying() const
{
    const MoviePlayer* player = MoviePlayer::GetShared();
    return player && player->IsPlaying();
}

void ShellUiServices::Update()
{
    if (MoviePlayer* player = MoviePlayer::GetShared())
        player->Update();
}

void ShellUiServices::ShowCursor(bool on)
{
    m_host.ShowCursor(on);
}

void ShellUiServices::SetCursorImage(int32_t image)
{
    // The cast gives null both without a current application and when it is not a RufkinApp; the
    // cursor image then stays as it is.
    if (auto* app = dynamic_cast<RufkinApp*>(NSysApplication::GetCurrent()))
        app->SetCursorImage(app->GetCursorElement(image));
}

void ShellUiServices::SetHelpHints(bool on)
{
    InfoSettings::Get().SetHelpHints(on);
}

void ShellUiServices::SetShading(bool on)
{
    InfoSettings::Get().SetShading(on);
}

void ShellUiServices::SetWalking(bool on)
{
    // The setting is stored as a number, 1 for on and 0 for off.
    InfoSettings::Get().SetWalkingOption(on ? 1 : 0);
}

void ShellUiServices::SetShadows(bool on)
{
    InfoSettings::Get().SetShadows(on);
}

int32_t ShellUiServices::GetAppliedEffectsVolume() const
{
    // The effects volume lives in the info settings, whereas the CD and master volumes below go
    // straight to the sound interface.
    return InfoSettings::Get().GetEffectsVolume();
}

void ShellUiServices::SetAppliedEffectsVolume(int32_t volume)
{
    InfoSettings::Get().SetEffectsVolume(volume);
}

void ShellUiServices::SetCdVolume(int32_t volume)
{
    // The manager can exist without a sound interface, so both pointers are checked before the
    // volume is set.
    if (SoundManager* sound = SoundManager::Get(); sound && sound->GetInterface())
        sound->GetInterface()->SetCDVolume(volume);
}

void ShellUiServices::SetMasterVolume(int32_t volume)
{
    if (SoundManager* sound = SoundManager::Get(); sound && sound->GetInterface())
        sound->GetInterface()->SetMasterVolume(volume);
}

void ShellUiServices::SetServiceProvider(int32_t provider)
{
    if (NetSession* session = NetSession::Get())
        session->SetServiceProvider(provider);
}

bool ShellUiServices::OpenOnlineServicePage()
{
    NSysString page;
    NetSession* session = NetSession::Get();
    // Without a session the registry file is not read at all; a missing value also ends here with
    // false.
    if (!session || !RegistryReader::Get().ReadValue(kOnlineServicePageValue, page))
        return false;
    return session->OpenWithShell(static_cast<const char*>(page));
}

NetSession* ShellUiServices::Session()
{
    return NetSession::Get();
}

uint32_t ShellUiServices::StopwatchElapsed() const
{
    const ShellHost* host = ShellHost::GetCurrent();
    // Without a host two readings are equal, so a wait measured with them does not advance.
    return host ? host->StopwatchElapsed() : 0;
}
