// The world's GLSL bodies (the version line is added by GlProgram). Internal to the renderer.
#pragma once

#include <string>
#include <string_view>

namespace world_shaders {

// Shared by every lit shader (put before its body by LitSource): the fires' point lights, the
// warm field of the circles (the ground map's blue channel), the colour grade and the fog.
// NOTE: a program reads LIGHT_COUNT lights, a constant: a loop bounded by a uniform would cost
// llvmpipe every slot of the array on every vertex and pixel. The renderer keeps one program per
// count it meets.
inline constexpr const char* kLighting = R"(
uniform vec4 uLightPlace[LIGHT_SLOTS];   // position, 1 / range squared
uniform vec3 uLightColor[LIGHT_SLOTS];   // colour times intensity
uniform sampler2D uGroundMap;            // r: noise, g: thaw, b: warmth
uniform vec4 uGroundMapPlace;            // the map's min x and z, and 1 / its width and depth
uniform vec4 uFog;                       // colour, density per world unit
uniform float uFogStart;                 // world units from the camera where the fog begins

// How much of a light `d` away reaches: smoothly less, nothing at its range (no square root).
float Falloff(vec3 d, float inverseRange2) {
  float f = max(1.0 - dot(d, d) * inverseRange2, 0.0);
  return f * f;
}

// The fires' light on a surface at p facing n. Wrapped, so the side of a log turned away still
// glows a little.
vec3 FireLight(vec3 p, vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    vec3 d = uLightPlace[i].xyz - p;
    float facing = clamp(dot(n, normalize(d)) * 0.6 + 0.4, 0.0, 1.0);
    sum += uLightColor[i] * (Falloff(d, uLightPlace[i].w) * facing);
  }
  return sum;
}

// The same on the flat ground, per pixel, so as cheap as can be: how the ground faces each light
// is left out (they stand low over it). For the light at L and the pixel at p = camera + e,
//   1 - |L - p|^2 / range^2 = reach - |e|^2 / range^2,  reach = 1 - (|m|^2 - 2 m.e) / range^2,
// with m = L - camera. `reach` is linear in p, so the vertices work it out (GroundReach) and the
// pixel only adds the part of its squared distance from the camera `eye2`, which its fog needs too.
float GroundReach(int light, vec3 e, vec3 camera) {
  vec3 m = uLightPlace[light].xyz - camera;
  return 1.0 - (dot(m, m) - 2.0 * dot(m, e)) * uLightPlace[light].w;
}
vec3 GroundFireLight(float reach[LIGHT_SLOTS], float eye2) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    float f = max(reach[i] - eye2 * uLightPlace[i].w, 0.0);
    sum += uLightColor[i] * (f * f);
  }
  return sum * 0.7;
}

vec2 GroundMapUv(vec3 p) { return (p.xz - uGroundMapPlace.xy) * uGroundMapPlace.zw; }
vec3 GroundField(vec3 p) { return textureLod(uGroundMap, GroundMapUv(p), 0.0).rgb; }

// The colour grade: bluer outside the warm circles, golden inside. A plain tint, so that it
// costs a pixel next to nothing.
vec3 Grade(vec3 c, float warm) {
  return c * mix(vec3(0.92, 0.97, 1.07), vec3(1.08, 1.01, 0.90), warm);
}

// Nothing near the camera; what is far fades into the haze. `distance` from the camera.
float FogAt(float distance) {
  float d = max(distance - uFogStart, 0.0) * uFog.w;
  return 1.0 - exp(-d * d);
}
float Fog(vec3 p, vec3 camera) { return FogAt(length(p - camera)); }
)";

// A lit shader's source: `defines` (lines of "#define ..."), the number of lights it reads,
// kLighting, then `body`.
inline std::string LitSource(std::string_view defines, int lightCount, std::string_view body) {
  std::string source(defines);
  source += "#define LIGHT_COUNT " + std::to_string(lightCount) + "\n";
  source += "#define LIGHT_SLOTS " + std::to_string(lightCount > 0 ? lightCount : 1) + "\n";  // no empty arrays
  source += kLighting;
  source += body;
  return source;
}

// Shared by parts and snow: the vertices of a MeshBatch, already placed in the world. The light
// and the warm field are worked out per vertex (the parts are small and faceted); the fog per
// fragment. With GROUND (the snowy ground: few, far-apart vertices) the fires' light is left to
// the fragments, the vertices giving them what is linear in the position (see GroundFireLight).
inline constexpr const char* kPartVertex = R"(
layout(location = 0) in vec3 aPosition;   // world space
layout(location = 1) in vec3 aNormal;     // world space, unit length
layout(location = 2) in vec4 aColor;      // the part's tint times the mesh's vertex colour
layout(location = 3) in float aUnlit;

uniform mat4 uViewProjection;
uniform vec3 uSunDirection;   // toward the sun
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;

out vec4 vColor;
out vec4 vLight;   // rgb: light on the surface; a: 1 for a surface in fog and grade, 0 for an unlit one
out vec3 vWorld;
out float vWarm;   // the warm field of the circles here
#ifdef GROUND
uniform vec3 uCameraPosition;
// The snow's colour and the sun and sky on it: the same all over a flat ground part, so not
// interpolated for every pixel.
flat out vec3 vSnowColor;
flat out vec3 vSunLight;
out vec2 vMapUv;                  // where the ground map holds this point
out vec3 vEye;                    // from the camera to here
out float vReach[LIGHT_SLOTS];    // of each light, see GroundFireLight
#endif

void main() {
  vec4 p = vec4(aPosition, 1.0);
  if (aUnlit > 0.5) {
    vLight = vec4(1.0, 1.0, 1.0, 0.0);
  } else {
    vec3 n = aNormal;
    float sun = max(dot(n, uSunDirection), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vLight = vec4(ambient + uSunColor * sun, 1.0);
#ifndef GROUND
    vLight.rgb += FireLight(p.xyz, n);
#endif
  }
  vWarm = GroundField(p.xyz).b;
#ifdef GROUND
  vSnowColor = aColor.rgb;
  vSunLight = vLight.rgb;
  vMapUv = GroundMapUv(p.xyz);
  vEye = p.xyz - uCameraPosition;
  for (int i = 0; i < LIGHT_SLOTS; ++i) vReach[i] = i < LIGHT_COUNT ? GroundReach(i, vEye, uCameraPosition) : 0.0;
#endif
  vColor = aColor;
  vWorld = p.xyz;
  gl_Position = uViewProjection * p;
}
)";

inline constexpr const char* kPartFragment = R"(
in vec4 vColor;
in vec4 vLight;
in vec3 vWorld;
in float vWarm;
uniform vec3 uCameraPosition;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 lit = vColor.rgb * vLight.rgb;
  lit = mix(lit, Grade(lit, vWarm), vLight.a);
  // Per fragment: a large part (a wall) spans near and far.
  float fog = Fog(vWorld, uCameraPosition) * vLight.a;
  fragColor = vec4(mix(lit, uFog.rgb, fog), vColor.a);
}
)";

// The ground's field: a soft noise and how far the snow has thawed into grass inside the
// published circles, with a ragged soft edge. It depends on the world position and the circles
// only, so it is baked into a texture (GroundMap) whenever they change, not worked out for every
// pixel of every frame. Built once per circle count: prefixed with CIRCLE_COUNT and CIRCLE_ARRAY.
inline constexpr const char* kGroundBakeVertex = R"(
layout(location = 0) in vec2 aCorner;   // -1 .. 1
uniform vec4 uBounds;                   // the map's world x and z: min x, min z, max x, max z
out vec2 vWorldXZ;
void main() {
  vWorldXZ = mix(uBounds.xy, uBounds.zw, aCorner * 0.5 + 0.5);
  gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

inline constexpr const char* kGroundBakeFragment = R"(
in vec2 vWorldXZ;
uniform vec4 uCircles[CIRCLE_ARRAY];   // centre, radius
layout(location = 0) out vec4 fragColor;

float hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = hash(i), b = hash(i + vec2(1.0, 0.0)), c = hash(i + vec2(0.0, 1.0)), d = hash(i + vec2(1.0, 1.0));
  return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

void main() {
  vec2 xz = vWorldXZ;
  float n = noise(xz * 0.45);
  float thaw = 0.0;
  float warm = 0.0;  // smooth, reaching a little past the thaw: it drives the colour grade
  // NOTE: a constant count (one program per count) lets the compiler unroll the loop; a loop
  // bounded by a uniform costs llvmpipe all the rounds of the array on every fragment.
  for (int i = 0; i < CIRCLE_COUNT; ++i) {
    vec4 c = uCircles[i];
    float edge = max(0.6, c.w * 0.15);
    float centre = length(xz - c.xz);
    float dist = centre + (n - 0.5) * edge * 1.2;
    thaw = max(thaw, 1.0 - smoothstep(c.w - edge, c.w + edge * 0.5, dist));
    warm = max(warm, 1.0 - smoothstep(c.w * 0.6, c.w + 2.5, centre));
  }
  fragColor = vec4(n, thaw, warm, 1.0);
}
)";

// Snow, thawed into grass where the ground map says so. Prefixed with SNOW_CAP for snow lying on
// model meshes: it reads the same map and melts away where the ground below has thawed. With
// GROUND (the ground itself, which covers most of the screen) the fires light it per fragment,
// from what its vertices worked out.
inline constexpr const char* kSnowFragment = R"(
#ifdef GROUND
flat in vec3 vSnowColor;
flat in vec3 vSunLight;
in vec2 vMapUv;
in vec3 vEye;
in float vReach[LIGHT_SLOTS];
#else
in vec4 vColor;
in vec4 vLight;
in vec3 vWorld;
uniform vec3 uCameraPosition;
#endif
layout(location = 0) out vec4 fragColor;

void main() {
#ifdef GROUND
  vec3 field = textureLod(uGroundMap, vMapUv, 0.0).rgb;
  float eye2 = dot(vEye, vEye);
  vec3 snowColor = vSnowColor;
#else
  vec3 field = GroundField(vWorld);
  vec3 snowColor = vColor.rgb;
#endif
  float n = field.r, thaw = field.g;
#ifdef SNOW_CAP
  // Snow on a tree, a rock or a roof melts away where the ground turns green, ragged at the edge.
  if (thaw > 0.5) discard;
  thaw = 0.0;
#endif
  vec3 snow = snowColor * (0.965 + 0.035 * n);
  vec3 grass = mix(vec3(0.27, 0.46, 0.18), vec3(0.40, 0.58, 0.22), n);
  vec3 albedo = mix(snow, grass, thaw);
#ifdef GROUND
  vec3 lit = Grade(albedo * (vSunLight + GroundFireLight(vReach, eye2)), field.b);
  float fog = FogAt(sqrt(eye2));
#else
  vec3 lit = Grade(albedo * vLight.rgb, field.b);
  float fog = Fog(vWorld, uCameraPosition);
#endif
  fragColor = vec4(mix(lit, uFog.rgb, fog), 1.0);
}
)";

// A fire's flame: the mesh stands on its origin about one unit tall (before the part's scale),
// and every vertex sways, licks up and down and swells by its height, the tongues out of step
// by their angle round the middle, each flame out of step with the others by where it stands.
// Glowing (no light, no fog), fading toward the tips. Instanced: the instance layout of
// PartInstance (see MeshBuffers.h).
inline constexpr const char* kFlameVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iWorld0;
layout(location = 3) in vec4 iWorld1;
layout(location = 4) in vec4 iWorld2;
layout(location = 5) in vec4 iWorld3;
layout(location = 9) in vec4 iColor;
layout(location = 11) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uTime;   // seconds, wrapped so that the waves keep their precision
out vec4 vColor;

void main() {
  mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
  float phase = dot(iWorld3.xz, vec2(1.7, 2.3));
  vec3 p = aPosition;
  float h = clamp(p.y, 0.0, 1.2);
  float bend = h * h;
  float a = atan(p.z, p.x);
  float t = uTime;
  p.x += (sin(t * 4.1 + phase + h * 2.5) * 0.09 + sin(t * 9.7 + a * 2.0 + phase) * 0.04) * bend;
  p.z += (cos(t * 3.7 + phase * 1.3 + h * 2.0) * 0.09 + cos(t * 8.3 + a * 3.0 + phase) * 0.04) * bend;
  p.y *= 1.0 + 0.13 * sin(t * 11.0 + phase + a * 1.5) * h;
  p.xz *= 1.0 + 0.16 * sin(t * 13.0 + a * 3.0 - p.y * 6.0 + phase) * h;
  float glow = 0.92 + 0.08 * sin(t * 17.0 + phase);
  vColor = vec4((iColor * aColor).rgb * glow, iColor.a * aColor.a * (1.0 - 0.12 * smoothstep(0.5, 1.0, h)));
  gl_Position = uViewProjection * (world * vec4(p, 1.0));
}
)";

inline constexpr const char* kFlameFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A soft dark disc on the ground, one per shadow instance.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;       // -1 .. 1
layout(location = 1) in vec4 iShadow;       // centre, radius
layout(location = 2) in float iStrength;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vStrength;
void main() {
  vLocal = aCorner;
  vStrength = iStrength;
  vec3 p = iShadow.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iShadow.w + vec3(0.0, 0.02, 0.0);
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// r is the squared distance from the centre, which saves a square root. The disc is even up to r =
// 0.25, half the radius, and gone at r = 1, so the quad's corners, where r is 2, stay clear and no
// square edge shows. At full strength the middle has an alpha of 0.38; at r = 0.625, about 0.79 of
// the radius, smoothstep gives 0.5 and the alpha is 0.19. The colour is not multiplied by alpha,
// as the blend function in WorldRenderer does that.
inline constexpr const char* kShadowFragment = R"(
in vec2 vLocal;
in float vStrength;
layout(location = 0) out vec4 fragColor;
void main() {
  float r = dot(vLocal, vLocal);
  float a = (1.0 - smoothstep(0.25, 1.0, r)) * 0.38 * vStrength;
  fragColor = vec4(0.10, 0.13, 0.22, a);
}
)";

// Camera-facing soft particles, or flat marks on the ground.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;        // -1 .. 1
layout(location = 1) in vec4 iParticle;      // position, size
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iFlat;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform vec4 uFog;
uniform float uFogStart;
out vec2 vLocal;
out vec4 vColor;
void main() {
  vLocal = aCorner;
  float halfSize = iParticle.w * 0.5;
  vec3 p = iFlat > 0.5 ? iParticle.xyz + vec3(aCorner.x, 0.03, aCorner.y) * vec3(halfSize, 1.0, halfSize)
                       : iParticle.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * halfSize;
  float d = max(length(p - uCameraPosition) - uFogStart, 0.0) * uFog.w;
  float fog = 1.0 - exp(-d * d);
  vColor = vec4(mix(iColor.rgb, uFog.rgb, fog), iColor.a);
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// The same squared-distance falloff as the shadows, starting at r = 0.3, about 0.55 of the way to
// the rim. At r = 0.65 a particle has half its own alpha. Fragments that would barely show,
// including the corners beyond the rim, are discarded and so skip blending. The colour already
// includes the fog, worked out per vertex because a particle is small. It is written without
// multiplying by alpha, to match the blend function set before the shadow pass.
inline constexpr const char* kParticleFragment = R"(
in vec2 vLocal;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  float r = dot(vLocal, vLocal);
  float a = (1.0 - smoothstep(0.3, 1.0, r)) * vColor.a;
  if (a <= 0.003) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

}  // namespace world_shaders
