#pragma once

#include "UI/GameTypeChoice.h"
#include "UI/RufkinMenu.h"

// Difficulty and timing of a hot-seat game over the line-up exactly as the
// computer menu left it, and the start. Built anew on every request.
class MultiPlayerGameTypeMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MultiPlayerGameTypeMenu, RufkinMenu);

    static constexpr int32_t kId = 8100;
    static constexpr int32_t kFirstMark = 8105;
    static constexpr int32_t kNextMarker = 8127;

    void Activate() override;
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    void Start();

    GameTypeChoice m_choice{{8121, 8122, 8123, 8124, 8125, 8103}};
};
