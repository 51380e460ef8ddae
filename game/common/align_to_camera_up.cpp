/*
 * Sets the object's Euler angles to StillPosition again on each Update.
 */
#include "game/common/align_to_camera_up.h"

#include "engine/core/transform.h"

namespace Ostrin
{

void AlignToCameraUp::Update()
{
    GetTransform().SetEulerAngles(StillPosition);
}

} // namespace Ostrin
