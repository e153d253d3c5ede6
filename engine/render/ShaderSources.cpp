/*
 * Holds the GLSL text of the vertex and fragment stages as constant strings, assembled at compile
 * time from shared macros and raw literals. The bodies carry no #version line, so the text from
 * Header has to go in front of each before it is compiled. Stages are joined by the names and
 * types of their in and out variables: a fragment stage links only with a vertex stage that writes
 * everything it uses. Meshes, effects and full-screen passes each have their own vertex stages,
 * and attribute locations are fixed in the text, so vertex buffers must follow them.
 */
#include "engine/render/ShaderSources.h"

namespace vantor::shaders {

// GLSL wants #version before anything else, so this text comes first and any #define goes between
// it and the body. ES gives fragment shaders no default precision for float, and none for
// sampler2DShadow, hence the two extra lines.
std::string Header(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
              : "#version 330 core\n";
}

// Vertex layout shared by every mesh.
#define VANTOR_MESH_INPUTS                                  \
  "layout(location = 0) in vec3 aPosition;\n"               \
  "layout(location = 1) in vec3 aNormal;\n"                 \
  "layout(location = 2) in vec4 aColor;\n"                  \
  "layout(location = 3) in vec2 aUV;\n"                     \
  "layout(location = 4) in vec3 aSmoothNormal;\n"

// What a lit mesh takes per instance, so one draw covers every copy of a mesh:
// its placement and the material values that differ from car to car.
#define VANTOR_LIT_INSTANCE_INPUTS                          \
  "layout(location = 5) in mat4 iModel;\n"                  \
  "layout(location = 9) in mat3 iNormalMatrix;\n"           \
  "layout(location = 12) in vec4 iColor;\n"                 \
  "layout(location = 13) in vec4 iEmissionColor;\n"         \
  "layout(location = 14) in vec4 iDamageOutlineColor;\n"    \
  "layout(location = 15) in vec2 iGlossDamage;\n" /* _Glossiness, _DamageOutline */

// Linear fog: with start 50 and end 150, a point at distance 100 gets half the fog colour. The
// floor of 0.001 avoids a division by zero when start and end coincide, and uFog.z = 0 leaves the
// colour unchanged.
#define VANTOR_FOG                                                                      \
  "uniform vec4 uFog;\n" /* start, end, on (0/1), unused */                             \
  "uniform vec3 uFogColor;\n"                                                           \
  "vec3 ApplyFog(vec3 c, float dist) {\n"                                               \
  "  float f = uFog.z * clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);\n" \
  "  return mix(c, uFogColor, f);\n"                                                    \
  "}\n"

// What both lit vertex stages hand on to the fragment stages.
#define VANTOR_LIT_OUTPUTS        \
  "out vec3 vWorld;\n"            \
  "out vec3 vNormal;\n"           \
  "out vec4 vColor;\n"            \
  "out vec2 vUV;\n"               \
  "out vec4 vShadowPos;\n"

// Writes only the five shared outputs. kUnlitFragment needs no more, but kLitFragment also reads
// vTint, vEmission, vDamageColor and vGlossDamage, which come from the instanced stage alone.
const char* const kLitVertex = VANTOR_MESH_INPUTS VANTOR_LIT_OUTPUTS R"(
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProj;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = normalize(uNormalMatrix * aNormal);
  vColor = aColor;
  vUV = aUV;
  vShadowPos = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// The matrices take one location per column, iModel 5 to 8 and iNormalMatrix 9 to 11, so the
// inputs fill locations 0 to 15. Sixteen is all that GL 3.3 and ES 3.0 guarantee; another
// per-instance value has to be packed into an existing one, as iGlossDamage does. The material
// outputs are flat because they are equal at every vertex of an instance; their names and types
// must match kLitFragment.
const char* const kLitInstancedVertex = VANTOR_MESH_INPUTS VANTOR_LIT_INSTANCE_INPUTS VANTOR_LIT_OUTPUTS R"(
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
flat out vec4 vTint;
flat out vec4 vEmission;
flat out vec4 vDamageColor;
flat out vec2 vGlossDamage;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = normalize(iNormalMatrix * aNormal);
  vColor = aColor;
  vUV = aUV;
  vShadowPos = uLightViewProj * world;
  vTint = iColor;
  vEmission = iEmissionColor;
  vDamageColor = iDamageOutlineColor;
  vGlossDamage = iGlossDamage;
  gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = VANTOR_FOG R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec4 vShadowPos;
flat in vec4 vTint;
flat in vec4 vEmission;
flat in vec4 vDamageColor;
flat in vec2 vGlossDamage;
layout(location = 0) out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;      // toward the sun
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadow;      // strength, texel size, taps (1 or 4), on (0/1)

float SunVisibility() {
  if (uShadow.w < 0.5) return 1.0;
  vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit;
  if (uShadow.z > 1.5) {
    float t = uShadow.y * 0.75;
    lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-t, -t), p.z)) +
                  texture(uShadowMap, vec3(p.xy + vec2(t, -t), p.z)) +
                  texture(uShadowMap, vec3(p.xy + vec2(-t, t), p.z)) +
                  texture(uShadowMap, vec3(p.xy + vec2(t, t), p.z)));
  } else {
    lit = texture(uShadowMap, p);
  }
  return mix(1.0, lit, uShadow.x);
}

void main() {
  vec3 n = normalize(vNormal);
  // Vertex alpha marks painted parts: they take the material colour as a tint.
  vec3 albedo = vColor.rgb * mix(vec3(1.0), vTint.rgb, vColor.a);
  albedo = mix(albedo, vDamageColor.rgb, 0.6 * clamp(vGlossDamage.y, 0.0, 1.0));
  vec3 v = normalize(uCameraPos - vWorld);
  float ndl = max(dot(n, uSunDir), 0.0);
  float sun = ndl * SunVisibility();
  // Sky from above, a darker bounce from below.
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  vec3 h = normalize(uSunDir + v);
  float specular = pow(max(dot(n, h), 0.0), 8.0 + 120.0 * vGlossDamage.x) * vGlossDamage.x * sun;
  vec3 color = albedo * (ambient + uSunColor * sun) + uSunColor * specular + vEmission.rgb;
  fragColor = vec4(ApplyFog(color, distance(uCameraPos, vWorld)), 1.0);
}
)";

// Opacity comes from _Color alone: vertex alpha is the paint mask and is replaced by 1. Fog
// changes the colour but not the alpha. The inputs match the outputs of kLitVertex.
const char* const kUnlitFragment = VANTOR_FOG R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec4 vShadowPos;
layout(location = 0) out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec4 _Color;
void main() {
  vec4 c = vec4(vColor.rgb, 1.0) * _Color;
  fragColor = vec4(ApplyFog(c.rgb, distance(uCameraPos, vWorld)), c.a);
}
)";

// Back faces pushed out along the averaged normals: a solid rim around the mesh.
const char* const kOutlineVertex = VANTOR_MESH_INPUTS R"(
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform float uWidth;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  world.xyz += normalize(uNormalMatrix * aSmoothNormal) * uWidth;
  gl_Position = uViewProj * world;
}
)";

const char* const kOutlineFragment = R"(
layout(location = 0) out vec4 fragColor;
uniform vec4 uColor;
void main() { fragColor = vec4(uColor.rgb, 1.0); }
)";

// iModel sits at location 5 as in kLitInstancedVertex, so both stages read placements from the
// same attribute slots.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 5) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPosition, 1.0); }
)";

// The lit stage compares against depth, so the constant colour written here carries no
// information.
const char* const kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// With strength 1 the surface moves out 0.25 units at the impact and about 0.14 inward one unit
// away, where cos(3) is near -1. The normal stays that of the undisturbed surface. vRipple takes
// the absolute value so that crests and troughs both glow.
const char* const kBubbleVertex = VANTOR_MESH_INPUTS R"(
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 _HitPos;
uniform float _DisplacementStrength;
out vec3 vWorld;
out vec3 vNormal;
out float vRipple;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  // A ring wave around the impact, fading with distance.
  float d = distance(world.xyz, _HitPos.xyz);
  float ripple = _DisplacementStrength * cos(d * 3.0) * exp(-d * 0.6);
  world.xyz += n * ripple * 0.25;
  vWorld = world.xyz;
  vNormal = n;
  vRipple = abs(ripple);
  gl_Position = uViewProj * world;
}
)";

// Noise blends the hashes of eight lattice corners and stays within 0 to 1. The factors 0.999 and
// 1.001 make the ends exact: _Disolve 0 discards nothing and 1 discards everything. In between,
// with noise 0.5, the bottom goes at about 0.27 and the top at about 0.72. The glowing edge is
// switched off at _Disolve 0, or low field values would light up on a whole bubble. The scene
// behind is mixed in here and alpha is 1, so uSceneColor must be a texture other than the one
// being drawn to.
const char* const kBubbleFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in float vRipple;
layout(location = 0) out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec2 uScreenSize;
uniform sampler2D uSceneColor;
uniform vec4 _Color;
uniform vec4 _RimColor;
uniform float _Disolve;
uniform float _DissolveStartHeight;
uniform float _DissolveHeight;
uniform vec4 _ObjScreenPos;
uniform float _Magnify;

float Hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Noise(vec3 x) {
  vec3 i = floor(x), f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
             f.z);
}

void main() {
  // The dissolve eats the bubble from its start height upward, in noisy patches.
  float height = clamp((vWorld.y - _DissolveStartHeight) / max(_DissolveHeight, 0.001), 0.0, 1.0);
  float field = 0.999 * (0.55 * Noise(vWorld * 2.5) + 0.45 * height);
  float edge = field - _Disolve * 1.001;
  if (edge < 0.0) discard;
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCameraPos - vWorld);
  float fresnel = pow(1.0 - abs(dot(n, v)), 2.5);
  vec2 uv = gl_FragCoord.xy / uScreenSize;
  // Magnify the picture behind toward the bubble's centre on screen.
  vec2 bent = uv + (_ObjScreenPos.xy - uv) * _Magnify * (1.0 - fresnel);
  vec3 behind = texture(uSceneColor, bent).rgb;
  vec3 color = mix(behind, _Color.rgb, _Color.a) + _RimColor.rgb * (fresnel + vRipple * 1.5);
  color += _RimColor.rgb * (1.0 - smoothstep(0.0, 0.06, edge)) * step(0.001, _Disolve);
  fragColor = vec4(color, 1.0);
}
)";

// Positions arrive in world space, so there is no model matrix. Colour is at location 1 and UV at
// 2, unlike the mesh layout, so mesh buffers do not fit this stage.
const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUV;
void main() {
  vColor = aColor;
  vUV = aUV;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// UVs are centred on zero: the circle reaches its rim at length 1, and the ribbon fades toward x =
// -1 and 1. A circle is solid up to radius 0.35 and then fades out. Colour is not multiplied by
// alpha, which blending has to allow for.
const char* const kEffectFragment = R"(
in vec4 vColor;
in vec2 vUV;
layout(location = 0) out vec4 fragColor;
uniform int uShape;  // 0 soft circle, 1 square, 2 ribbon
void main() {
  float a = 1.0;
  if (uShape == 0) {
    float r = length(vUV);
    if (r > 1.0) discard;
    a = 1.0 - smoothstep(0.35, 1.0, r);
  } else if (uShape == 2) {
    a = 1.0 - smoothstep(0.55, 1.0, abs(vUV.x));
  }
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Draw three vertices; no attributes are read. IDs 0, 1 and 2 give p = (0,0), (2,0) and (0,2),
// hence corners (-1,-1), (3,-1) and (-1,3): one triangle that covers the screen, with vUV running
// 0 to 1 across the visible part.
const char* const kFullscreenVertex = R"(
out vec2 vUV;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uRect is in gl_FragCoord pixels, counted from the lower left, and its width and height must not
// be zero. With x = 100 and width 50, pixel position 125 maps to 0 and 150 to 1.
const char* const kEllipseFragment = R"(
layout(location = 0) out vec4 fragColor;
uniform vec4 uRect;
uniform vec4 uColor;
void main() {
  vec2 p = (gl_FragCoord.xy - uRect.xy) / uRect.zw * 2.0 - 1.0;
  if (dot(p, p) > 1.0) discard;
  fragColor = uColor;
}
)";

// The order matters: exposure and filter, contrast, saturation, then the vignette, whose colour is
// therefore not graded. Contrast can push values outside 0 to 1, so the clamp comes last.
// VANTOR_CHROMATIC has to be defined ahead of this body to get the three-sample path. The vignette
// reaches full intensity in the corners (0.707 * 1.414 = 1) and about 0.83 of it at the middle of
// each edge.
const char* const kPostFragment = R"(
in vec2 vUV;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uSource;
uniform float uExposure;    // linear factor
uniform float uContrast;    // factor around mid grey
uniform float uSaturation;  // 0 grey, 1 unchanged, 2 doubled
uniform vec3 uColorFilter;
uniform float uChromatic;   // 0..1
uniform vec4 uVignette;     // rgb, intensity
void main() {
  vec2 fromCenter = vUV - 0.5;
  vec3 c;
#ifdef VANTOR_CHROMATIC
  // Radial: nothing at the centre, growing with the square of the distance to the edges.
  vec2 shift = fromCenter * length(fromCenter) * uChromatic * 0.07;
  c.r = texture(uSource, vUV - shift).r;
  c.g = texture(uSource, vUV).g;
  c.b = texture(uSource, vUV + shift).b;
#else
  // The source is the size of the target: one texel, unfiltered.
  c = texelFetch(uSource, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
  c *= uExposure * uColorFilter;
  c = (c - 0.5) * uContrast + 0.5;
  float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(grey), c, uSaturation);
  float vig = smoothstep(0.3, 0.85, length(fromCenter) * 1.414) * uVignette.a;
  c = mix(c, uVignette.rgb, vig);
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Samples by normalized vUV, so source and window may differ in size, and forces alpha to 1
// whatever the source holds.
const char* const kCopyFragment = R"(
in vec2 vUV;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uSource;
void main() { fragColor = vec4(texture(uSource, vUV).rgb, 1.0); }
)";

#undef VANTOR_MESH_INPUTS
#undef VANTOR_LIT_INSTANCE_INPUTS
#undef VANTOR_FOG

}  // namespace vantor::shaders
