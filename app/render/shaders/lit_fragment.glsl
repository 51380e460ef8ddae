// Compiled once per variant the frame needs (LitVariant): LIGHT_MODEL, GLOSSY, SHADOWED and FOGGED are
// defined ahead of this text, so a fragment runs only its own paths (a software rasterizer runs both
// sides of every branch). The #version line comes with those definitions.
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLight;
flat in vec4 vColor;
flat in vec3 vEmission;
// Gloss, then unused (the light model and the shadows are the variant's).
flat in vec4 vParams;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uCamera;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uFogColor;
uniform vec3 uFogCentre;
uniform vec2 uFogRange;
out vec4 fragColor;

float Shadow(float ndl)
{
#if !SHADOWED
    return 1.0;
#else
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    float bias = mix(0.0025, 0.0008, clamp(ndl, 0.0, 1.0));
    // Four taps of the hardware's 2 x 2 filtered comparison cover a 4 x 4 texel neighbourhood.
    float sum = 0.0;
    sum += texture(uShadowMap, vec3(p.xy + vec2(-1.0, -1.0) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(1.0, -1.0) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-1.0, 1.0) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(1.0, 1.0) * uShadowTexel, p.z - bias));
    return sum * 0.25;
#endif
}

vec3 Overlay(vec3 base, vec3 blend)
{
    return mix(2.0 * base * blend, 1.0 - 2.0 * (1.0 - base) * (1.0 - blend), step(0.5, base));
}

// The white highlight of a glossy surface and its faint bright rim.
vec3 Gloss(vec3 n, vec3 l, vec3 v, float gloss, float lit)
{
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), mix(8.0, 90.0, gloss)) * gloss;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.18 * gloss;
    return uLightColor * highlight * 0.6 * lit + vec3(rim);
}

// The surface's colour under the variant's light model (LIGHT_MODEL 0: the game's own, plain diffuse
// light over a sky-tinted ambient), before emission and fog. ndl is the light's cosine, lit how much of
// the light the shadow lets through.
vec3 Shade(vec3 albedo, vec3 n, vec3 l, vec3 v, float ndl, float lit, float gloss)
{
    // The ambient light, a little brighter from above than from below.
    vec3 ambient = uAmbient * mix(0.75, 1.15, n.y * 0.5 + 0.5);
    float facing = max(dot(n, v), 0.0);
    vec3 color;
#if LIGHT_MODEL == 1
    // Soft: the light wraps round to the far side, the shade is lifted and a milky haze of the light's
    // colour lies over everything, so the form reads pale, pastel and even, with a velvety sheen at the
    // edge and a broad, faint highlight.
    float wrap = ndl * 0.5 + 0.5;
    color = albedo * (ambient * 1.2 + uLightColor * wrap * mix(0.6, 1.0, lit) * 0.45);
    color = mix(color, uLightColor * 0.92, 0.22);
    color += albedo * pow(1.0 - facing, 2.0) * 0.3;
#if GLOSSY
    color += uLightColor * pow(max(dot(n, normalize(l + v)), 0.0), mix(3.0, 12.0, gloss)) * gloss * 0.22 * lit;
#endif
#elif LIGHT_MODEL == 2
    // Hard: three flat tones with crisp, anti-aliased steps, a hard-edged highlight and a dark outline
    // where the surface turns away from the eye. The shadow drops a surface into the darkest tone.
    float band = min(ndl, lit * 2.0 - 1.0);
    float aa = max(fwidth(band), 0.002);
    float tone = 0.5 * smoothstep(-aa, aa, band) + 0.5 * smoothstep(0.55 - aa, 0.55 + aa, band);
    color = albedo * (ambient * 0.8 + uLightColor * tone * 0.7);
#if GLOSSY
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), mix(8.0, 90.0, gloss)) * lit;
    float edge = max(fwidth(highlight), 0.002);
    color = mix(color, uLightColor, smoothstep(0.6 - edge, 0.6 + edge, highlight) * 0.85 * step(0.05, gloss));
#endif
    float outlineEdge = max(fwidth(facing), 0.002);
    color *= mix(0.3, 1.0, smoothstep(0.28 - outlineEdge, 0.28 + outlineEdge, facing));
#elif LIGHT_MODEL == 3
    // Overlay: the light, as a grey, is overlay-blended over the albedo: the lit side climbs towards a
    // bright, nearly white version of the colour and the shade sinks into its deepest, most saturated one.
    vec3 light = ambient * 0.6 + uLightColor * max(ndl, 0.0) * lit * 0.8;
    color = Overlay(albedo, clamp(light, 0.0, 1.0));
#if GLOSSY
    color += Gloss(n, l, v, gloss, lit);
#endif
#elif LIGHT_MODEL == 4
    // Multiplied: the albedo is multiplied by itself and by a steep light with little ambient: deep,
    // dark, saturated colours with strong contrast between the lit side and the shade.
    float diffuse = max(ndl, 0.0);
    color = albedo * albedo * (ambient * 0.45 + uLightColor * diffuse * diffuse * lit * 1.1) * 1.3;
#if GLOSSY
    color += Gloss(n, l, v, gloss, lit);
#endif
#elif LIGHT_MODEL == 5
    // Colorized: the light takes the material's colour. The face turned to the eye lies in a deep,
    // saturated version of the hue, the shade falls early into a dark, cool violet, and the rim glows in
    // the bright hue, as if lit from behind by light of the material's own colour; the highlight is
    // in the hue too.
    float grey = dot(albedo, vec3(0.3, 0.59, 0.11));
    vec3 hue = clamp(mix(vec3(grey), albedo, 1.5), 0.0, 1.0);
    hue /= max(max(hue.r, hue.g), max(hue.b, 0.001));
    float diffuse = smoothstep(0.05, 0.9, ndl) * mix(0.3, 1.0, lit);
    vec3 shade = mix(albedo * 0.25, vec3(0.14, 0.08, 0.3), 0.5);
    color = mix(shade, hue * hue * uLightColor * 0.6, diffuse);
    color += hue * pow(1.0 - facing, 1.4) * 1.1;
#if GLOSSY
    color += hue * pow(max(dot(n, normalize(l + v)), 0.0), mix(8.0, 90.0, gloss)) * gloss * 0.6 * lit;
#endif
#else
    color = albedo * (ambient + uLightColor * max(ndl, 0.0) * lit * 0.62);
#if GLOSSY
    color += Gloss(n, l, v, gloss, lit);
#endif
#endif
    return color;
}

void main()
{
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 l = normalize(-uLightDir);
    vec3 v = normalize(uCamera - vWorld);
    float ndl = dot(n, l);
    float lit = mix(1.0, Shadow(ndl), uShadowStrength);
    vec3 color = Shade(vColor.rgb, n, l, v, ndl, lit, vParams.x);
    color += vEmission;
#if FOGGED
    color = mix(color, uFogColor, smoothstep(uFogRange.x, uFogRange.y, distance(vWorld, uFogCentre)));
#endif
    fragColor = vec4(color, vColor.a);
}
