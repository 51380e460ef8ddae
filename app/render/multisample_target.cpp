/*
 * Keeps one multisampled framebuffer alive between frames and rebuilds it when the asked size
 * changes. A frame calls Bind, draws, then calls Resolve, which relies on the framebuffer and size
 * that Bind left behind. Once the device turns out unable to provide the target, Bind refuses for
 * the rest of the object's life.
 */
#include "app/render/multisample_target.h"

#include "engine/log/log.h"

#include <algorithm>

namespace Render
{

namespace
{
constexpr GLint kSamples = 4;
} // namespace

MultisampleTarget::~MultisampleTarget()
{
    Release();
}

void MultisampleTarget::Release()
{
    if (m_Fbo)
        glDeleteFramebuffers(1, &m_Fbo);
    const GLuint buffers[] = {m_Color, m_Depth};
    // GL ignores zero names, so this also works on a half-built or empty target.
    glDeleteRenderbuffers(2, buffers);
    m_Fbo = m_Color = m_Depth = 0;
    m_Width = m_Height = 0;
}

bool MultisampleTarget::Bind(int width, int height)
{
    if (m_Unavailable || width <= 0 || height <= 0)
        return false;
    if (m_Fbo && width == m_Width && height == m_Height)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Fbo);
        return true;
    }
    Release();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const GLint samples = std::min(kSamples, most);
    // One sample would smooth nothing, so the caller is told to draw without the target.
    if (samples < 2)
    {
        m_Unavailable = true;
        return false;
    }
    glGenRenderbuffers(1, &m_Color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &m_Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &m_Fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        Engine::Log::Warning("renderer: no multisampled target on this device; drawing without smoothing");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Release();
        m_Unavailable = true;
        return false;
    }
    // Stored only once the framebuffer is complete, so the reuse test above cannot match a failed
    // build.
    m_Width = width;
    m_Height = height;
    return true;
}

void MultisampleTarget::Resolve()
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A multisample resolve in GLES needs equal source and destination rectangles, hence no
    // scaling here.
    glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace Render
