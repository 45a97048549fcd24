// The bodies of the renderer's shaders (the version header is added when they are built).
#pragma once

namespace engine::render::shaders {

/// Lit meshes: sun (lambert, with the shadow map), sky and ground ambient, gloss and waves, fog toward the horizon.
/// Built in variants: TEXTURED (a picture), GLOSSY (gloss or waves), SHADOWS (the sun's shadow map), since software
/// GL runs both sides of a branch and pays for what a mesh does not use.
extern const char* const meshVertex;
extern const char* const meshFragment;
/// Depth only, from the sun, for the shadow map.
extern const char* const depthVertex;
extern const char* const depthFragment;
/// The sky gradient with the sun's disc, on the far plane behind everything.
extern const char* const skyVertex;
extern const char* const skyFragment;
/// Streaks of rain in a box of air around the camera, made from the vertex number alone.
extern const char* const rainVertex;
extern const char* const rainFragment;
/// Smooths the stair-steps of edges in the finished 3D picture (one sample a pixel): where the corners' brightness
/// differs, blends along the edge.
extern const char* const edgeVertex;
extern const char* const edgeFragment;
/// The 2D layer: coloured triangles, textured by the glyph atlas's coverage.
extern const char* const overlayVertex;
extern const char* const overlayFragment;

}  // namespace engine::render::shaders
