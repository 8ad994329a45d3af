/*
 * Fills the GameServices record that a World is built from, and answers the game's requests by
 * passing them on to the application and the shared managers. Make puts the frame sounds and light
 * sources in place first, because those are reached through the global WorldServices and not
 * through the record alone. The record holds references and functions bound to this object, so the
 * World has to be gone before this object is destroyed.
 */
#include "Shell/ProgramServices.h"

#include "AI/BrainFactory.h"
#include "AI/SharedRandom.h"
#include "Base/CommandLineOptions.h"
#include "Base/Directories.h"
#include "Base/GameInstance.h"
#include "Net/NetSession.h"
#include "Rules/ChaseSequence.h"
#include "Rules/ObjectDrawLayer.h"
#include "Shell/InfoSettings.h"
#include "Shell/MoviePlayer.h"
#include "Shell/RufkinApp.h"
#include "Shell/ShadeMapManager.h"
#include "Shell/SoundManager.h"
#include "Shell/WorldSound.h"
#include "UI/AppUi.h"
#include "World/ResourceManager.h"
#include "World/WorldServices.h"

// The target gets a function instead of a surface, because GetBackPage may have nothing to return
// yet when this object is made.
ProgramServices::ProgramServices(RufkinApp& app) : m_app(app), m_target([&app] { return app.GetBackPage(); }) {}

ProgramServices::~ProgramServices()
{
    Remove();
}

void ProgramServices::Install()
{
    if (!m_sound && SoundManager::Get()) {
        m_sound = std::make_unique<WorldSound>(*SoundManager::Get());
        WorldServices::SetFrameSounds(m_sound.get());
    }
    InstallLights();
}

// The sounds are unregistered only while they are still this object's own, so a replacement
// registered since then stays in place. The light sources are cleared without such a test.
void ProgramServices::Remove()
{
    RemoveLights();
    if (m_sound) {
        if (WorldServices::GetFrameSounds() == m_sound.get())
            WorldServices::SetFrameSounds(nullptr);
        m_sound.reset();
    }
}

void ProgramServices::InstallLights()
{
    WorldServices::SetLightSources(&ShadeMapManager::Get());
}

void ProgramServices::RemoveLights()
{
    WorldServices::SetLightSources(nullptr);
}

GameServices ProgramServices::Make(AppUi& ui)
{
    // A repeated call keeps the existing WorldSound and only sets the light sources again. The
    // sound manager has to exist by now: Install fills m_sound from it, and m_sound is
    // dereferenced below.
    Install();
    InfoSettings& settings = InfoSettings::Get();
    NetSession* session = NetSession::Get();
    if (!session)
        session = &NetSession::Create(settings);
    return {GameInstance::Get(),
            CommandLineOptions::Get(),
            SharedRandom::Get(),
            ui,
            settings,
            *this,
            *m_sound,
            *session,
            m_app.Stopwatch(),
            [](World& world) { return std::unique_ptr<WorldChase>(std::make_unique<ChaseSequence>(world)); },
            [this, &settings](World& world) {
                auto layer = std::make_unique<ObjectDrawLayer>(m_target, settings);
                layer->SetWorld(&world);
                return std::unique_ptr<WorldOverlay>(std::move(layer));
            },
            BrainFactory::Make,
            nullptr};
}

void ProgramServices::ShowCursor(bool show)
{
    m_app.ShowCursor(show);
}

bool ProgramServices::CursorShown() const
{
    return m_app.IsCursorShown();
}

bool ProgramServices::MoviePlaying() const
{
    const MoviePlayer* movies = MoviePlayer::GetShared();
    return movies && movies->IsPlaying();
}

void ProgramServices::SetResourceGroup(int32_t group)
{
    if (ResourceManager* resources = ResourceManager::Get())
        resources->SetCurrentGroup(group);
}

bool ProgramServices::UnloadResourceGroup(int32_t group)
{
    if (ResourceManager* resources = ResourceManager::Get())
        resources->UnloadGroup(group);
    return true;
}

void ProgramServices::PresentFrame()
{
    m_app.MenuFrame();
}

NSysString ProgramServices::LevelsFolder() const
{
    return Directories::Get().GetLevelsDir();
}

NSysString ProgramServices::SaveGamesFolder() const
{
    return Directories::Get().GetSaveGamesDir();
}
