// The tutorial hand of the main scene: a UITutorialHand over two drawn hands (finger pressed, finger
// lifted) whose fingertip is the element's position, swiping upwards from where it is placed.
#pragma once

#include "engine/core/runtime.h"

namespace Ostrin::Glidepot::Scenes
{

Engine::Template TutorialHandTemplate();

} // namespace Ostrin::Glidepot::Scenes
