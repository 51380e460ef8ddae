// One cell of the editor's grid. A click (a pointer press on its collider) runs the click cycle with the
// owner's colour and mode; the tile's colour shows whether it is a floor cell, and one of two marker
// children shows its ball or its target.
//
// Click cycle, n being the owner's ActivePlayer:
//   n == 0                      toggle the floor cell (leaving it drops both markers);
//   n != 0, target mode         make it a floor cell, then target n (or none if it already was n);
//   n != 0, ball mode           make it a floor cell, then ball n (or none if it already was n).
// Placing a ball clears the target and the other way round, so a slot holds one marker at most.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/creator/i_slot.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Ostrin::Glidepot::Creator
{

class Creator;

class Slot final : public Engine::Component, public ISlot
{
public:
    Slot() { UseFrameHooks(NoFrameHooks); }

    glm::vec4 DefaultColor{0.80f, 0.83f, 0.88f, 1.0f};
    glm::vec4 FieldExistColor{0.97f, 0.96f, 0.93f, 1.0f};
    Engine::Handle<Creator> Owner;
    bool FieldExist = false;
    std::int32_t PlayerId = 0;
    std::int32_t TargetPlayerId = 0;

    // Wiring of the slot template.
    void SetRenderers(Engine::MeshRenderer* tile, Engine::MeshRenderer* player, Engine::MeshRenderer* target);
    void SetPlayersMats(std::vector<std::shared_ptr<Engine::Material>> materials);
    // A colour's shape mark (Mesh empty: none), on the ball and in the target's ring, as on the board.
    struct Mark
    {
        std::string Mesh;
        std::shared_ptr<Engine::Material> OnBall, OnTarget;
    };
    // The marks of the colours (colour n at n - 1, clamped into the list) and the renderers that show them.
    void SetMarks(Engine::MeshRenderer* ballMark, Engine::MeshRenderer* targetMark, std::vector<Mark> marks);

    void SetField(bool value);
    void SetActivePlayer(std::int32_t id, bool skipPlayerId);
    void SetActiveTargetPlayer(std::int32_t id, bool skipPlayer);
    // The click cycle with the owner's colour and mode; nothing without an owner.
    void Click();

    bool GetFieldExist() const override { return FieldExist; }
    std::int32_t GetPlayerId() const override { return PlayerId; }
    std::int32_t GetTargetPlayerId() const override { return TargetPlayerId; }
    glm::vec3 GetWorldPosition() const override;

    void Start() override;
    // A press on the slot's collider: the click cycle, recorded by the owner as one edit.
    void OnMouseDown() override;

private:
    void ChangeFieldStatus();
    // The marker's material for a colour number: colour n at n - 1, clamped into the list.
    std::shared_ptr<Engine::Material> MaterialFor(std::int32_t id) const;
    // Shows colour id's mark on the renderer, or hides it (no colour, or a colour without a mark).
    void ShowMark(Engine::MeshRenderer* renderer, std::int32_t id, bool onTarget) const;

    Engine::Handle<Engine::MeshRenderer> m_Rend;
    Engine::Handle<Engine::MeshRenderer> m_PlayerRend;
    Engine::Handle<Engine::MeshRenderer> m_TargetPlayerRend;
    std::vector<std::shared_ptr<Engine::Material>> m_PlayersMats;
    Engine::Handle<Engine::MeshRenderer> m_BallMarkRend;
    Engine::Handle<Engine::MeshRenderer> m_TargetMarkRend;
    std::vector<Mark> m_Marks;
};

} // namespace Ostrin::Glidepot::Creator
