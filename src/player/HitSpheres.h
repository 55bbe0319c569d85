// The debugging view of hit spheres (Q shows them, W hides them): the sphere mesh scaled to a
// radius at a point, with whatever render states are current.
#pragma once

struct GraphicsDevice;

void DrawHitSphere(GraphicsDevice& graphics, float radius, float x, float y, float z);
