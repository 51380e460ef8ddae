// The root of an interface: its object's rectangle is the whole screen (Input's screen size), and the
// elements under it are laid out in canvas units. With ScaleWithScreenSize a canvas authored for the
// ReferenceResolution keeps its proportions on any screen: the scale blends the width and height ratios
// (geometrically) by MatchWidthOrHeight, 0 following the width and 1 the height. MinimumSize, where
// given, is the room the layout needs: on a screen of an unusual shape (far wider or taller than the
// reference) the scale drops so that the canvas still spans that many units each way.
//
// Canvases draw in SortingOrder (higher on top; ties in scene order), and the topmost gets the pointer.
// A Canvas always covers the screen, also under another element.
#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace Engine
{

class Canvas final : public Component
{
public:
    enum class ScaleModes
    {
        ConstantPixelSize,
        ScaleWithScreenSize,
    };

    Canvas() { TakePartInLayout(); }

    // The layout's settings go through setters: the layouts under the canvas are kept until one changes.
    ScaleModes ScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(ScaleModes mode);
    // ConstantPixelSize: canvas units per pixel are 1 / ScaleFactor.
    float ScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float factor);
    glm::vec2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution);
    float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    // Canvas units the screen spans at least, across and up (ScaleWithScreenSize; 0: no limit that way).
    glm::vec2 MinimumSize() const { return m_MinimumSize; }
    void SetMinimumSize(glm::vec2 size);
    int SortingOrder = 0;

    // Screen pixels per canvas unit on a screen of the given size, or on the runtime's screen.
    float EffectiveScale(int screenWidth, int screenHeight) const;
    float EffectiveScale() const;

    // Makes sure the pointer is routed to this runtime's widgets.
    void Awake() override;

private:
    float ScaleFor(int screenWidth, int screenHeight) const;
    template <class T>
    void Set(T& field, T value);

    ScaleModes m_ScaleMode = ScaleModes::ConstantPixelSize;
    float m_ScaleFactor = 1.0f;
    glm::vec2 m_ReferenceResolution{1080.0f, 1920.0f};
    float m_MatchWidthOrHeight = 0.5f;
    glm::vec2 m_MinimumSize{0.0f, 0.0f};
    // The last scale worked out and what it was worked out from: every layout under the canvas asks for
    // it, and the screen and the settings seldom change.
    struct ScaleInputs
    {
        int Width = -1, Height = -1;
        ScaleModes Mode = ScaleModes::ConstantPixelSize;
        float Factor = 0.0f;
        glm::vec2 Reference{0.0f};
        float Match = 0.0f;
        glm::vec2 Minimum{0.0f};
        bool operator==(const ScaleInputs&) const = default;
    };
    mutable ScaleInputs m_ScaleFor;
    mutable float m_Scale = 1.0f;
};

} // namespace Engine
