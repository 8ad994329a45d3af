#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Gfx/NGfxRect.h"
#include "Gfx/NGfxRegion.h"
#include "Gui/NGuiTypes.h"
#include "Sys/NSysGuiManagerSeam.h"
#include "Sys/NSysObject.h"

class NGfxSurface;
class NGuiWindow;

// The one window manager: the window tree with focus, capture and hover, the
// posted-message queue, destruction, the per-frame update and painting of
// what changed. The constructor makes it current when none is.
//
// Lifetime: no window is deleted under a walk. DestroyNow unlinks a window
// and its whole subtree at once, clears their roles, drops their queued
// messages and takes them out of the live and pending sets; the deletion
// waits until the outermost SendMessage, DispatchPosted, Update or Draw
// returns, and happens at once when none runs. Main thread only.
class NGuiManager : public NSysObject, public NSysGuiManagerSeam {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGuiManager, NSysObject);

    NGuiManager();
    ~NGuiManager() override;
    NGuiManager(const NGuiManager&) = delete;
    NGuiManager& operator=(const NGuiManager&) = delete;

    // The current manager, or null.
    static NGuiManager* Get() noexcept;

    // The seam of the application frame.
    void SetScreenRect(const PlatRect& rect) override;
    PlatRect GetScreenRect() const override;
    void AddDirty(const PlatRect& rect) override;
    bool IsFullRedraw() const override { return m_fullRedraw; }
    size_t GetPaintedRectCount() override;
    PlatRect GetPaintedRect(size_t index) override;

    void SetScreenRect(const NGfxRect& rect) noexcept { m_screen = rect; }
    void AddDirty(const NGfxRect& rect);
    void SetDesktop(NGuiWindow* window);
    NGuiWindow* GetDesktop() const noexcept { return m_top; }
    NGuiWindow* GetRootWindow() const noexcept { return m_root; }
    bool RegisterWindow(NGuiWindow* window);
    bool IsWindow(const NGuiWindow* window) const;

    NGuiWindow* SetFocus(NGuiWindow* window);
    NGuiWindow* GetFocus() const noexcept { return m_focus; }
    NGuiWindow* SetHover(NGuiWindow* window);
    NGuiWindow* GetHover() const noexcept { return m_hover; }
    NGuiWindow* SetCapture(NGuiWindow* window);
    NGuiWindow* ReleaseCapture() noexcept;
    NGuiWindow* GetCapture() const noexcept { return m_capture; }

    void EnableWindow(NGuiWindow* window, bool enable);
    bool ShowWindow(NGuiWindow* window, int32_t show);
    bool SetWindowPos(NGuiWindow* window, NGuiInsertAfter insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy,
                      uint32_t flags);
    bool MoveWindow(NGuiWindow* window, int32_t x, int32_t y, int32_t cx, int32_t cy);
    bool BringToTop(NGuiWindow* window);
    NGuiWindow* GetChildById(NGuiWindow* parent, int32_t id) const;
    NGuiWindow* WindowFromPoint(int32_t x, int32_t y, bool includeDisabled);

    intptr_t SendMessage(NGuiWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    // Queued for DispatchPosted; the queue grows as needed, so never false.
    bool PostMessage(NGuiWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    void DispatchPosted();
    // Null drops the whole queue.
    void RemovePosted(NGuiWindow* window);

    void ScheduleDestroy(NGuiWindow* window);
    bool DestroyNow(NGuiWindow* window);

    virtual bool FocusNextTabStop();
    virtual bool FocusPrevTabStop();
    virtual void Update();
    virtual void Draw(NGfxSurface* surface);
    NGfxRegion& GetPaintedRegion() noexcept { return m_painted; }

    // Set by window invalidation.
    void SetFullRedraw() noexcept { m_fullRedraw = true; }
    void SetDrawListStale() noexcept { m_drawListStale = true; }

private:
    struct Posted {
        NGuiWindow* window = nullptr;
        uint32_t message = 0;
        uintptr_t wParam = 0;
        intptr_t lParam = 0;
        Posted* next = nullptr;
    };
    // Keeps a manager call counted while it runs; the last one out deletes
    // what DestroyNow unlinked meanwhile.
    class CallScope {
    public:
        explicit CallScope(NGuiManager& manager) noexcept : m_manager(manager) { ++m_manager.m_callDepth; }
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        NGuiManager& m_manager;
    };

    intptr_t Route(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void BuildDrawList();
    void UpdateTree(NGuiWindow* window);
    void EnableTree(NGuiWindow* window, bool enable, bool self);
    void ClearRolesIn(NGuiWindow* window);
    void Link(NGuiWindow* window, NGuiWindow* after);
    void Unlink(NGuiWindow* window);
    // Unlinks and forgets window and its subtree (children first), and the
    // windows it owns; the deletion waits for the outermost call.
    void Tear(NGuiWindow* window);
    void Forget(NGuiWindow* window);
    void DeleteDeferred();
    Posted* NewRecord();
    void FreeRecord(Posted* record) noexcept;

    // Painting.
    void PaintWindow(NGfxSurface* surface, NGuiWindow* window, const NGfxRegion& area);
    void PaintTransparent(NGfxSurface* surface, const std::vector<NGuiWindow*>& list, size_t index,
                          const NGfxRegion& area);
    bool TabStop(const NGuiWindow* window) const noexcept;

    Posted* m_queueHead = nullptr;
    Posted* m_queueTail = nullptr;
    Posted* m_freeRecords = nullptr;
    std::vector<std::unique_ptr<Posted[]>> m_recordBlocks;
    NGfxRect m_screen;
    NGuiWindow* m_top = nullptr;
    NGuiWindow* m_focus = nullptr;
    NGuiWindow* m_capture = nullptr;
    NGuiWindow* m_hover = nullptr;
    NGfxRegion m_dirty;
    NGfxRegion m_remaining;
    NGfxRegion m_painted;
    NGfxRegion m_repaint;
    bool m_fullRedraw = true;
    bool m_drawListStale = true;
    // The visible windows, front-most first, the top window last.
    std::vector<NGuiWindow*> m_drawList;
    NGuiWindow* m_root = nullptr;
    std::unordered_set<const NGuiWindow*> m_live;
    std::unordered_set<const NGuiWindow*> m_pending;
    NGuiWindow* m_pendingHead = nullptr;
    std::vector<NGuiWindow*> m_doomed;
    int32_t m_callDepth = 0;
};
