// The skinned meshes' vertex shader (the fragment shader is the parts' one). Internal to the
// renderer; the version line is added by GlProgram, and world_shaders::kLighting goes before it.
#pragma once

namespace mesh_shaders {

// Outputs as the parts' vertex shader: colour, light (alpha 1 where fog and grade apply), world
// position, warm field.
inline constexpr const char* kSkinnedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 11) in vec4 aColor;
layout(location = 12) in vec4 aJoints;
layout(location = 13) in vec4 aWeights;

uniform mat4 uViewProjection;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform float uUnlit;
uniform mat4 uJoints[JOINT_COUNT];

out vec4 vColor;
out vec4 vLight;
out vec3 vWorld;
out float vWarm;

void main() {
  mat4 skin = uJoints[int(aJoints.x)] * aWeights.x + uJoints[int(aJoints.y)] * aWeights.y +
              uJoints[int(aJoints.z)] * aWeights.z + uJoints[int(aJoints.w)] * aWeights.w;
  vec4 p = uWorld * (skin * vec4(aPosition, 1.0));
  if (uUnlit > 0.5) {
    vLight = vec4(1.0, 1.0, 1.0, 0.0);
  } else {
    vec3 n = normalize(uNormalMatrix * (mat3(skin) * aNormal));
    float sun = max(dot(n, uSunDirection), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vLight = vec4(ambient + uSunColor * sun + FireLight(p.xyz, n), 1.0);
  }
  vWarm = GroundField(p.xyz).b;
  vColor = uColor * aColor;
  vWorld = p.xyz;
  gl_Position = uViewProjection * p;
}
)";

}  // namespace mesh_shaders
