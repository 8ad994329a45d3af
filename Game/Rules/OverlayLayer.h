#pragma once

#include "Plat/PlatRect.h"
#include "Rules/WorldOverlay.h"

class DrawTarget;
class World;

// A draw layer of the playfield: a view rectangle on the screen through
// which it shows the pass of the world that the world collected (its scroll
// origin with the view's size). Subclasses draw.
class OverlayLayer : public WorldOverlay {
public:
    explicit OverlayLayer(DrawTarget& target) : m_target(target) {}

    // Returns the old world.
    World* SetWorld(World* world);
    World* GetWorld() const noexcept { return m_world; }
    PlatRect Rect() const override { return m_view; }
    PlatRect SetRect(const PlatRect& rect) override;
    // The world has collected this pass's draw list: draws it on the target,
    // clipped to the pass.
    void Draw(WorldContainer& world) override;
    virtual void Draw(DrawTarget& target, const PlatRect& clip) = 0;

protected:
    const PlatRect& PassRect() const noexcept { return m_pass; }

private:
    DrawTarget& m_target;
    World* m_world = nullptr;
    PlatRect m_view;
    PlatRect m_pass;
};
