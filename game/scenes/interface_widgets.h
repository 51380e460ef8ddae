// The pieces the interface of "Main" is made of: its shades beside the house palette, labels, icons,
// cards, buttons that click, and the modal card (a dimmed backdrop that closes it, a title and a close
// button). Sizes are canvas units of the 1080 x 1920 reference screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/layout/ui_orientation_placement.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>

namespace Ostrin::Glidepot::Scenes
{

inline constexpr glm::vec4 kDim{0.10f, 0.12f, 0.18f, 0.45f};
inline constexpr glm::vec4 kWinDim{0.10f, 0.12f, 0.18f, 0.30f};
inline constexpr glm::vec4 kCardShadow{0.05f, 0.06f, 0.10f, 0.35f};
inline constexpr glm::vec4 kSwitchOff{0.66f, 0.69f, 0.75f, 1.0f};
inline constexpr glm::vec4 kGlass{1.0f, 1.0f, 1.0f, 0.92f};
// Lit stars; unlit ones take the track colour.
inline constexpr glm::vec4 kStar{0.98f, 0.74f, 0.18f, 1.0f};
// Dark enough for 4.5:1 on the pale horizon behind the top bar.
inline constexpr glm::vec4 kCaption{0.30f, 0.34f, 0.42f, 1.0f};
// The horizon colour of the main camera, for the veil that brings a level in.
inline constexpr glm::vec4 kHorizon{0.86f, 0.89f, 0.93f, 1.0f};

inline constexpr float kRoundButton = 150.0f;
inline constexpr float kRowSpacing = 190.0f;
// Sideways, the left column that the level label keeps free of the board (it ends where the label does):
// the dead-end restart and the hint's notice stand at its foot, under Undo. On a near-square screen
// sideways the strip beside the banner is narrower than the column, so they stand above the banner's
// height (under 200 units there), and Undo and Hint go up by kNearSquareLift to make room.
inline constexpr float kColumnLeft = 28.0f, kColumnWidth = 340.0f;
inline constexpr float kAboveBanner = 200.0f, kNearSquareLift = 144.0f;

Engine::RectTransform& RectOf(Engine::Component& c);
using Placement = UI::UIOrientationPlacement::Placement;
// Places the element at its upright place and gives it a UIOrientationPlacement that moves it sideways,
// and on a near-square screen sideways where that placement is given. A placement's size (0, 0) keeps the
// element's own.
UI::UIOrientationPlacement& Orient(Engine::Component& c, const Placement& portrait,
                                   const Placement& landscape,
                                   const std::optional<Placement>& nearSquare = std::nullopt);
// An empty element placed as Orient places it.
Engine::RectTransform& OrientedRect(Engine::GameObject& parent, const std::string& name,
                                    const Placement& portrait, const Placement& landscape,
                                    const std::optional<Placement>& nearSquare = std::nullopt);
// Every button of the interface answers a press with the click sound.
Engine::Button& Clicking(Engine::Button& button);
void Place(Engine::Component& c, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
Engine::Text& Label(Engine::GameObject& parent, const std::string& name, const std::string& content,
                    float fontSize, glm::vec4 color, bool bold);
Engine::Image& Icon(Engine::GameObject& parent, const std::string& sprite, glm::vec4 color, float size);
Engine::Image& Card(Engine::GameObject& parent, glm::vec2 size);
// A button of a card with a caption and, when given, an icon before it.
Engine::Button& CardButton(Engine::GameObject& card, const std::string& name, const std::string& caption,
                           glm::vec4 face, glm::vec4 ink, const std::string& icon, glm::vec2 position,
                           glm::vec2 size);
// A stretched element of the panel that holds its card and keeps it on the screen and clear of the
// banner's place, shrunk where the room is smaller than size (UIFitCard); the card goes under it.
Engine::GameObject& FitFrame(Engine::GameObject& panel, glm::vec2 size);
// A card of the given size in the middle of the panel (under a FitFrame), with its title and a close button,
// over a backdrop that closes it too; answers the card. The card is a sibling drawn above the backdrop, so
// touches on it never reach the backdrop's button.
Engine::GameObject& ModalCard(Engine::GameObject& panel, const std::string& title, glm::vec2 size,
                              const std::function<void()>& close);

} // namespace Ostrin::Glidepot::Scenes
