// Ready-made widget hierarchies in the house look, for scene builders and templates. Each returns the
// widget's main component; place it through its object's RectTransform (Place or Stretch). Colours and
// sprites stay ordinary fields, so a scene may restyle anything afterwards.
//
//   Button:     Image (rounded) + child "Label" (Text)
//   Slider:     Image "track" + child "Fill Area"/"Fill" (Image) + child "Handle Slide Area"/"Handle" (Image)
//   Toggle:     Image (box) + child "Checkmark" (Image) + child "Label" (Text, right of the box)
//   InputField: Image (field) + child "Text" (Text) + child "Placeholder" (Text)
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace Engine
{

class Button;
class Canvas;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Scene;
class Slider;
class Text;
class Toggle;

namespace UiFactory
{

// A canvas that scales with the screen from the reference resolution (portrait phones by default).
Canvas& CreateCanvas(Scene& scene, const std::string& name,
                     glm::vec2 referenceResolution = {1080.0f, 1920.0f}, float matchWidthOrHeight = 0.5f,
                     int sortingOrder = 0);
// An empty element (a RectTransform) for grouping.
RectTransform& CreateRect(GameObject& parent, const std::string& name, glm::vec2 size = {100.0f, 100.0f});
// An element over the screen's safe area (SafeAreaFitter), for the controls of a canvas.
RectTransform& CreateSafeArea(GameObject& canvas, const std::string& name = "SafeArea");
Image& CreateImage(GameObject& parent, const std::string& name, glm::vec4 color,
                   const std::string& sprite = "", glm::vec2 size = {100.0f, 100.0f});
Text& CreateText(GameObject& parent, const std::string& name, const std::string& content, float fontSize,
                 glm::vec4 color, glm::vec2 size = {600.0f, 100.0f});
Button& CreateButton(GameObject& parent, const std::string& name, const std::string& label, glm::vec4 color,
                     glm::vec2 size = {420.0f, 120.0f});
Slider& CreateSlider(GameObject& parent, const std::string& name, float minValue, float maxValue,
                     bool wholeNumbers, glm::vec2 size = {600.0f, 60.0f});
Toggle& CreateToggle(GameObject& parent, const std::string& name, const std::string& label,
                     glm::vec2 size = {600.0f, 80.0f});
InputField& CreateInputField(GameObject& parent, const std::string& name, const std::string& placeholder,
                             glm::vec2 size = {600.0f, 100.0f});

// The house palette.
inline constexpr glm::vec4 kInk{0.20f, 0.23f, 0.30f, 1.0f};
// Dark enough for 4.5:1 on kPaper and on white, for the small captions and hints.
inline constexpr glm::vec4 kMutedInk{0.40f, 0.44f, 0.52f, 1.0f};
inline constexpr glm::vec4 kPaper{0.98f, 0.97f, 0.95f, 1.0f};
inline constexpr glm::vec4 kAccent{0.33f, 0.55f, 0.92f, 1.0f};
inline constexpr glm::vec4 kTrack{0.84f, 0.86f, 0.90f, 1.0f};
inline constexpr glm::vec4 kShadow{0.10f, 0.12f, 0.20f, 0.22f};

} // namespace UiFactory
} // namespace Engine
