// Puts each colour set's shape mark on the balls and in the rings of the targets, once the board stands.
// Colour is then not the only cue that pairs a ball with its target. A ball's mark sits on the side of
// the ball that faces the camera, turned towards it, and follows the ball's visual through its slides
// and animations, so it reads the same however the ball has turned.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <vector>

namespace Ostrin::Glidepot::BoardFeedback
{

class BoardMarks : public Engine::Component
{
public:
    // The mark's size as a share of the ball's and of the target ring's diameter.
    float BallMarkScale = 0.42f;
    float TargetMarkScale = 0.46f;

    void Start() override;
    void LateUpdate() override;

    std::size_t BallMarkCount() const { return m_BallMarks.size(); }

private:
    struct BallMark
    {
        Engine::Handle<Engine::GameObject> Mark, Visual;
    };
    std::vector<BallMark> m_BallMarks;
};

} // namespace Ostrin::Glidepot::BoardFeedback
