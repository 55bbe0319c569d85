// The debugging view of hit spheres (Q shows them, W hides them). While it is on, the hit tests
// mark each sphere where they test it, shots and missiles after they move, enemies and their
// shots before; the frame draws the marks after its updates, in the order they were made, as
// the sphere mesh scaled to each radius under whatever render states are current.
#pragma once

struct GraphicsDevice;
struct SharedState;

// Forgets the last frame's marks.
void ClearHitSphereMarks();
// Marks a sphere while the view is on.
void MarkHitSphere(const SharedState& state, float radius, float x, float y, float z);
void DrawHitSphereMarks(GraphicsDevice& graphics);

void DrawHitSphere(GraphicsDevice& graphics, float radius, float x, float y, float z);
