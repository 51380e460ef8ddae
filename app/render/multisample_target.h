// An offscreen multisampled colour and depth target the 3D scene is drawn into, then resolved into the
// window's framebuffer. The window itself is single-sampled: a multisampled window costs a software
// driver tens of milliseconds at start and every interface pixel, which smooths its own edges.
#pragma once

#include "app/render/gl.h"

namespace Render
{

class MultisampleTarget
{
public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Binds the target at this size, made or remade as needed; false (with nothing bound) when the device
    // has no multisampled targets, so the caller draws straight into the window.
    bool Bind(int width, int height);
    // Copies the samples, averaged, into the window's framebuffer and binds that.
    void Resolve();
    GLuint Framebuffer() const { return m_Fbo; }

private:
    void Release();

    GLuint m_Fbo = 0, m_Color = 0, m_Depth = 0;
    int m_Width = 0, m_Height = 0;
    bool m_Unavailable = false;
};

} // namespace Render
