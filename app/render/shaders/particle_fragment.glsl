#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main()
{
    float r = length(vCorner);
    float a = 1.0 - smoothstep(0.8, 1.0, r);
    if (a <= 0.0)
        discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
