// The asset gallery: every loaded texture as loaded (padding and all), every loaded mesh drawn
// with its materials under a fixed light and framed to fit, and a contact sheet of them all
// labelled with slot numbers and file names. It is how the asset pack is reviewed.
#pragma once

#include <string>

struct GraphicsDevice;

// Writes texture-NN.png, mesh-NN.png and contact.png into dir (made if missing); false when a
// file cannot be written.
bool WriteGallery(GraphicsDevice& graphics, const std::string& dir);
