/*
 * Plays all the interface's service roles in one object, so a single journal shows the order of
 * requests across sound, film, volume, connection and messages. Cursor and settings calls only
 * overwrite a member, and film updates only raise a count. The public members also serve as
 * inputs: a test sets filmOpens, pageOpens, playing, session and now to choose the answers.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Gfx/NGfxRect.h"
#include "Net/NetSession.h"
#include "UI/UiConnection.h"
#include "UI/UiCursor.h"
#include "UI/UiFolders.h"
#include "UI/UiMessages.h"
#include "UI/UiMovies.h"
#include "UI/UiSettings.h"
#include "UI/UiSound.h"
#include "UI/UiVolumes.h"

// The shell's side of the interface, recorded: every sound, film, cursor and
// volume request in one journal ("sample 2", "cd 50", ...), and the switches
// as they were last set.
class FakeUiShell : public UiFolders,
                    public UiSound,
                    public UiMovies,
                    public UiCursor,
                    public UiSettings,
                    public UiVolumes,
                    public UiConnection,
                    public UiMessages {
public:
    // Built from saveGames at each call, so a changed folder shows at once.
    NSysString SaveGamesDir() const override { return saveGames.c_str(); }

    void PlaySample(int32_t wave) override { Note("sample", wave); }
    void PlayStream(int32_t wave) override { Note("stream", wave); }
    void StopStream(int32_t wave) override { Note("stop stream", wave); }
    void PlayCdTrack(int32_t track) override { Note("track", track); }
    void StopAll() override { journal.push_back("stop all"); }

    bool PlayFile(const char* fileName, int32_t mode) override
    {
        // The request is journaled before the answer, so a film that fails to open still leaves
        // its line. Playing is not touched: IsPlaying changes only when the test sets it.
        journal.push_back(std::string("film ") + fileName + " " + std::to_string(mode));
        return filmOpens;
    }
    bool PlayFramed(const char* frameImage, const char* fileName, int32_t mode, const NGfxRect& rect) override
    {
        // The rectangle is written as left,top-right,bottom, so one from 10,20 to 330,260 ends the
        // line with "10,20-330,260".
        journal.push_back(std::string("framed ") + frameImage + " " + fileName + " " + std::to_string(mode) + " " +
                          std::to_string(rect.left) + "," + std::to_string(rect.top) + "-" +
                          std::to_string(rect.right) + "," + std::to_string(rect.bottom));
        return filmOpens;
    }
    bool IsPlaying() const override { return playing; }
    void Update() override { ++movieUpdates; }

    void ShowCursor(bool on) override { cursorShown = on; }
    void SetCursorImage(int32_t image) override { cursorImage = image; }

    void SetHelpHints(bool on) override { helpHints = on; }
    void SetShading(bool on) override { shading = on; }
    void SetWalking(bool on) override { walking = on; }
    void SetShadows(bool on) override { shadows = on; }
    int32_t GetAppliedEffectsVolume() const override { return appliedEffects; }
    // Kept apart from the cd and master volumes, and not journaled.
    void SetAppliedEffectsVolume(int32_t volume) override { appliedEffects = volume; }

    void SetCdVolume(int32_t volume) override { Note("cd", volume); }
    void SetMasterVolume(int32_t volume) override { Note("master", volume); }

    void SetServiceProvider(int32_t provider) override
    {
        Note("provider", provider);
        // With a session set, the choice is passed on to it as well; with none, the journal line
        // is the only effect.
        if (session)
            session->SetServiceProvider(provider);
    }
    bool OpenOnlineServicePage() override
    {
        // The number is the answer given, so "page 0" means the page did not open.
        Note("page", pageOpens ? 1 : 0);
        return pageOpens;
    }
    NetSession* Session() override { return session; }
    uint32_t StopwatchElapsed() const override { return now; }
    // The second argument is dropped, so the journal shows only the text.
    void ShowMessage(const char* text, uint32_t) override { journal.push_back(std::string("message ") + text); }

    void Note(const char* what, int32_t value) { journal.push_back(std::string(what) + " " + std::to_string(value)); }

    std::vector<std::string> journal;
    std::string saveGames = ".\\SaveGames\\";
    bool filmOpens = true;
    bool pageOpens = false;
    bool playing = false;
    bool cursorShown = true;
    bool helpHints = false;
    bool shading = true;
    bool walking = false;
    bool shadows = false;
    int32_t appliedEffects = -1;
    int32_t movieUpdates = 0;
    int32_t cursorImage = 0;
    // The network menus' session and the application stopwatch.
    NetSession* session = nullptr;
    // Stands still unless the test moves it.
    uint32_t now = 0;
};
