/*
 * Puts an "Editor" button on the settings card of a scene and opens the editor through the host on
 * a click.
 */
#include "game/scenes/editor_entry.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/ui/ui_settings.h"

namespace Ostrin::Glidepot::Scenes
{

void AddEditorEntry(Engine::Scene& scene, std::shared_ptr<Creator::IEditorHost> host)
{
    auto* settings = scene.FindObjectOfType<UI::UISettings>();
    Engine::GameObject* card = settings ? settings->Object().FindChild("Card") : nullptr;
    // A scene with no UISettings, or one without a "Card" child, is left as it is.
    if (!card)
        return;
    // Across the card's top from its close button.
    constexpr glm::vec2 size{200.0f, 96.0f};
    Engine::Button& button =
        Engine::UiFactory::CreateButton(*card, "EditorButton", "Editor", Engine::UiFactory::kMutedInk, size);
    button.Object().GetComponent<Engine::RectTransform>()->Place({0.0f, 1.0f}, {0.0f, 1.0f}, {36.0f, -36.0f},
                                                                 size);
    // The listener holds its own share of the host, which therefore lives at least as long.
    button.OnClick.Add([host] { host->OpenEditor(); });
}

} // namespace Ostrin::Glidepot::Scenes
