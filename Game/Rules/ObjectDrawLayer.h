#pragma once

#include "Rules/OverlayLayer.h"

class GameSettings;

// The playfield's objects: every visible object of the world's draw list, in
// list order, layer by layer of its current frame.
class ObjectDrawLayer : public OverlayLayer {
public:
    ObjectDrawLayer(DrawTarget& target, const GameSettings& settings) : OverlayLayer(target), m_settings(settings) {}

    using OverlayLayer::Draw;
    void Draw(DrawTarget& target, const PlatRect& clip) override;

private:
    const GameSettings& m_settings;
};
