// Everything one frame shows, as plain values: the 3D scene (SceneView), the interface's images and texts
// with the looks the interface renderer reads, and the size of the target. Two frames that compare equal
// draw the same picture, so the renderer draws a frame only when its view differs from the last one drawn.
#pragma once

#include "app/render/scene_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Engine
{
class Runtime;
}

namespace Render
{

// What the interface renderer reads of an Image.
struct UiImageLook
{
    glm::vec4 Color{1.0f};
    glm::vec4 StateTint{1.0f};
    std::string Sprite;
    float CornerRadius = 0.0f;
    bool PreserveAspect = false;
    glm::vec4 ShadowColor{0.0f};
    glm::vec2 ShadowOffset{0.0f};
    float ShadowBlur = 0.0f;
    bool operator==(const UiImageLook&) const = default;
};

// What it reads of a Text, and whether the caret of a focused input field shows after it in this frame.
struct UiTextLook
{
    std::string Content;
    float FontSize = 0.0f;
    glm::vec4 Color{1.0f};
    Engine::TextAnchor Alignment = Engine::TextAnchor::MiddleCenter;
    bool Bold = false;
    bool WrapWords = true;
    float LineSpacing = 1.0f;
    bool Caret = false;
    bool operator==(const UiTextLook&) const = default;
};

// One image or text of a canvas, in drawing order.
struct UiItemView
{
    Engine::UiRect Screen;
    glm::vec2 Pivot{0.0f};
    glm::vec2 Scale{1.0f};
    float RotationDegrees = 0.0f;
    float Alpha = 1.0f;
    bool IsText = false;
    UiImageLook Image; // when !IsText
    UiTextLook Text;   // when IsText
    bool operator==(const UiItemView&) const = default;
};

struct FrameView
{
    int Width = 0, Height = 0;
    SceneView Scene;
    std::vector<UiItemView> Ui;
    bool operator==(const FrameView&) const = default;
};

// The interface of the open scenes, every canvas bottom first, into out (cleared first).
void CollectUi(Engine::Runtime& runtime, std::vector<UiItemView>& out);
// The whole frame into out, reusing its storage.
void CollectFrame(Engine::Runtime& runtime, int width, int height, FrameView& out);

} // namespace Render
