#pragma once

#include <cstdint>

class NSysObject;

// The software cursor as the application frame uses it at start and exit.
class NSysCursorSeam {
public:
    virtual ~NSysCursorSeam() = default;

    // Draws from now on through the video interface.
    virtual void Bind(NSysObject* videoInterface) = 0;
    // Drops the cursor's image, so nothing of it is drawn any more.
    virtual void ClearImage() = 0;

    // Draw flags and the two records of what lies under the pointer:
    // record 0 for the primary and the page shown, record 1 for the page
    // being drawn.
    static constexpr uint32_t kRestore = 0x01;
    static constexpr uint32_t kSave = 0x04;
    static constexpr uint32_t kDraw = 0x10;

    // Around a display mode change: drop the surfaces, make them again.
    virtual void ReleaseSurfaces() {}
    virtual void Rebuild() {}
    // The element drawn as the pointer; null for none. False when it cannot
    // be drawn yet.
    virtual bool SetImage(NSysObject*) { return false; }
    virtual NSysObject* GetImage() const { return nullptr; }
    virtual void SetPosition(int32_t, int32_t) {}
    virtual void SetVisible(bool) {}
    virtual bool IsVisible() const { return false; }
    // Restores, saves under and draws the pointer on a surface as the flags
    // say, with one of the records.
    virtual void Draw(NSysObject*, uint32_t, int32_t) {}
    // Forgets what a record saved, so no restore paints it back.
    virtual void InvalidatePage(int32_t) {}
    virtual void CopyPage(int32_t, int32_t) {}
};
