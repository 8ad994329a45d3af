#pragma once

#include <cstdint>

#include "World/RufkinObject.h"

// A pickable object that is no part of any trap.
class RedHerring : public RufkinObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(RedHerring, RufkinObject);

    // Then selectable.
    void OnAddedToWorld() override;
    // One of the sounds 265-267, drawn from the presentation generator.
    int32_t PickVoiceSample() const;

    int32_t GetId() const noexcept { return m_id; }
    void SetId(int32_t id) noexcept { m_id = id; }

private:
    int32_t m_id = -1;
};
