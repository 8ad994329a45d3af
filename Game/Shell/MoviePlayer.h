#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "Shell/MovieQueueItem.h"

class AppMenus;
class MovieHost;
class NGfxMovie;
class NGfxSurface;
class NInpDevice;

// Plays films over the back page one after another from a queue of groups:
// the logos and the intro at start-up, the opening film of a game, films in
// menus. A key or a mouse button ends the film and skips the rest of its
// group. The game's sound is paused and the software cursor hidden while a
// film plays; the cursor comes back once the queue is empty. Main thread
// only.
class MoviePlayer {
public:
    // The error message of a film object that cannot be made.
    static constexpr int32_t kNoMovieMessage = 6;
    // How PlayNext opens a film before fitting it into the item's rectangle.
    static constexpr int32_t kQueueOpenMode = 2;

    // The application's shared player, made over the host and menus given on
    // the first call.
    static MoviePlayer& Get(MovieHost& host, AppMenus& menus);
    // Null before the first Get.
    static MoviePlayer* GetShared() noexcept;
    static void Destroy();

    MoviePlayer(MovieHost& host, AppMenus& menus);
    virtual ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // Appends a film: to the first group (the one playing or next to play)
    // unless newGroup or there is none, else to a new last group. Returns
    // its index in its group.
    int32_t Queue(const char* fileName, const NGfxRect& rect, const char* frameImage, bool newGroup);
    // Starts the next queued film that opens, dropping those that do not;
    // with none left the cursor comes on.
    void PlayNext();
    // Plays a file of the video folder at once, outside the queue. When it
    // does not open, sound and cursor are put back as they were; false.
    bool PlayFile(const char* fileName, int32_t mode);
    // The picture over both pages, then PlayFile fitted top-left into rect.
    bool PlayFramed(const char* frameImage, const char* fileName, int32_t mode, const NGfxRect& rect);
    // Makes the film object on first use and opens path into surface with
    // the fit mode. No film class is a fatal exit.
    [[nodiscard]] bool Open(const char* path, NGfxSurface* surface, int32_t mode);
    void Start();
    void Stop();
    // Once per frame while playing: the next film when this one ended, or a
    // skip on a key press or a mouse button.
    void Update();
    // The film takes its current frame and draws it into the surface.
    void Draw(NGfxSurface* surface);

    bool IsPlaying() const noexcept { return m_playing; }
    // The number of films in each queued group, first to last.
    std::vector<int32_t> GroupSizes() const;
    // Null until a film was opened.
    NGfxMovie* GetMovie() const noexcept { return m_movie.get(); }

private:
    // Pauses the sound, hides the cursor and opens and starts the film; on
    // failure only the sound comes back.
    bool StartFile(const char* fileName, int32_t mode);
    // Draws the picture over both pages, so that either page shows it.
    void ShowFrameImage(const char* name);
    // Ends the film on a user's skip; the device's queued events go.
    void Skip(NInpDevice& device);

    MovieHost& m_host;
    AppMenus& m_menus;
    std::unique_ptr<NGfxMovie> m_movie;
    bool m_playing = false;
    std::deque<std::vector<MovieQueueItem>> m_groups;
    bool m_skipGroup = false;
};
