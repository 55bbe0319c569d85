// The program's shared variables: the keyboard, the view and projection, the scene being run,
// and everything else more than one subsystem reads. One static instance, zero at start.
#pragma once

#include "input/KeyInput.h"
#include "platform/D3DXMath.h"

struct SharedState {
  KeyInput Keys;  // KeyState and HoldCounters
  D3DXMATRIX ViewMatrix;
  D3DXMATRIX CameraMatrix;  // the inverse of ViewMatrix
  D3DXMATRIX ProjectionMatrix;
  int QuitRequest;  // 1 = destroy the window after this frame
  int Scene;        // 0 title, 1 ship select, 2 game, 3 ranking
};

extern SharedState TheSharedState;

// Hands every member to visit(name, member) under its own name, in order; the headless runner
// reads and writes the state through it.
template <typename Visit>
void VisitSharedState(SharedState& s, Visit&& visit) {
  visit("KeyState", s.Keys.KeyState);
  visit("HoldCounters", s.Keys.HoldCounters);
  visit("ViewMatrix", s.ViewMatrix);
  visit("CameraMatrix", s.CameraMatrix);
  visit("ProjectionMatrix", s.ProjectionMatrix);
  visit("QuitRequest", s.QuitRequest);
  visit("Scene", s.Scene);
}
