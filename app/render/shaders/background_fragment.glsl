#version 300 es
// A gentle vertical gradient around the camera's background colour, lighter at the top, with a soft
// darkening towards the corners.
precision mediump float;
in vec2 vUv;
uniform vec3 uColor;
out vec4 fragColor;
void main()
{
    vec3 top = min(uColor * 1.07 + 0.03, vec3(1.0));
    vec3 bottom = uColor * 0.9;
    vec3 c = mix(bottom, top, smoothstep(0.0, 1.0, vUv.y));
    vec2 d = vUv - 0.5;
    c *= 1.0 - dot(d, d) * 0.25;
    fragColor = vec4(c, 1.0);
}
