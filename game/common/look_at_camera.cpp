/*
 * Start stores the object of the camera that is main at that moment, and Update faces it from then
 * on; without one the rotation stays untouched.
 */
#include "game/common/look_at_camera.h"

#include "engine/render/camera.h"

namespace Ostrin
{

void LookAtCamera::Start()
{
    if (Engine::Camera* camera = Engine::Camera::Main())
        m_Target = &camera->Object();
}

void LookAtCamera::Update()
{
    if (const Engine::GameObject* target = m_Target.Get())
        GetTransform().LookAt(target->GetTransform().Position(), {0.0f, 1.0f, 0.0f});
}

} // namespace Ostrin
