// The world's GLSL bodies (the version line is added by GlProgram). Internal to the renderer.
#pragma once

namespace world_shaders {

// Shared by parts and snow: the instance layout of PartInstance. The light is worked out per
// vertex (the parts are small and faceted); the fog per fragment.
inline constexpr const char* kPartVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iWorld0;
layout(location = 3) in vec4 iWorld1;
layout(location = 4) in vec4 iWorld2;
layout(location = 5) in vec4 iWorld3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iUnlit;
layout(location = 11) in vec4 aColor;   // a model mesh's vertex colour; white for primitives

uniform mat4 uViewProjection;
uniform vec3 uSunDirection;   // toward the sun
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;

out vec4 vColor;
out vec4 vLight;   // rgb: light on the surface; a: 1 for a surface in fog, 0 for an unlit one
out vec3 vWorld;

void main() {
  mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
  vec4 p = world * vec4(aPosition, 1.0);
  if (iUnlit > 0.5) {
    vLight = vec4(1.0, 1.0, 1.0, 0.0);
  } else {
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    float sun = max(dot(n, uSunDirection), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vLight = vec4(ambient + uSunColor * sun, 1.0);
  }
  vColor = iColor * aColor;
  vWorld = p.xyz;
  gl_Position = uViewProjection * p;
}
)";

inline constexpr const char* kPartFragment = R"(
in vec4 vColor;
in vec4 vLight;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec4 uFog;   // colour, density per world unit
layout(location = 0) out vec4 fragColor;
void main() {
  // Per fragment: a large part (a wall) spans near and far.
  float d = length(vWorld - uCameraPosition) * uFog.w;
  float fog = (1.0 - exp(-d * d)) * vLight.a;
  fragColor = vec4(mix(vColor.rgb * vLight.rgb, uFog.rgb, fog), vColor.a);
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
  // NOTE: a constant count (one program per count) lets the compiler unroll the loop; a loop
  // bounded by a uniform costs llvmpipe all the rounds of the array on every fragment.
  for (int i = 0; i < CIRCLE_COUNT; ++i) {
    vec4 c = uCircles[i];
    float edge = max(0.6, c.w * 0.15);
    float dist = length(xz - c.xz) + (n - 0.5) * edge * 1.2;
    thaw = max(thaw, 1.0 - smoothstep(c.w - edge, c.w + edge * 0.5, dist));
  }
  fragColor = vec4(n, thaw, 0.0, 1.0);
}
)";

// Snow, thawed into grass where the ground map says so. Prefixed with SNOW_CAP for snow lying on
// model meshes: it reads the same map and melts away where the ground below has thawed.
inline constexpr const char* kSnowFragment = R"(
in vec4 vColor;
in vec4 vLight;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec4 uFog;
uniform sampler2D uGroundMap;   // r: noise, g: thaw
uniform vec4 uGroundMapPlace;   // the map's min x and z, and 1 / its width and depth
layout(location = 0) out vec4 fragColor;

void main() {
  vec2 field = textureLod(uGroundMap, (vWorld.xz - uGroundMapPlace.xy) * uGroundMapPlace.zw, 0.0).rg;
  float n = field.r, thaw = field.g;
#ifdef SNOW_CAP
  // Snow on a tree, a rock or a roof melts away where the ground turns green, ragged at the edge.
  if (thaw > 0.5) discard;
  thaw = 0.0;
#endif
  vec3 snow = vColor.rgb * (0.965 + 0.035 * n);
  vec3 grass = mix(vec3(0.27, 0.46, 0.18), vec3(0.40, 0.58, 0.22), n);
  vec3 albedo = mix(snow, grass, thaw);
  float d = length(vWorld - uCameraPosition) * uFog.w;
  fragColor = vec4(mix(albedo * vLight.rgb, uFog.rgb, 1.0 - exp(-d * d)), 1.0);
}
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
out vec2 vLocal;
out vec4 vColor;
void main() {
  vLocal = aCorner;
  float halfSize = iParticle.w * 0.5;
  vec3 p = iFlat > 0.5 ? iParticle.xyz + vec3(aCorner.x, 0.03, aCorner.y) * vec3(halfSize, 1.0, halfSize)
                       : iParticle.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * halfSize;
  float d = length(p - uCameraPosition) * uFog.w;
  float fog = 1.0 - exp(-d * d);
  vColor = vec4(mix(iColor.rgb, uFog.rgb, fog), iColor.a);
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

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
