/*
 * Plays films one at a time into the host's back page, either directly or from a queue of groups.
 * Queue only stores a film; PlayNext starts the first one that opens. Update, called regularly,
 * notices a film's end or a key or button press, stops the film and moves on to the next. Sound is
 * paused and the cursor hidden while a film runs: Stop resumes the sound, and PlayNext shows the
 * cursor once the queue is empty.
 */
#include "Shell/MoviePlayer.h"

#include "Base/Directories.h"
#include "Base/ErrorStringTable.h"
#include "Base/GameInstance.h"
#include "Gfx/NGfxFactory.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxMovie.h"
#include "Inp/NInpDevice.h"
#include "Inp/NInpEvent.h"
#include "Shell/MovieHost.h"
#include "Shell/SoundManager.h"
#include "Sys/NSysClassInfo.h"
#include "Sys/NSysMemPools.h"
#include "UI/AppMenus.h"

namespace {

MoviePlayer* g_shared = nullptr;

constexpr uint32_t kLeftButtonDown = 0x201;
constexpr uint32_t kRightButtonDown = 0x204;
constexpr uint32_t kMiddleButtonDown = 0x207;

void PauseSound()
{
    if (SoundManager* sound = SoundManager::Get())
        sound->PauseDevice();
}

void ResumeSound()
{
    if (SoundManager* sound = SoundManager::Get())
        sound->ResumeDevice();
}

}  // namespace

// The host and menus count only on the call that makes the player; later calls ignore them. Both
// must outlive it, since it keeps using them until Destroy.
MoviePlayer& MoviePlayer::Get(MovieHost& host, AppMenus& menus)
{
    if (!g_shared)
        g_shared = new MoviePlayer(host, menus);
    return *g_shared;
}

MoviePlayer* MoviePlayer::GetShared() noexcept
{
    return g_shared;
}

void MoviePlayer::Destroy()
{
    delete g_shared;
    g_shared = nullptr;
}

MoviePlayer::MoviePlayer(MovieHost& host, AppMenus& menus) : m_host(host), m_menus(menus) {}

MoviePlayer::~MoviePlayer() = default;

int32_t MoviePlayer::Queue(const char* fileName, const NGfxRect& rect, const char* frameImage, bool newGroup)
{
    if (newGroup || m_groups.empty())
        m_groups.emplace_back();
    // Without newGroup the film joins the front group, the one played from now. With group sizes 2
    // and 1 it becomes the third film of the first group and the result is 2. The result is a
    // position among the films still waiting, as PlayNext takes each film out before starting it.
    std::vector<MovieQueueItem>& group = newGroup ? m_groups.back() : m_groups.front();
    group.push_back(MovieQueueItem{fileName, rect, frameImage ? frameImage : ""});
    return static_cast<int32_t>(group.size()) - 1;
}

void MoviePlayer::PlayNext()
{
    // Skip leaves this flag so that the rest of the front group goes with the skipped film.
    if (m_skipGroup) {
        if (!m_groups.empty())
            m_groups.pop_front();
        m_skipGroup = false;
    }
    // A film that does not open is dropped and the next one tried, so the
    // queue never stalls with the cursor off.
    while (!m_groups.empty()) {
        std::vector<MovieQueueItem>& group = m_groups.front();
        // A group stays at the front, even empty, while its last film plays. Skipping that film
        // therefore drops this empty group and not the one behind it.
        if (group.empty()) {
            m_groups.pop_front();
            continue;
        }
        // Copied, because erasing the entry would destroy the names still needed below.
        const MovieQueueItem item = group.front();
        group.erase(group.begin());
        if (!item.frameImage.IsEmpty())
            ShowFrameImage(item.frameImage);
        if (StartFile(item.fileName, kQueueOpenMode)) {
            m_movie->FitRect(item.rect, NGfxMovie::kFitTopLeft);
            return;
        }
    }
    m_host.ShowCursor(true);
}

bool MoviePlayer::StartFile(const char* fileName, int32_t mode)
{
    const NSysString path = Directories::Get().GetVideoDir() + fileName;
    // Paused before opening, so a failed open has to resume the sound. The cursor is left hidden
    // on failure, for the caller to restore.
    PauseSound();
    m_host.ShowCursor(false);
    if (!Open(path, m_host.GetBackPage(), mode)) {
        ResumeSound();
        return false;
    }
    Start();
    return true;
}

bool MoviePlayer::PlayFile(const char* fileName, int32_t mode)
{
    // Read before StartFile hides the cursor, so a failure restores it only if it was shown.
    const bool cursorShown = m_host.IsCursorShown();
    if (StartFile(fileName, mode))
        return true;
    if (cursorShown)
        m_host.ShowCursor(true);
    return false;
}

bool MoviePlayer::PlayFramed(const char* frameImage, const char* fileName, int32_t mode, const NGfxRect& rect)
{
    ShowFrameImage(frameImage);
    if (!PlayFile(fileName, mode))
        return false;
    // Placed only after the open has succeeded, as m_movie may not exist before that.
    m_movie->FitRect(rect, NGfxMovie::kFitTopLeft);
    return true;
}

bool MoviePlayer::Open(const char* path, NGfxSurface* surface, int32_t mode)
{
    if (!m_movie) {
        const NSysClassInfo* record = m_host.GetMovieClass();
        NSysObject* made = record ? record->CreateObject(NSysMemPools::kHeapPool) : nullptr;
        // The film object is made once and reused for later films. When the class makes something
        // other than a film, the cast gives null and the object is deleted here.
        m_movie.reset(dynamic_cast<NGfxMovie*>(made));
        if (!m_movie) {
            delete made;
            ErrorStringTable::Get().FatalExit(kNoMovieMessage);
            return false;
        }
    }
    return surface && m_movie->Open(path, surface, mode);
}

void MoviePlayer::Start()
{
    m_movie->Play();
    m_playing = true;
}

void MoviePlayer::Stop()
{
    // The film may already have ended by itself; the sound and the menu still need the steps
    // below.
    if (m_movie && m_movie->IsPlaying())
        m_movie->Stop();
    m_playing = false;
    ResumeSound();
    if (GameInstance::Get().GetState() == GameInstance::stateMenus)
        m_menus.InvalidateCurrent();
}

void MoviePlayer::Skip(NInpDevice& device)
{
    if (!m_groups.empty())
        m_skipGroup = true;
    Stop();
    PlayNext();
    // Flushed last, so presses already waiting on this device do not skip the film just started as
    // well.
    device.FlushEvents();
}

void MoviePlayer::Update()
{
    if (!m_movie || !m_playing)
        return;
    // m_playing is still set although the film has stopped, which means it ran to its end.
    if (!m_movie->IsPlaying()) {
        Stop();
        PlayNext();
        return;
    }
    // A key press is the keyboard's newest event going down: a character
    // key's newest is its character copy, which goes down too.
    NInpEvent event;
    if (NInpDevice* keyboard = m_host.GetKeyboard(); keyboard && keyboard->PeekEvent(&event) && event.down) {
        Skip(*keyboard);
        return;
    }
    NInpDevice* mouse = m_host.GetMouse();
    // One mouse event is read per call, and anything but a button going down, such as movement,
    // leaves the film running.
    if (mouse && mouse->GetEvent(&event) &&
        (event.message == kLeftButtonDown || event.message == kRightButtonDown || event.message == kMiddleButtonDown))
        Skip(*mouse);
}

void MoviePlayer::Draw(NGfxSurface* surface)
{
    if (m_movie)
        m_movie->Update(surface);
}

void MoviePlayer::ShowFrameImage(const char* name)
{
    NGfxFactory* factory = NGfxFactory::Get();
    NGfxImage* image = factory ? factory->LoadImage(name, nullptr) : nullptr;
    if (!image)
        return;
    // The picture is drawn, presented, then drawn again on the new back page, so both pages carry
    // it around the film. A page that cannot be locked is passed over.
    for (int32_t page = 0; page < 2; ++page) {
        if (page == 1)
            m_host.PresentFrame();
        if (m_host.LockBackPage()) {
            image->Draw(m_host.GetBackPage(), 0, 0, -1, -1, 0, 0, 0, 0);
            m_host.UnlockBackPage();
        }
    }
    factory->Release(image);
}

// Counts the waiting films, front group first; a group whose last film is playing counts 0.
std::vector<int32_t> MoviePlayer::GroupSizes() const
{
    std::vector<int32_t> sizes;
    for (const std::vector<MovieQueueItem>& group : m_groups)
        sizes.push_back(static_cast<int32_t>(group.size()));
    return sizes;
}
