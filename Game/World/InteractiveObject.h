#pragma once

#include <cstdint>

#include "World/RufkinObject.h"

// An object that players open and search; it joins the world's interactive
// objects and pickables.
class InteractiveObject : public RufkinObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(InteractiveObject, RufkinObject);

    // The animation that runs once and then returns to animation 0.
    static constexpr int32_t kReturnAnimation = 109;

    void OnAddedToWorld() override;
    void Update() override;
    // Selectable while either flag is set.
    bool IsSelectable() const override { return m_firstFlag || m_secondFlag; }
    // which 1 sets the first flag, any other the second.
    virtual void SetFlag(bool value, int32_t which);
    virtual bool GetFirstFlag() const { return m_firstFlag; }
    virtual bool GetSecondFlag() const { return m_secondFlag; }

private:
    bool m_firstFlag = false;
    bool m_secondFlag = false;
};
