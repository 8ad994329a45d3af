#pragma once

#include "World/RufkinObject.h"

// A fixed object of the scenery: area signs (properties 700-708) and the
// manhole (800, 801) among them.
class StationaryObject : public RufkinObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(StationaryObject, RufkinObject);

    static constexpr int32_t kAreaSignFirst = 700;
    static constexpr int32_t kAreaSignLast = 708;

    // Its own codes, then those of every object.
    void ApplyProperties() override;
    // The manhole enters itself in the world.
    void OnAddedToWorld() override;

    bool GetFirstFlag() const noexcept { return m_firstFlag; }
    bool GetSecondFlag() const noexcept { return m_secondFlag; }

private:
    void ApplyCode(const NSysKeyListEntry& entry);

    bool m_firstFlag = false;
    bool m_secondFlag = false;
};
