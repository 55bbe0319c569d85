// The sky behind the interlude and the town run: one huge inward-facing dome round the scene.
#pragma once

struct DrawContext;

// Draws the dome unlit and unfogged under the current view, then turns lighting back on.
void DrawSky(const DrawContext& context);
