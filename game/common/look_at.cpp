#include "game/common/look_at.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace Ostrin
{

namespace
{
const glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
}

void LookAt::Update()
{
    if (const Engine::GameObject* target = m_Target.Get())
        GetTransform().LookAt(target->GetTransform().Position(), kWorldUp);
}

void LookAtCamera::Start()
{
    if (Engine::Camera* camera = Engine::Camera::Main())
        m_Target = &camera->Object();
}

void LookAtCamera::Update()
{
    if (const Engine::GameObject* target = m_Target.Get())
        GetTransform().LookAt(target->GetTransform().Position(), kWorldUp);
}

void AlignToCameraUp::Update()
{
    GetTransform().SetEulerAngles(StillPosition);
}

} // namespace Ostrin
