/*
 * Start makes the marks for balls and targets from the PlayerController's lists, so the controller
 * and the board's fields must exist by then. Target marks become children of their markers and
 * need no further work. Ball marks hang under this component's object instead, and LateUpdate
 * moves them each frame from the ball's visual and the main camera, using the handle pairs kept in
 * m_BallMarks.
 */
#include "game/board_feedback/board_marks.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/field.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_controller.h"
#include "game/settings/player_setup.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>

namespace Ostrin::Glidepot::BoardFeedback
{

namespace
{
// The scale is local, so a mark under a target marker is also scaled by that marker.
Engine::GameObject& AddMark(Engine::GameObject& parent, const std::string& mesh,
                            std::shared_ptr<Engine::Material> material, float scale)
{
    Engine::GameObject& mark = parent.GetScene().CreateObject("Mark", &parent.GetTransform());
    mark.GetTransform().SetLocalScale(glm::vec3(scale));
    auto& renderer = mark.AddComponent<Engine::MeshRenderer>(mesh, std::move(material));
    renderer.CastShadows = false;
    renderer.ReceiveShadows = false;
    return mark;
}
} // namespace

void BoardMarks::Start()
{
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    if (!controller)
        return;
    // One material per colour set and place, shared by its marks.
    std::map<std::pair<const PlayerSetup*, bool>, std::shared_ptr<Engine::Material>> materials;
    auto materialFor = [&](const PlayerSetup& setup, bool onTarget)
    {
        // Keyed by the setup's address and the place, so a setup used by a ball and a target gets
        // two materials. A new key starts as null and is filled below. The map dies with Start;
        // the renderers keep the materials alive.
        auto& m = materials[{&setup, onTarget}];
        if (!m)
        {
            m = std::make_shared<Engine::Material>(setup.Name + " mark",
                                                   onTarget ? setup.TargetMarkColor : setup.MarkColor);
            m->Glossiness = 0.1f;
        }
        return m;
    };

    for (const auto& ball : controller->Players)
    {
        // Balls skipped here or below get no entry, so BallMarkCount may be lower than the number
        // of players.
        if (!ball || !ball->Setup || ball->Setup->MarkMesh.empty())
            continue;
        // The visual is a unit sphere scaled to the ball.
        Engine::GameObject* visual = ball->Object().FindChild("Visual");
        if (!visual)
            continue;
        // Read once, so the mark keeps this size even if an animation scales the visual later. A
        // diameter of 0.8 gives a mark scale of 0.42 * 0.8 = 0.336.
        const float diameter = visual->GetTransform().LocalScale().x;
        Engine::GameObject& mark = AddMark(Object(), ball->Setup->MarkMesh, materialFor(*ball->Setup, false),
                                           BallMarkScale * diameter);
        m_BallMarks.push_back({&mark, visual});
    }
    for (const auto& target : controller->Targets)
    {
        if (!target || !target->Setup || target->Setup->MarkMesh.empty())
            continue;
        Gameplay::Field* field = Gameplay::MapController::GetField(target->Location);
        Engine::GameObject* marker = field ? field->Object().FindChild("TargetMarker") : nullptr;
        if (marker)
            AddMark(*marker, target->Setup->MarkMesh, materialFor(*target->Setup, true),
                    TargetMarkScale * 0.8f);
    }
    // Places the new marks at once, so they are not left at their creation pose until the next
    // update.
    LateUpdate();
}

void BoardMarks::LateUpdate()
{
    const Engine::Camera* camera = Engine::Camera::Main(Object().GetScene().GetRuntime());
    if (!camera)
        return;
    const glm::vec3 eye = camera->GetTransform().Position();
    for (const BallMark& b : m_BallMarks)
    {
        Engine::GameObject* mark = b.Mark.Get();
        const Engine::GameObject* visual = b.Visual.Get();
        if (!mark)
            continue;
        // The mark is not a child of the ball, so it would stay on the board after the visual is
        // gone unless hidden here.
        if (!visual)
        {
            mark->SetActive(false);
            continue;
        }
        const Engine::Transform& t = visual->GetTransform();
        const glm::vec3 centre = t.Position();
        const glm::vec3 toEye = glm::normalize(eye - centre);
        // Just off the sphere's surface, lying flat on it where it faces the camera.
        const float radius = 0.5f * t.LocalScale().y;
        mark->GetTransform().SetPosition(centre + toEye * (radius + 0.004f));
        const glm::vec3 up(0.0f, 1.0f, 0.0f);
        // Turns the mark's local up axis towards the eye. The cross product gives the rotation
        // axis, its length s the sine of the angle and the dot product the cosine. With toEye at
        // (0, 0, 1) the axis is (1, 0, 0), s is 1 and the angle 90 degrees. With the camera
        // straight above, s is 0, so the identity avoids dividing by zero.
        const glm::vec3 axis = glm::cross(up, toEye);
        const float s = glm::length(axis);
        mark->GetTransform().SetRotation(s < 1e-6f
                                             ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                             : glm::angleAxis(std::atan2(s, glm::dot(up, toEye)), axis / s));
    }
}

} // namespace Ostrin::Glidepot::BoardFeedback
