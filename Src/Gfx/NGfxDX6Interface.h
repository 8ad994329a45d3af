#pragma once

#include <memory>

#include "Gfx/NGfxInterface.h"

class NGfxDX6Surface;
class NGfxDX6System;
class PlatPresenter;

// The display interface of the main window: a mode-sized primary that the
// presenter shows, and pages in system memory that each flip copies to the
// primary and presents. Full screen is the window's desktop full screen.
class NGfxDX6Interface : public NGfxInterface {
public:
    NSYS_DECLARE_CLASS(NGfxDX6Interface, NGfxInterface);

    // Failure codes of SetMode.
    static constexpr int32_t kNoMode = -1;
    static constexpr int32_t kDepthDiffers = -4;
    static constexpr int32_t kDisplayMode = -6;
    static constexpr int32_t kNoPrimary = -7;
    static constexpr int32_t kNoPage = -16;

    NGfxDX6Interface(NGfxDX6System* system, PlatMainWindow* window);
    ~NGfxDX6Interface() override;

    // Leaves full screen, then the base close.
    bool Close() override;
    int32_t SetMode(const NGfxDisplayMode& request) override;
    void Flip() override;
    NGfxSurface* CreateSurface(const NGfxSurfaceDesc& desc) override;
    bool GetMemoryInfo(NGfxMemoryInfo&) override { return false; }

    bool IsPrimaryDirty() const override;
    // Shows the primary as it stands and clears its mark.
    void PresentPrimary() override;

    // The presenter of the current mode; null without one.
    PlatPresenter* GetPresenter() const noexcept { return m_presenter.get(); }
    // Makes page creation fail from the next SetMode on.
    void FailPagesForTest(bool fail) noexcept { m_failPages = fail; }

private:
    NGfxDX6Surface* Primary() const noexcept;
    int32_t Fail(int32_t code);

    std::unique_ptr<PlatPresenter> m_presenter;
    bool m_failPages = false;
};
