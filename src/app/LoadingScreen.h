#pragma once

struct GraphicsDevice;

// The one picture shown while the sound loads: texture 44 (Texture/load.png), raised 35 pixels.
void ShowLoadingScreen(GraphicsDevice& graphics);
