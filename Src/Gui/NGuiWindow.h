#pragma once

#include <cstdint>

#include "Gfx/NGfxRect.h"
#include "Gfx/NGfxRegion.h"
#include "Gui/NGuiTypes.h"
#include "Sys/NSysObject.h"

class NGfxElement;
class NGfxSurface;
class NGuiManager;
class NSysScriptValue;

// The base of every GUI object. Its rectangle lies in the parent's client
// coordinates and holds the client rectangle; what lies between is the frame.
// Messages arrive by their window-message numbers at WindowProc, which unpacks
// them into the handlers below. Windows are made here and destroyed only
// through the manager, which also owns every link below. Main thread only.
class NGuiWindow : public NSysObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGuiWindow, NSysObject);

    NGuiWindow();
    ~NGuiWindow() override;
    NGuiWindow(const NGuiWindow&) = delete;
    NGuiWindow& operator=(const NGuiWindow&) = delete;

    // Template attributes; derived classes call this first.
    virtual bool Import(const NSysScriptValue& table);
    virtual bool Destroy();
    // Grows a client-sized rectangle by twice element 0's interior margin.
    virtual void CalcWindowRect(NGfxRect& rect, int32_t flag);
    virtual void GetBorderSize(NGfxRect& out);
    virtual void AutoSize();
    virtual void PreDraw(NGfxSurface*) {}
    // Client painting.
    virtual void Draw(NGfxSurface* surface);
    virtual void PostDraw(NGfxSurface*) {}
    virtual intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnNotify(uintptr_t, NGuiNotifyHeader*, intptr_t*) { return 0; }
    virtual void Update();
    virtual void SetAlignmentX(int32_t value) { m_alignX = value; }
    virtual void SetAlignmentY(int32_t value) { m_alignY = value; }
    virtual bool HitTest(int32_t x, int32_t y);
    virtual void OnMouseLeave(NGuiWindow*) {}
    virtual void OnMouseEnter(NGuiWindow*) {}
    virtual void OnWindowPosChanging(NGuiWindowPos*) {}
    virtual void OnWindowPosChanged(NGuiWindowPos* position);
    virtual intptr_t OnCommand(uintptr_t, intptr_t) { return 0; }
    virtual void OnCancelMode() {}
    virtual void OnClose() { Destroy(); }
    virtual intptr_t OnCreate(NGuiCreateRecord*) { return 0; }
    virtual void OnDestroy() {}
    virtual void OnEraseBkgnd(NGfxSurface* surface);
    virtual void OnGetMinMaxInfo(NGuiSizePair*) {}
    virtual void OnKillFocus(NGuiWindow* newFocus);
    virtual void OnMove(int32_t, int32_t) {}
    virtual void OnSetFocus(NGuiWindow* oldFocus);
    virtual void OnShowWindow(int32_t, int32_t) {}
    virtual void OnSize(uintptr_t, int32_t, int32_t) {}
    virtual void OnHScroll(int32_t, int32_t, intptr_t) {}
    virtual void OnKeyDown(uintptr_t, int32_t, int32_t) {}
    virtual void OnKeyUp(uintptr_t, int32_t, int32_t) {}
    virtual void OnChar(uintptr_t, int32_t, int32_t) {}
    virtual void OnLButtonDblClk(uintptr_t, int32_t, int32_t) {}
    virtual void OnLButtonDown(uintptr_t keys, int32_t x, int32_t y);
    virtual void OnLButtonUp(uintptr_t, int32_t, int32_t) {}
    virtual void OnMButtonDblClk(uintptr_t, int32_t, int32_t) {}
    virtual void OnMButtonDown(uintptr_t, int32_t, int32_t) {}
    virtual void OnMButtonUp(uintptr_t, int32_t, int32_t) {}
    virtual void OnMouseMove(uintptr_t, int32_t, int32_t) {}
    virtual void OnRButtonDblClk(uintptr_t, int32_t, int32_t) {}
    virtual void OnRButtonDown(uintptr_t, int32_t, int32_t) {}
    virtual void OnRButtonUp(uintptr_t, int32_t, int32_t) {}
    virtual void OnVScroll(int32_t, int32_t, intptr_t) {}
    virtual void OnCaptureChanged(NGuiWindow*) {}
    virtual void OnNcCalcSize(uintptr_t calculate, NGuiNcCalcSize* record);
    // Frame painting: region in client coordinates.
    virtual void Paint(NGfxSurface* surface, NGfxRegion& region);

    // cx, cy: the client size. False when OnCreate refused.
    [[nodiscard]] bool Create(uint32_t exStyle, uint32_t style, int32_t x, int32_t y, int32_t cx, int32_t cy,
                              NGuiWindow* parent, int32_t id);
    bool Invalidate();
    NGfxElement* GetElement(int32_t index) const noexcept;
    // 0-3 one state, 4 all four (the client rectangle then follows the
    // element's margin); other indexes do nothing.
    void SetElement(int32_t index, NGfxElement* element);
    // A solid rectangle that fills and, with border, draws a one-pixel
    // frame; colours with red in the low byte.
    void SetBorderElements(int32_t index, uint32_t fillColor, bool border, uint32_t borderColor);
    void ModifyStyle(uint32_t remove, uint32_t add) noexcept { m_style = (m_style & ~remove) | add; }
    void ModifyStyleEx(uint32_t remove, uint32_t add) noexcept { m_exStyle = (m_exStyle & ~remove) | add; }
    // Returns the old offset.
    void SetScrollOffset(int32_t x, int32_t y, int32_t* oldX = nullptr, int32_t* oldY = nullptr);
    intptr_t CallWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
    {
        return WindowProc(message, wParam, lParam);
    }

    // Geometry. The screen rectangle is the window rectangle moved by the
    // client origins of the ancestors; the visible one is also clipped by
    // each ancestor's window rectangle.
    NGfxRect GetScreenRect() const noexcept;
    NGfxRect GetVisibleScreenRect() const noexcept;
    NGfxRect GetClientScreenRect() const noexcept;
    void GetClientOrigin(int32_t& x, int32_t& y) const noexcept;
    NGfxRect GetClientSize() const noexcept;
    void ClientToScreen(NGfxRect& rect) const noexcept;
    void ScreenToClient(int32_t& x, int32_t& y) const noexcept;
    void ScreenToClient(NGfxRect& rect) const noexcept;

    bool IsCreated() const noexcept { return m_created; }
    bool IsInvalid() const noexcept { return m_invalid; }
    int32_t GetId() const noexcept { return m_id; }
    void SetId(int32_t id) noexcept { m_id = id; }
    uint32_t GetStyle() const noexcept { return m_style; }
    uint32_t GetExStyle() const noexcept { return m_exStyle; }
    bool IsVisible() const noexcept { return (m_style & NGuiStyle::kVisible) != 0; }
    bool IsEnabled() const noexcept { return (m_style & NGuiStyle::kDisabled) == 0; }
    bool IsTransparent() const noexcept { return (m_exStyle & NGuiStyle::kExTransparent) != 0; }
    NGuiWindow* GetParent() const noexcept { return m_parent; }
    NGuiWindow* GetOwner() const noexcept { return m_owner; }
    void SetOwner(NGuiWindow* owner) noexcept { m_owner = owner; }
    const NGfxRect& GetWindowRect() const noexcept { return m_rect; }
    const NGfxRect& GetClientRect() const noexcept { return m_client; }
    int32_t GetScrollX() const noexcept { return m_scrollX; }
    int32_t GetScrollY() const noexcept { return m_scrollY; }
    int32_t GetVisualState() const noexcept { return m_visualState; }
    void SetVisualState(int32_t state) noexcept { m_visualState = state; }
    int32_t GetAlignmentX() const noexcept { return m_alignX; }
    int32_t GetAlignmentY() const noexcept { return m_alignY; }
    NGfxRegion& GetInvalidRegion() noexcept { return m_invalidRegion; }
    NGuiWindow* GetFirstChild() const noexcept { return m_firstChild; }
    NGuiWindow* GetLastChild() const noexcept { return m_lastChild; }
    NGuiWindow* GetNextSibling() const noexcept { return m_nextSibling; }
    NGuiWindow* GetPrevSibling() const noexcept { return m_prevSibling; }

protected:
    // The handler of a mouse message, by number.
    void DispatchMouse(uint32_t message, uintptr_t keys, int32_t x, int32_t y);
    // The element of the current state, else element 0.
    NGfxElement* CurrentElement() const noexcept;
    // The largest size any element gives (0 when none gives one).
    int32_t LargestElementWidth() const;
    int32_t LargestElementHeight() const;

private:
    friend class NGuiManager;

    bool m_created = false;
    bool m_invalid = true;
    int32_t m_id = -1;
    bool m_enableMemory = true;
    bool m_enableRemembered = false;
    NGuiWindow* m_parent = nullptr;
    NGuiWindow* m_owner = nullptr;
    int32_t m_scrollX = 0;
    int32_t m_scrollY = 0;
    int32_t m_visualState = 0;
    NGfxElement* m_elements[4] = {};
    NGfxRect m_rect;
    NGfxRect m_client;
    uint32_t m_style = 0;
    uint32_t m_exStyle = 0;
    int32_t m_alignX = 0;
    int32_t m_alignY = 0;
    NGfxRegion m_invalidRegion;
    NGuiWindow* m_nextSibling = nullptr;
    NGuiWindow* m_prevSibling = nullptr;
    NGuiWindow* m_firstChild = nullptr;
    NGuiWindow* m_lastChild = nullptr;
    NGuiWindow* m_pendingNext = nullptr;
    // Set by the manager while the window is in its live or pending set, so
    // that the destructor can tell a window deleted behind its back.
    bool m_registered = false;
    // Unlinked by DestroyNow and waiting for its deletion.
    bool m_torn = false;
};
