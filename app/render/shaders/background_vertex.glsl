#version 300 es
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main()
{
    vUv = aPos * 0.5 + 0.5;
    // On the far plane: drawn after the opaque objects, it fills only what they left uncovered.
    gl_Position = vec4(aPos, 1.0, 1.0);
}
