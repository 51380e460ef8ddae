// What the level serializer reads of one editor grid slot. The editor's Slot implements it; tests use
// their own slots.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace Ostrin::Glidepot::Creator
{

class ISlot
{
public:
    virtual ~ISlot() = default;

    // The slot is a floor cell. Slots that are not contribute nothing to a level, whatever ids they hold.
    virtual bool GetFieldExist() const = 0;
    // Colour number of the ball on the slot, from 1; 0 for none.
    virtual std::int32_t GetPlayerId() const = 0;
    // Colour number of the target on the slot, from 1; 0 for none.
    virtual std::int32_t GetTargetPlayerId() const = 0;
    // The slot's world position; its grid cell is the nearest cell centre.
    virtual glm::vec3 GetWorldPosition() const = 0;
};

} // namespace Ostrin::Glidepot::Creator
