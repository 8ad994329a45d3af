/*
 * Checks that the UI's service object passes requests on to the shell's sound manager, settings,
 * cursor and movie player. It looks these up when a request comes, so the same object works before
 * sound is opened, dropping sound requests, and after.
 */
#include "Shell/ShellUiServices.h"

#include <gtest/gtest.h>

#include "Base/Directories.h"
#include "Shell/InfoSettings.h"
#include "Shell/MoviePlayer.h"
#include "Support/FakeAppMenus.h"
#include "Support/FakeMovieHost.h"
#include "Support/ShellSoundFixture.h"

namespace {

class ShellUiServicesTest : public ShellSoundFixture {
protected:
    // The movie player and the settings are shared objects that the requests may have created;
    // they are destroyed so that the next test starts with new ones.
    ~ShellUiServicesTest() override
    {
        MoviePlayer::Destroy();
        InfoSettings::Destroy();
    }

    FakeMovieHost host;
    FakeAppMenus menus;
    // Declared after host and menus because it is built from them, and members are built in order
    // of declaration.
    ShellUiServices services{host, menus};
};

TEST_F(ShellUiServicesTest, WithoutASoundManagerSoundRequestsAreDropped)
{
    services.PlaySample(2);
    services.PlayStream(206);
    services.PlayCdTrack(9);
    services.SetCdVolume(30);
    services.SetMasterVolume(30);
    EXPECT_EQ(SoundManager::Get(), nullptr);
    EXPECT_FALSE(services.IsPlaying());
}

TEST_F(ShellUiServicesTest, RequestsReachTheShellsObjectsOfTheMoment)
{
    // From here on a sound manager exists, so the volume requests have something to act on.
    Open();
    services.SetCdVolume(30);
    services.SetMasterVolume(90);
    EXPECT_EQ(sound.GetCDVolume(), 30);
    EXPECT_EQ(sound.GetMasterVolume(), 90);

    services.SetHelpHints(false);
    services.SetWalking(false);
    services.SetShadows(false);
    services.SetAppliedEffectsVolume(77);
    InfoSettings& info = InfoSettings::Get();
    EXPECT_FALSE(info.HelpHints());
    EXPECT_EQ(info.WalkingOption(), 0);
    EXPECT_FALSE(info.Shadows());
    EXPECT_EQ(info.GetEffectsVolume(), 77);
    EXPECT_EQ(services.GetAppliedEffectsVolume(), 77);

    services.ShowCursor(false);
    EXPECT_FALSE(host.cursorShown);
    EXPECT_EQ(services.SaveGamesDir(), Directories::Get().GetSaveGamesDir());
    // A film that does not exist does not play, and the player is the shared one.
    EXPECT_FALSE(services.PlayFile("missing.avi", 2));
    EXPECT_NE(MoviePlayer::GetShared(), nullptr);
    EXPECT_FALSE(services.IsPlaying());
}

}  // namespace
