/*
 * Projects a remembered world point through the main camera and moves the element there in its
 * parent's coordinates. Retarget captures the point and clears the cached state; Follow projects
 * again only when the camera or its view changes, and places again also when the layout does.
 */
#include "game/ui/layout/ui_player_anchor.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/player_controller.h"

namespace Ostrin::Glidepot::UI
{

void UIPlayerAnchor::Start()
{
    Retarget(PlayerId);
}

void UIPlayerAnchor::Retarget(std::int32_t playerId)
{
    PlayerId = playerId;
    m_WorldPoint.reset();
    // The position is copied once, so the element stays over this spot when the ball moves away.
    // With no such ball the point stays empty and Follow leaves the element alone.
    if (const Gameplay::Player* player = Gameplay::PlayerController::GetPlayer(PlayerId))
        m_WorldPoint = player->GetTransform().Position();
    m_SeenBy = {};
    m_PlacedIn = 0;
    Follow();
}

void UIPlayerAnchor::Follow()
{
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    Engine::Camera* camera = Engine::Camera::Main(runtime);
    if (!m_WorldPoint || !camera)
        return;
    const Engine::Camera::ViewKey view = camera->Key();
    // A layout change alone reuses the stored screen point and only repeats the placing.
    const bool sameView = m_SeenBy.Get() == camera && view == m_SeenFrom;
    if (sameView && m_PlacedIn == runtime.LayoutGeneration())
        return;
    Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    if (!rect)
        return;
    if (!sameView)
    {
        m_SeenBy = camera;
        m_SeenFrom = view;
        m_Screen = camera->WorldToScreenPoint(*m_WorldPoint);
    }
    // The placing below reads this transform's local position: a change of it counts as a layout change.
    GetTransform().FeedLayout();
    Place(*rect);
    m_PlacedIn = runtime.LayoutGeneration();
}

void UIPlayerAnchor::Place(Engine::RectTransform& rect)
{
    const glm::vec3 screen = m_Screen;
    // A point that is not in front of the camera has no usable screen position, so the element
    // stays put.
    if (screen.z <= 0.0f)
        return;
    const Engine::Transform* parent = GetTransform().Parent();
    const Engine::UiLayout layout = parent ? Engine::LayoutOfObject(parent->Object()) : Engine::UiLayout{};
    if (layout.Frame.Scale.x == 0.0f || layout.Frame.Scale.y == 0.0f)
        return;
    const glm::vec2 inParent = (glm::vec2(screen) - layout.Frame.Offset) / layout.Frame.Scale;
    const glm::vec3 local = GetTransform().LocalPosition();
    rect.SetAnchors({0.0f, 0.0f});
    // Anchored at the parent's lower corner, the position counts from Local.Min: with inParent.x
    // 270 and Min.x -200 it is 470, less the transform's own local offset, which would otherwise
    // shift the element off the point.
    rect.SetAnchoredPosition(inParent - layout.Local.Min - glm::vec2(local.x, local.y));
}

} // namespace Ostrin::Glidepot::UI
