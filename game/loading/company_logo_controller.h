// Sizes the company logo for portrait (and square) screens; on landscape screens the size set in the
// scene stays. Sits on the logo's RectTransform object.
#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>

class CompanyLogoController : public Engine::Component
{
public:
    glm::vec2 SizeInMobile{900.0f, 900.0f};

    void Awake() override;
};
