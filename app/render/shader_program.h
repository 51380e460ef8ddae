// A linked GLSL ES 3.00 program with its uniform locations looked up once by name.
#pragma once

#include "app/render/gl.h"

#include <string>
#include <unordered_map>

namespace Render
{

class ShaderProgram
{
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure logs the compiler's message with the program's name.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void Use() const { glUseProgram(m_Program); }
    GLint Uniform(const char* name);
    GLuint Id() const { return m_Program; }

private:
    GLuint m_Program = 0;
    std::string m_Name;
    std::unordered_map<std::string, GLint> m_Uniforms;
};

} // namespace Render
