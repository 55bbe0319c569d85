# The toon look of the scenery: a paint pass that shades each surface in the steps of the ramp in
# ToonTex, lit from Light, and an ink pass that outlines it.
# Matrices arrive as the game builds them (row vectors): in GLSL, "Matrix * vector" gives their
# product. ToScreen, ApplyFog and the "<texture>Set" flags come with every effect.
parameter matrix World
parameter matrix WView
parameter matrix WVProj
parameter vector Light
parameter vector Ambient
parameter texture ToonTex
parameter vector Diffuse
parameter texture MeshTex

technique ToonPaintInk

pass Paint
vertex
out vec3 worldNormal;
out vec2 texCoord;
out float eyeDepth;
void main() {
  gl_Position = ToScreen(WVProj * vec4(inPosition, 1.0));
  worldNormal = (World * vec4(inNormal, 0.0)).xyz;
  texCoord = inTexCoord;
  eyeDepth = (WView * vec4(inPosition, 1.0)).z;
}
end
fragment
in vec3 worldNormal;
in vec2 texCoord;
in float eyeDepth;
void main() {
  // Light is the way the light travels, as for the device's own lights. Half-Lambert, so that
  // the ramp's dark end is reached only facing right away from the light.
  vec3 n = length(worldNormal) > 0.0 ? normalize(worldNormal) : vec3(0.0, 0.0, -1.0);
  float lit = 0.5 - 0.5 * dot(n, normalize(Light.xyz));
  vec3 ramp = ToonTexSet ? texture(ToonTex, vec2(clamp(lit, 0.02, 0.98), 0.5)).rgb : vec3(lit);
  vec4 surface = Diffuse * (MeshTexSet ? texture(MeshTex, texCoord) : vec4(1.0));
  vec3 colour = surface.rgb * (ramp + Ambient.rgb);
  fragColour = ApplyFog(vec4(colour, surface.a), eyeDepth);
}
end

# The back faces, pushed outwards by a pixel or two on screen, show as an ink line round the
# silhouette.
pass Ink
state CULLMODE 2
vertex
out float eyeDepth;
void main() {
  vec4 clip = WVProj * vec4(inPosition, 1.0);
  vec2 outward = (WVProj * vec4(inNormal, 0.0)).xy;
  if (length(outward) > 0.0) clip.xy += normalize(outward) * 0.004 * clip.w;
  gl_Position = ToScreen(clip);
  eyeDepth = (WView * vec4(inPosition, 1.0)).z;
}
end
fragment
in float eyeDepth;
void main() {
  fragColour = ApplyFog(vec4(0.06, 0.07, 0.12, Diffuse.a), eyeDepth);
}
end
