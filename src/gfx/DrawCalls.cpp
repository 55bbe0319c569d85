// GraphicsDevice's calls for the game's drawing code, which draws through these and the
// switches beside them rather than through the device itself.
#include "gfx/Drawing.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"

// The order of the && matters. While frames are held, BeginScene is never called, and the false
// result tells the caller to draw nothing. Succeeded turns the HRESULT into a bool.
bool GraphicsDevice::BeginFrame() { return !FramesHeld && Succeeded(Device->BeginScene()); }

bool GraphicsDevice::BeginFrame(D3DCOLOR clearColour) {
  // The clear runs only after a scene has begun, so a held or failed frame leaves the target
  // untouched.
  if (!BeginFrame()) return false;
  ClearTarget(clearColour);
  return true;
}

void GraphicsDevice::EndFrame() { Device->EndScene(); }

// A held frame drew nothing, and the picture shown stays the last one presented.
void GraphicsDevice::PresentFrame() {
  // A lost device is only flagged here, and RestoreDevice brings it back later. Any other failure
  // from Present is ignored.
  if (!FramesHeld && Device->Present() == D3DERR_DEVICELOST) DeviceLost = 1;
}

void GraphicsDevice::SetWorld(const D3DXMATRIX& world) { Device->SetTransform(D3DTS_WORLD, world); }

void GraphicsDevice::SetView(const D3DXMATRIX& view) { Device->SetTransform(D3DTS_VIEW, view); }

void GraphicsDevice::SetProjection(const D3DXMATRIX& projection) {
  Device->SetTransform(D3DTS_PROJECTION, projection);
}

// The texture transform works on stage 0. D3DTTFF_COUNT2 applies it to two coordinates (u and v),
// and it stays in force for every later draw until StopTextureShift.
void GraphicsDevice::ShiftTexture(float du, float dv) {
  Device->SetTransform(D3DTS_TEXTURE0, TextureShift(du, dv));
  Device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
}

void GraphicsDevice::StopTextureShift() {
  // The matrix is reset as well as the flag, so a later draw that switches the transform back on
  // does not pick up an old shift.
  Device->SetTransform(D3DTS_TEXTURE0, TextureShift(0.0f, 0.0f));
  Device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
}

void GraphicsDevice::ScissorTo(const RECT& rectangle) {
  Device->SetScissorRect(&rectangle);
  Device->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
}

void GraphicsDevice::EndScissor() { Device->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE); }

// The slot is not range-checked and must be below kMeshSlots.
void GraphicsDevice::DrawMesh(int slot) { Meshes[slot].Draw(*Device); }

void GraphicsDevice::DrawMeshTinted(int slot, const D3DXCOLOR& colour) {
  Meshes[slot].DrawTinted(*Device, colour);
}

// When the toon effect failed to load, ToonEffect() is null and Mesh::DrawToon falls back to the
// plain Draw.
void GraphicsDevice::DrawMeshToon(int slot) { Meshes[slot].DrawToon(*Device, ToonEffect()); }

void GraphicsDevice::PlaceToonMesh(const D3DXMATRIX& world, const D3DXMATRIX& view,
                                   const D3DXMATRIX& projection) {
  // Without the effect there is nothing to feed, so the call does nothing. The products are taken
  // in row-vector order: world, then view, then projection.
  Effect* toon = ToonEffect();
  if (!toon) return;
  const D3DXMATRIX worldView = world * view;
  toon->SetMatrix("World", world);
  toon->SetMatrix("WView", worldView);
  toon->SetMatrix("WVProj", worldView * projection);
}

// The texture slot may be empty, and its null object then draws the quad untextured.
void GraphicsDevice::DrawQuad(int quad, int texture) {
  ::DrawQuad(Quads[quad], *Device, Textures[texture].object.get());
}

bool GraphicsDevice::TextureOpaqueIn(int slot, const RECT& rectangle) const {
  // An empty slot reports false, because picture is null.
  const DeviceTexture* picture = Textures[slot].object.get();
  return picture && picture->OpaqueIn(rectangle);
}

// The result is false when there is no sprite object (before Init, or after Release or a device
// reset). FlushSprites, EndSprites and PutSprite dereference Sprite, so callers must not use them
// in that case.
bool GraphicsDevice::BeginSprites() {
  return Sprite && Succeeded(Sprite->Begin(D3DXSPRITE_ALPHABLEND));
}

void GraphicsDevice::FlushSprites() { Sprite->Flush(); }

void GraphicsDevice::EndSprites() { Sprite->End(); }

// The placement replaces the batch's transform for this sprite and the ones after it. An empty
// texture slot draws nothing.
void GraphicsDevice::PutSprite(int slot, const D3DXMATRIX& placement, const RECT& source,
                               D3DCOLOR colour) {
  Sprite->SetTransform(placement);
  DrawSprite(Textures[slot], Sprite.get(), source.left, source.top, source.right, source.bottom,
             colour);
}

void GraphicsDevice::PutText(const D3DXMATRIX& placement, const std::string& text,
                             const RECT& layout, D3DCOLOR colour) {
  // Without a font no text is drawn, and the sprite transform is left as it was.
  if (!Font) return;
  Sprite->SetTransform(placement);
  Font->DrawText(Sprite.get(), text, layout, 0, colour);
}

void GraphicsDevice::DrawInto(int target) {
  // A target that has never been used is created here, and any clear that ClearEveryTarget left
  // waiting for it is applied. After that, both colour and depth are switched to the target's own
  // surfaces.
  const RenderTarget& used = TargetInUse(target);
  Device->SetRenderTarget(0, used.surface);
  Device->SetDepthStencilSurface(used.depthSurface);
}

void GraphicsDevice::DrawIntoBackBuffer() {
  // These are the surfaces TakeSavedBuffers took at Init or after the last Reset.
  Device->SetRenderTarget(0, SavedBackBuffer);
  Device->SetDepthStencilSurface(SavedDepthBuffer);
}

void GraphicsDevice::ClearTarget(D3DCOLOR colour) {
  // Whatever is currently drawn into is cleared, whether the back buffer or a target: depth goes
  // to 1.0 and stencil to 0.
  Device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, colour, 1.0f, 0);
}

void GraphicsDevice::PutTarget(int target, const D3DXMATRIX& placement, const RECT& source,
                               D3DCOLOR colour) {
  Sprite->SetTransform(placement);
  // As with DrawInto, showing a target that was never made creates it first.
  Sprite->Draw(TargetInUse(target).texture.get(), &source, nullptr, nullptr, colour);
}
