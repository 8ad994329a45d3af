#pragma once

#include <cstdint>

#include "World/RufkinObject.h"

// A pickable piece of a trap.
class TrapComponent : public RufkinObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(TrapComponent, RufkinObject);

    // Then selectable.
    void OnAddedToWorld() override;
    // One of the sounds 262-264, drawn from the presentation generator.
    int32_t PickVoiceSample() const;

    int32_t GetId() const noexcept { return m_id; }
    void SetId(int32_t id) noexcept { m_id = id; }

private:
    int32_t m_id = -1;
};
