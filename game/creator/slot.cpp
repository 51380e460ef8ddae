/*
 * Keeps one cell's floor flag, ball number and target number in step with what its renderers show.
 * Click reads the owner's colour and mode and works through the setters, which store the new value
 * first and then refresh the renderers. The two marker setters clear each other, and their bool
 * argument stops the second from clearing the first. Renderers are optional: the state changes
 * even where none is wired to show it.
 */
#include "game/creator/slot.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/creator/creator.h"

#include <algorithm>

namespace Ostrin::Glidepot::Creator
{

void Slot::SetRenderers(Engine::MeshRenderer* tile, Engine::MeshRenderer* player,
                        Engine::MeshRenderer* target)
{
    m_Rend = tile;
    m_PlayerRend = player;
    m_TargetPlayerRend = target;
}

void Slot::SetPlayersMats(std::vector<std::shared_ptr<Engine::Material>> materials)
{
    m_PlayersMats = std::move(materials);
}

void Slot::SetMarks(Engine::MeshRenderer* ballMark, Engine::MeshRenderer* targetMark, std::vector<Mark> marks)
{
    m_BallMarkRend = ballMark;
    m_TargetMarkRend = targetMark;
    m_Marks = std::move(marks);
    // The ids may already be set when the marks arrive, so both marks are drawn from them at once
    // instead of waiting for the next setter call.
    ShowMark(ballMark, PlayerId, false);
    ShowMark(targetMark, TargetPlayerId, true);
}

void Slot::ShowMark(Engine::MeshRenderer* renderer, std::int32_t id, bool onTarget) const
{
    if (!renderer)
        return;
    const Mark* mark = nullptr;
    // Id 0 has to be caught before the clamp, which would turn its -1 into the first mark. With
    // three marks, id 2 takes index 1 and id 7 takes index 2.
    if (id != 0 && !m_Marks.empty())
        mark = &m_Marks[static_cast<std::size_t>(
            std::clamp(id - 1, 0, static_cast<std::int32_t>(m_Marks.size()) - 1))];
    const bool shown = mark && !mark->Mesh.empty();
    if (shown)
    {
        renderer->Mesh = mark->Mesh;
        renderer->SetSharedMaterial(onTarget ? mark->OnTarget : mark->OnBall);
    }
    renderer->Object().SetActive(shown);
}

glm::vec3 Slot::GetWorldPosition() const
{
    return GetTransform().Position();
}

void Slot::Start()
{
    if (m_PlayerRend)
        m_PlayerRend->Object().SetActive(PlayerId != 0);
    if (m_TargetPlayerRend)
        m_TargetPlayerRend->Object().SetActive(TargetPlayerId != 0);
}

void Slot::OnMouseDown()
{
    if (Creator* owner = Owner.Get())
        owner->ClickSlot(*this);
}

void Slot::Click()
{
    const Creator* owner = Owner.Get();
    if (!owner)
        return;
    const std::int32_t n = owner->ActivePlayer;
    if (n == 0)
    {
        ChangeFieldStatus();
        return;
    }
    // Toggling a cell that is already floor would remove it, so only a missing one is toggled.
    if (!FieldExist)
        ChangeFieldStatus();
    // With n = 2 in ball mode, a press on an empty cell gives PlayerId 2; a second press gives
    // PlayerId 0 and leaves the floor cell.
    if (owner->IsTargetPosEnabled)
        SetActiveTargetPlayer(TargetPlayerId == n ? 0 : n, false);
    else
        SetActivePlayer(PlayerId == n ? 0 : n, false);
}

void Slot::ChangeFieldStatus()
{
    SetField(!FieldExist);
    if (!FieldExist)
    {
        SetActivePlayer(0, true);
        SetActiveTargetPlayer(0, true);
    }
}

void Slot::SetField(bool value)
{
    FieldExist = value;
    if (m_Rend)
        m_Rend->GetMaterial()->Color = value ? FieldExistColor : DefaultColor;
}

std::shared_ptr<Engine::Material> Slot::MaterialFor(std::int32_t id) const
{
    // An empty list has no material for any colour: the marker keeps its own.
    if (m_PlayersMats.empty())
        return nullptr;
    const auto last = static_cast<std::int32_t>(m_PlayersMats.size()) - 1;
    return m_PlayersMats[static_cast<std::size_t>(std::clamp(id - 1, 0, last))];
}

void Slot::SetActivePlayer(std::int32_t id, bool skipPlayerId)
{
    PlayerId = id;
    if (m_PlayerRend)
    {
        if (auto material = MaterialFor(id))
            m_PlayerRend->SetSharedMaterial(std::move(material));
        m_PlayerRend->Object().SetActive(PlayerId != 0);
    }
    ShowMark(m_BallMarkRend.Get(), PlayerId, false);
    // Passing true matters: with false, SetActiveTargetPlayer would call back and reset the
    // PlayerId just stored to 0.
    if (!skipPlayerId)
        SetActiveTargetPlayer(0, true);
}

void Slot::SetActiveTargetPlayer(std::int32_t id, bool skipPlayer)
{
    TargetPlayerId = id;
    if (m_TargetPlayerRend)
    {
        if (auto material = MaterialFor(id))
            m_TargetPlayerRend->SetSharedMaterial(std::move(material));
        m_TargetPlayerRend->Object().SetActive(TargetPlayerId != 0);
    }
    ShowMark(m_TargetMarkRend.Get(), TargetPlayerId, true);
    if (!skipPlayer)
        SetActivePlayer(0, true);
}

} // namespace Ostrin::Glidepot::Creator
