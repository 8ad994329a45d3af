#pragma once

#include <cstddef>
#include <vector>

class SpinWheelDlg;
class UIBase;

// The spin dialogs of a game. Each spin is a new window that no map keeps,
// and once it is no longer current nothing shows or asks it again: it is
// destroyed then, so that spins do not pile up over a game.
class SpinWindows {
public:
    // A new spin: the spins before it that are not current go.
    void Add(SpinWheelDlg* spin, const UIBase* current);
    // Every spin but the current dialog goes.
    void DestroyLeft(const UIBase* current);
    // Every spin goes (the game's end).
    void DestroyAll() { DestroyLeft(nullptr); }
    // The spins not destroyed yet.
    size_t Count() const noexcept { return m_spins.size(); }

private:
    std::vector<SpinWheelDlg*> m_spins;
};
