/*
 * Turns a pair of shader sources into a linked program and remembers the uniform locations asked
 * of it. Build must succeed before Use or Uniform is of any help, and a GL context must be current
 * throughout, down to the destructor. Failures are logged and come back as 0 or false.
 */
#include "app/render/shader_program.h"

#include "engine/log/log.h"

#include <vector>

namespace Render
{

namespace
{
GLuint Compile(const std::string& name, GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The zero-filled buffer holds at least one character, so the text is terminated even when
        // the reported length is 0.
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Engine::Log::Error("shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                           ": " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

ShaderProgram::~ShaderProgram()
{
    if (m_Program)
        glDeleteProgram(m_Program);
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource)
{
    m_Name = name;
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs)
    {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return false;
    }
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vs);
    glAttachShader(m_Program, fs);
    glLinkProgram(m_Program);
    // Attached shaders are only marked for deletion here; GL frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[2048] = {};
        glGetProgramInfoLog(m_Program, sizeof log, nullptr, log);
        Engine::Log::Error("shader " + name + " (link): " + log);
        glDeleteProgram(m_Program);
        m_Program = 0;
        return false;
    }
    return true;
}

GLint ShaderProgram::Uniform(const char* name)
{
    auto it = m_Uniforms.find(name);
    if (it != m_Uniforms.end())
        return it->second;
    // A name the program doesn't use gives -1, which is cached too; glUniform calls ignore that
    // location.
    const GLint location = glGetUniformLocation(m_Program, name);
    m_Uniforms.emplace(name, location);
    return location;
}

} // namespace Render
