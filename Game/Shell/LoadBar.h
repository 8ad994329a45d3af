#pragma once

#include <cstdint>

class NGfxInterface;
class NGfxSurface;

// What the load bar needs of the running application.
class LoadBarHost {
public:
    // The page on screen, which the bar draws on directly between flips, and
    // the page being drawn; null without a display mode.
    virtual NGfxSurface* GetPrimaryPage() = 0;
    virtual NGfxSurface* GetBackPage() = 0;
    // Makes surfaces in the display's pixel format; null without one.
    virtual NGfxInterface* GetVideoInterface() = 0;
    virtual void ShowCursor(bool on) = 0;
    // Serves the window's messages, so that a long load keeps the window
    // alive and the pages presented.
    virtual void PumpWindowMessages() = 0;

protected:
    ~LoadBarHost() = default;
};

// The bar filled while an area loads: a background picture drawn once over
// the screen, then the bar's picture uncovered column by column at y 169.
// A missing picture leaves its part undrawn.
class LoadBar {
public:
    static constexpr const char* kBarImage = "Loadbar\\Bar.img";
    static constexpr const char* kBackgroundImage = "Loadbar\\Background.img";
    static constexpr int32_t kBarX = 0;
    static constexpr int32_t kBarY = 169;
    // Messages are served at every eighth step.
    static constexpr int32_t kPumpEvery = 8;

    explicit LoadBar(LoadBarHost& host) : m_host(host) {}
    ~LoadBar();
    LoadBar(const LoadBar&) = delete;
    LoadBar& operator=(const LoadBar&) = delete;

    void Begin();
    void Progress(int32_t done, int32_t total);
    void End();
    // Destroys the bar's surface, which its video interface frees on close:
    // an exit during a load must drop it before the display goes.
    void Release();

    // The pixels of a bar width shown after done of total steps: short of
    // the whole bar until the last step, none for an empty total.
    static int32_t FilledWidth(int32_t done, int32_t total, int32_t width) noexcept;

    bool BackgroundDrawn() const noexcept { return m_backgroundDrawn; }

private:
    void DrawBackground();
    // A surface of the image's size with the image drawn into it; null when
    // either is missing.
    NGfxSurface* LoadPicture(const char* name);

    LoadBarHost& m_host;
    NGfxSurface* m_bar = nullptr;
    int32_t m_drawnWidth = 0;
    bool m_backgroundDrawn = false;
};
