#pragma once

#include <cstdint>

#include "World/RufkinObject.h"

// A mark on the floor: go-to points, start tiles of every kind, and tiles
// that show only during the chase.
class FloorObject : public RufkinObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FloorObject, RufkinObject);

    // Its own codes, then those of every object.
    void ApplyProperties() override;
    // A chase-following floor object shows only while the chase runs.
    void Update() override;
    void SetFollowsChase(int32_t value) override { m_followsChase = value != 0; }

    bool FollowsChase() const noexcept { return m_followsChase; }
    // Of a trap-component start tile.
    int32_t GetRow() const noexcept { return m_row; }
    int32_t GetColumn() const noexcept { return m_column; }

private:
    void ApplyCode(const NSysKeyListEntry& entry);

    bool m_followsChase = false;
    int32_t m_row = 0;
    int32_t m_column = 0;
};
