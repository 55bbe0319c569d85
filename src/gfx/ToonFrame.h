// The toon effect's per-frame parameters: the light sweeping over the models, the ambient, the
// ramp, and the technique.
#pragma once

struct GraphicsDevice;

// The sweep climbs from −1 by 0.025 a frame and starts again at −1 the frame after it reached 1,
// for the whole run; it is the z of the toon light (0, 1, sweep).
extern float ToonSweep;

// One frame's step of the sweep, made by the game frame's update.
void StepToonSweep();
// The effect's parameters for the sweep as it stands.
void SetUpToonFrame(GraphicsDevice& graphics);
