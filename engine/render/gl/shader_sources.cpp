// Shader bodies. Colours arrive as sRGB; lighting is done on linear values and turned back at the end.
#include "engine/render/gl/shader_sources.h"

namespace engine::render::shaders {

// The normal is made unit length before the shadow offset, so uNormalOffset is a distance in world
// units. With a uv scale of 1, mesh v = 0 samples at 1 and v = 1 at 0. The outputs under SHADOWS
// and TEXTURED must match the inputs of meshFragment, which holds because build() puts the same
// defines before both bodies.
const char* const meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
uniform vec2 uUvScale;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
#ifdef SHADOWS
out vec4 vLight;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vColor = aColor;
#ifdef TEXTURED
    // Pictures are uploaded top row first: v = 0 of the mesh is the picture's bottom edge.
    vUv = vec2(aUv.x * uUvScale.x, 1.0 - aUv.y * uUvScale.y);
#endif
#ifdef SHADOWS
    // Looking the shadow up a little off the surface keeps flat ground from shadowing itself.
    vLight = uLightViewProjection * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Squaring and square root stand in for the sRGB curve: 0.5 becomes 0.25 for lighting and returns
// as 0.5. Points outside the shadow map count as lit, and surfaces facing away from the sun skip
// the lookup. uToSun must have unit length for the dot products to hold. towardSun is clamped
// before its even power, or a second glow would appear opposite the sun. Fog from 100 to 300 gives
// t = 0.25 at distance 150, eased to about 0.16; a range whose end is not beyond its start turns
// fog off.
const char* const meshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
#ifdef SHADOWS
in vec4 vLight;
#endif
#ifdef TEXTURED
in vec2 vUv;
#endif
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uGloss;
uniform float uWaves;
uniform float uTime;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uSkyColor;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

vec3 toLinear(vec3 c) { return c * c; }
vec3 toDisplay(vec3 c) { return sqrt(max(c, vec3(0.0))); }

#ifdef SHADOWS
float sunVisibility() {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four filtered taps on a square a little over two texels wide: each tap blends four depth tests, so the
    // sixteen together give a soft edge for the price of four lookups.
    float d = uShadowTexel * 1.1;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z));
    return s * 0.25;
}
#endif

void main() {
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
#ifdef GLOSSY
    if (uWaves > 0.0) {
        // Crossing trains of small waves tilt the surface; they run over the world, so neighbours join up.
        vec2 p = vWorld.xz;
        vec2 slope = vec2(cos(p.x * 1.3 + uTime * 1.7) + 0.6 * cos(p.x * 0.7 + p.y * 1.9 + uTime * 2.3),
                          cos(p.y * 1.1 - uTime * 1.3) + 0.6 * cos(p.y * 2.3 - p.x * 0.9 + uTime * 1.9));
        n = normalize(n + vec3(slope.x, 0.0, slope.y) * (0.12 * uWaves));
    }
#endif
    vec4 base = uColor * vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
    // Slow light and dark drifts over the world break up the repeat of a tiled picture seen from afar.
    vec2 w = vWorld.xz;
    base.rgb *= 0.93 + 0.07 * sin(w.x * 0.043 + 1.7 * sin(w.y * 0.029));
#endif
    vec3 albedo = toLinear(base.rgb);
    vec3 toCamera = uCameraPosition - vWorld;
    float distanceToCamera = length(toCamera);
    vec3 view = toCamera / max(distanceToCamera, 1e-4);
    // Sky light from above, the ground's bounce from below, the sun where it reaches.
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float facing = max(dot(n, uToSun), 0.0);
#ifdef SHADOWS
    float visible = facing > 0.0 ? sunVisibility() : 1.0;
#else
    float visible = 1.0;
#endif
    vec3 lit = albedo * (ambient + uSunColor * (facing * visible));
#ifdef GLOSSY
    if (uGloss > 0.0) {
        // Glossy surfaces (water, glass, paint) mirror the sky, more at grazing angles, and catch the sun.
        vec3 r = reflect(-view, n);
        float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, view), 0.0), 5.0);
        vec3 sky = mix(uFogColor, uSkyColor, sqrt(clamp(r.y, 0.0, 1.0)));
        lit = mix(lit, sky, fresnel * uGloss);
        lit += uSunColor * (pow(max(dot(r, uToSun), 0.0), 180.0) * 3.0 * uGloss * visible);
    }
#endif
    // Distance fog, brighter and warmer toward the sun: the haze that the sunlight shines through.
    float t = uFogRange.y > uFogRange.x ? clamp((distanceToCamera - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 0.0;
    float towardSun = max(dot(-view, uToSun), 0.0);
    towardSun *= towardSun;
    towardSun *= towardSun;
    towardSun *= towardSun;  // the eighth power, by squaring
    vec3 fogColor = uFogColor + uSunColor * (towardSun * 0.25);
    lit = mix(lit, fogColor, t * t * (3.0 - 2.0 * t));
    fragColor = vec4(toDisplay(lit), base.a);
}
)";

// Position sits at location 0 as in meshVertex, so the same vertex layout serves both. uModelLight
// must land in the clip space that uLightViewProjection * uModel gives there, or the stored depths
// would not compare with the ones looked up.
const char* const depthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelLight;
void main() { gl_Position = uModelLight * vec4(aPosition, 1.0); }
)";

// The rasteriser writes depth by itself, so there is nothing to output. The body still exists
// because build() compiles both stages.
const char* const depthFragment = R"(
void main() {}
)";

// Vertex numbers 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), so no vertex buffer is
// read. z = w = 1 puts every pixel at depth 1; over a buffer cleared to 1 the depth test must let
// equal values pass. vDirection stays unnormalised here because unit vectors would no longer
// interpolate linearly; skyFragment normalises it for each pixel.
const char* const skyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    // One triangle that covers the viewport, at the far plane: drawn after the opaque meshes, it shades only
    // the pixels they left open. The ray through each corner is worked out here: in a perspective view the far
    // plane's points, and so the rays to them, vary linearly across the screen, so the pixels get them for free.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The colours are mixed and written as they come, without the linear conversion meshFragment does.
// Below the horizon the ground colour is complete at dir.y = -1/6, about 10 degrees down. The disc
// is full within roughly 1.3 degrees of the sun and gone by 1.7. Clamping t at 0 matters because
// the even powers would otherwise mirror the glow behind the viewer. The two glow terms are t to
// the 384th and to the 24th.
const char* const skyFragment = R"(
in vec3 vDirection;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDirection);
    float up = dir.y;
    vec3 c = up >= 0.0 ? mix(uHorizon, uSky, sqrt(up)) : mix(uHorizon, uGround, clamp(-up * 6.0, 0.0, 1.0));
    // The disc, a close glow round it, and the sky brightening toward the sun near the horizon; powers by
    // squaring, which software GL does far faster than pow().
    float t = max(dot(dir, uToSun), 0.0);
    float t2 = t * t, t4 = t2 * t2, t8 = t4 * t4, t16 = t8 * t8, t32 = t16 * t16, t128 = t32 * t32 * t32 * t32;
    float disc = smoothstep(0.99955, 0.99975, t);
    float glow = t128 * t128 * t128 * 0.6 + t16 * t8 * 0.22;
    float haze = t4 * (1.0 - abs(up)) * 0.18;
    c = mix(c, vec3(1.0, 0.98, 0.92), disc) + uSunColor * (glow + haze);
    fragColor = vec4(c, 1.0);
}
)";

// Six vertices make one streak of two triangles, so vertex 15 is corner 3 of drop 2 and the draw
// count should be a multiple of six. The horizontal wrap keeps a column still in the world: with a
// column value of 12, cameras at x = 100 and x = 101 both put it at 87. Height is wrapped relative
// to the camera instead, so drops follow its vertical moves. Fading to nothing at 15 m hides the
// columns jumping across the sides of the box.
const char* const rainVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform float uTime;
uniform float uSpeed;
out float vFade;
float hash(float n) { return fract(sin(n) * 43758.5453); }
void main() {
    int drop = gl_VertexID / 6;
    int corner = gl_VertexID - drop * 6;
    float d = float(drop);
    // Each drop keeps a column of a 30 m box of air; the columns wrap round as the camera moves, so it rains
    // wherever the camera is, and each drop falls through 18 m and starts again at the top.
    float box = 30.0;
    float height = 18.0;
    vec3 p;
    p.x = uCamera.x + mod(hash(d * 1.7 + 0.3) * box - uCamera.x, box) - box * 0.5;
    p.z = uCamera.z + mod(hash(d * 2.9 + 0.7) * box - uCamera.z, box) - box * 0.5;
    p.y = uCamera.y + mod(hash(d * 4.1 + 0.1) * height - uTime * uSpeed, height) - height * 0.5;
    vec3 fall = vec3(0.1, -0.7, 0.04);  // a streak 0.7 m long, leaning with the wind
    // A centimetre wide near by, and never thinner than about a pixel farther off.
    vec3 side = normalize(cross(fall, uCamera - p)) * (0.01 + 0.0012 * distance(p, uCamera));
    float along = (corner == 1 || corner == 2 || corner == 4) ? 1.0 : 0.0;
    float across = (corner == 2 || corner == 4 || corner == 5) ? 1.0 : -1.0;
    vec3 world = p + fall * along + side * across;
    vFade = 1.0 - clamp(distance(world, uCamera) / (box * 0.5), 0.0, 1.0);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The fade goes into alpha alone, so it shows only when blending by source alpha is on.
const char* const rainFragment = R"(
in float vFade;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(uColor.rgb, uColor.a * vFade); }
)";

// The corners (0,0), (2,0) and (0,2) make vUv run from 0 to 1 over the visible part, with v = 0 at
// the bottom as in GL textures.
const char* const edgeVertex = R"(
out vec2 vUv;
void main() {
    // One triangle over the whole picture.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The threshold grows with brightness: a brightest value of 0.8 needs a contrast of 0.1, while
// anything under 0.4 needs 0.05. For a vertical edge with 1 on the left and 0 on the right, dir is
// (0, 2), reduce is 0.0625 and the quotient 32 is clamped to 4 pixels along the edge. The inner
// taps then sit two thirds of a pixel away and the outer ones two pixels. reduce also keeps the
// divisor above zero. The blending taps need linear filtering on uFrame, which FrameTarget sets on
// filterSource_.
const char* const edgeFragment = R"(
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    // The pixel and its four diagonal neighbours, read without filtering (far cheaper on software GL).
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec3 m = texelFetch(uFrame, at, 0).rgb;
    float lm = luma(m);
    float lnw = luma(texelFetchOffset(uFrame, at, 0, ivec2(-1, 1)).rgb);
    float lne = luma(texelFetchOffset(uFrame, at, 0, ivec2(1, 1)).rgb);
    float lsw = luma(texelFetchOffset(uFrame, at, 0, ivec2(-1, -1)).rgb);
    float lse = luma(texelFetchOffset(uFrame, at, 0, ivec2(1, -1)).rgb);
    float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
    // Most of the picture has no edge: it keeps its pixel, and whole blocks of it skip the rest.
    if (hi - lo < max(0.05, hi * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    // Across the edge the corners differ most; blend along it, as far as its slope reaches (up to 4 pixels).
    vec2 dir = vec2((lsw + lse) - (lnw + lne), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -4.0, 4.0) * uTexel;
    vec3 inner = 0.5 * (texture(uFrame, vUv - dir * (1.0 / 6.0)).rgb + texture(uFrame, vUv + dir * (1.0 / 6.0)).rgb);
    vec3 outer = 0.5 * inner + 0.25 * (texture(uFrame, vUv - dir * 0.5).rgb + texture(uFrame, vUv + dir * 0.5).rgb);
    // A wide blend that takes in a colour from beyond the neighbourhood crossed a second edge: keep the narrow one.
    float lOuter = luma(outer);
    fragColor = vec4(lOuter < lo || lOuter > hi ? inner : outer, 1.0);
}
)";

// Positions count from the top left with y downward, in the units of uScreen. On an 800 by 600
// screen, (0,0) maps to (-1,1) and (400,150) to (0,0.5).
const char* const overlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Only the atlas's red channel is read, and it scales alpha. A plain triangle therefore needs uvs
// on a texel whose red is 1 to keep its full opacity.
const char* const overlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r); }
)";

}  // namespace engine::render::shaders
