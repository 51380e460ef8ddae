// The interface as the renderer draws it and the pointer sees it: the live canvases in drawing order,
// and for each the images and texts under it in hierarchy order (an object's Image, then its Text, then
// its children; later items lie on top).
#pragma once

#include "engine/ui/ui_rect.h"

#include <glm/glm.hpp>
#include <vector>

namespace Engine
{

class Canvas;
class GameObject;
class Image;
class InputField;
class Runtime;
class Text;

struct UiDrawItem
{
    const GameObject* Owner = nullptr;
    const Image* ImageRef = nullptr; // exactly one of ImageRef and TextRef is set
    const Text* TextRef = nullptr;
    UiRect Screen;
    glm::vec2 Pivot{0.0f}; // screen point that rotation turns about
    glm::vec2 Scale{1.0f}; // screen pixels per canvas unit here
    float RotationDegrees = 0.0f;
    float Alpha = 1.0f; // product of the CanvasGroups above
    bool BlocksPointer = false;
    // The text shows a focused input field's content: the renderer draws the caret after it.
    const InputField* CaretOf = nullptr;
};

// Active, enabled canvases of every open scene, bottom first (SortingOrder, then scene order).
std::vector<const Canvas*> SortedCanvases(Runtime& runtime);
void CollectDrawItems(const Canvas& canvas, std::vector<UiDrawItem>& out);

} // namespace Engine
