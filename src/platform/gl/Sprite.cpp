/*
 * Sprite queues each rectangle as six corners already moved by its transform, then draws them with
 * world and view set to identity and a projection from back-buffer pixels. Begin saves every
 * render, stage-0 and sampler-0 state it changes, along with the three transforms. Flush draws the
 * queue in the order it was queued, so later pictures blend over earlier ones, and End flushes
 * before it restores what Begin saved.
 */
#include "platform/gl/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/Device.h"
#include "platform/gl/DeviceTexture.h"

namespace {

// The states a sprite batch sets for itself: blending for alpha-faded pictures, an alpha test
// that drops only fully transparent pixels, and nothing of the 3D scene (depth, culling, light,
// fog).
constexpr struct {
  D3DRENDERSTATETYPE state;
  DWORD value;
} kSpriteRenderStates[] = {
    {D3DRS_ALPHABLENDENABLE, TRUE},  {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}, {D3DRS_ALPHATESTENABLE, TRUE},
    {D3DRS_ALPHAFUNC, D3DCMP_GREATER}, {D3DRS_ALPHAREF, 0},
    {D3DRS_ZENABLE, D3DZB_FALSE},    {D3DRS_ZWRITEENABLE, FALSE},
    {D3DRS_CULLMODE, D3DCULL_NONE},  {D3DRS_LIGHTING, FALSE},
    {D3DRS_FOGENABLE, FALSE},
};

// Stage 0 multiplies the texel by the corner colour in both colour and alpha, so Draw's colour
// tints and fades the picture. With these states, the alpha test above and the blend,
// InvisibleTexelAlpha gives 0, so fully clear texels count as invisible.
constexpr struct {
  D3DTEXTURESTAGESTATETYPE state;
  DWORD value;
} kSpriteStageStates[] = {
    {D3DTSS_COLOROP, D3DTOP_MODULATE},   {D3DTSS_COLORARG1, D3DTA_TEXTURE},
    {D3DTSS_COLORARG2, D3DTA_DIFFUSE},   {D3DTSS_ALPHAOP, D3DTOP_MODULATE},
    {D3DTSS_ALPHAARG1, D3DTA_TEXTURE},   {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
    {D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
};

// Clamping keeps the linear filter at a picture's edge from reading texels off the texture's
// opposite side.
constexpr struct {
  D3DSAMPLERSTATETYPE state;
  DWORD value;
} kSpriteSamplerStates[] = {
    {D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP}, {D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP},
    {D3DSAMP_MINFILTER, D3DTEXF_LINEAR},   {D3DSAMP_MAGFILTER, D3DTEXF_LINEAR},
};

// Back-buffer pixels (y down) to clip space.
D3DXMATRIX PixelProjection() {
  // A row vector (x, y, 0, 1) becomes (2x/W − 1, 1 − 2y/H), with W and H the back buffer's size:
  // pixel (0, 0) lands at clip (−1, 1) and (W, H) at (1, −1).
  return D3DXMATRIX(2.0f / Device::kBackBufferWidth, 0, 0, 0,  //
                    0, -2.0f / Device::kBackBufferHeight, 0, 0,  //
                    0, 0, 1, 0,                                  //
                    -1, 1, 0, 1);
}

}  // namespace

HRESULT Sprite::Begin(DWORD flags) {
  (void)flags;  // every caller asks for alpha blending
  // A second Begin would save the sprite's own states over the caller's, and End would then
  // restore those.
  if (begun_) return D3DERR_INVALIDCALL;
  SaveAndSetStates();
  D3DXMatrixIdentity(&transform_);
  begun_ = true;
  return D3D_OK;
}

// Each state is read just before it is set, so the saved value is the caller's. Stage and sampler
// values are kept by their index in the tables, in arrays of 8 and 4, so those tables may not grow
// past these lengths.
void Sprite::SaveAndSetStates() {
  savedRenderStates_.clear();
  for (const auto& s : kSpriteRenderStates) {
    savedRenderStates_.push_back({s.state, device_.GetRenderState(s.state)});
    device_.SetRenderState(s.state, s.value);
  }
  for (std::size_t i = 0; i < std::size(kSpriteStageStates); ++i) {
    savedStageStates_[i] = device_.GetTextureStageState(0, kSpriteStageStates[i].state);
    device_.SetTextureStageState(0, kSpriteStageStates[i].state, kSpriteStageStates[i].value);
  }
  for (std::size_t i = 0; i < std::size(kSpriteSamplerStates); ++i) {
    savedSamplerStates_[i] = device_.GetSamplerState(0, kSpriteSamplerStates[i].state);
    device_.SetSamplerState(0, kSpriteSamplerStates[i].state, kSpriteSamplerStates[i].value);
  }
  savedWorld_ = device_.GetTransform(D3DTS_WORLD);
  savedView_ = device_.GetTransform(D3DTS_VIEW);
  savedProjection_ = device_.GetTransform(D3DTS_PROJECTION);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  device_.SetTransform(D3DTS_WORLD, identity);
  device_.SetTransform(D3DTS_VIEW, identity);
  device_.SetTransform(D3DTS_PROJECTION, PixelProjection());
}

void Sprite::RestoreStates() {
  for (const SavedState& s : savedRenderStates_) device_.SetRenderState(s.state, s.value);
  for (std::size_t i = 0; i < std::size(kSpriteStageStates); ++i) {
    device_.SetTextureStageState(0, kSpriteStageStates[i].state, savedStageStates_[i]);
  }
  for (std::size_t i = 0; i < std::size(kSpriteSamplerStates); ++i) {
    device_.SetSamplerState(0, kSpriteSamplerStates[i].state, savedSamplerStates_[i]);
  }
  device_.SetTransform(D3DTS_WORLD, savedWorld_);
  device_.SetTransform(D3DTS_VIEW, savedView_);
  device_.SetTransform(D3DTS_PROJECTION, savedProjection_);
}

// The transform is only stored here. DrawRect applies it when a rectangle is queued, so a later
// change does not move rectangles already queued, and one set before Begin is replaced by
// identity.
HRESULT Sprite::SetTransform(const D3DXMATRIX& transform) {
  transform_ = transform;
  return D3D_OK;
}

HRESULT Sprite::Draw(const DeviceTexture* texture, const RECT* source, const D3DXVECTOR3* centre,
                     const D3DXVECTOR3* position, D3DCOLOR colour) {
  if (!begun_ || !texture) return D3DERR_INVALIDCALL;
  const RECT whole = {0, 0, static_cast<long>(texture->Width()),
                      static_cast<long>(texture->Height())};
  const RECT& r = source ? *source : whole;
  const float x = (position ? position->x : 0.0f) - (centre ? centre->x : 0.0f);
  const float y = (position ? position->y : 0.0f) - (centre ? centre->y : 0.0f);
  // For a source {10, 20, 42, 52} of a 64 × 64 texture at position (100, 50) with centre (16, 16),
  // the pixels are {84, 34, 116, 66} and the uv is {0.15625, 0.3125, 0.65625, 0.8125}.
  const float pixels[4] = {x, y, x + float(r.right - r.left), y + float(r.bottom - r.top)};
  const float w = float(texture->Width()), h = float(texture->Height());
  const float uv[4] = {r.left / w, r.top / h, r.right / w, r.bottom / h};
  DrawRect(texture, pixels, uv, colour);
  return D3D_OK;
}

namespace {

bool Whole(float value) { return value == std::floor(value); }

// Unscaled, unturned and moved by whole pixels, the pixels p show the texels of uv one for one.
bool TexelForTexel(const D3DXMATRIX& m, const float (&p)[4], const float (&uv)[4],
                   const DeviceTexture& texture) {
  if (m._11 != 1 || m._22 != 1 || m._12 != 0 || m._21 != 0 || !Whole(m._41) || !Whole(m._42)) {
    return false;
  }
  const float w = float(texture.Width()), h = float(texture.Height());
  const float texels[4] = {uv[0] * w, uv[1] * h, uv[2] * w, uv[3] * h};
  for (int i = 0; i < 4; ++i) {
    if (!Whole(p[i]) || !Whole(texels[i])) return false;
  }
  // Whole edges are not enough, since 32 texels on 33 pixels would still be scaled, so the spans
  // must match as well.
  return texels[2] - texels[0] == p[2] - p[0] && texels[3] - texels[1] == p[3] - p[1];
}

// Wholly outside the 800 × 600 pixels, where no part of it can land.
bool OffThePicture(const float (&x)[4], const float (&y)[4]) {
  const float w = float(Device::kBackBufferWidth), h = float(Device::kBackBufferHeight);
  // An edge only touching the picture, such as a largest x of 0, still counts as off, since it
  // covers no pixel.
  return *std::min_element(x, x + 4) >= w || *std::max_element(x, x + 4) <= 0 ||
         *std::min_element(y, y + 4) >= h || *std::max_element(y, y + 4) <= 0;
}

}  // namespace

void Sprite::DrawRect(const DeviceTexture* texture, const float (&p)[4], const float (&uv)[4],
                      D3DCOLOR colour) {
  // A zero-width or zero-height rectangle covers nothing, while a flipped one (right before left)
  // is kept.
  if (!begun_ || !texture || p[0] == p[2] || p[1] == p[3]) return;
  const D3DXMATRIX& m = transform_;
  // The corner uses only the matrix's x and y rows and its translation. Z, the normal (0, 0, −1)
  // and the colour are the same at all four corners: the one colour and one normal that
  // VisiblePartOfQuad asks of a quad.
  auto corner = [&](float x, float y, float u, float v) {
    return Corner{x * m._11 + y * m._21 + m._41, x * m._12 + y * m._22 + m._42, 0.0f,
                  0.0f, 0.0f, -1.0f, colour, u, v};
  };
  const Corner topLeft = corner(p[0], p[1], uv[0], uv[1]);
  const Corner topRight = corner(p[2], p[1], uv[2], uv[1]);
  const Corner bottomRight = corner(p[2], p[3], uv[2], uv[3]);
  const Corner bottomLeft = corner(p[0], p[3], uv[0], uv[3]);
  const bool shortcuts = device_.Shortcuts();
  if (shortcuts && OffThePicture({topLeft.x, topRight.x, bottomRight.x, bottomLeft.x},
                                 {topLeft.y, topRight.y, bottomRight.y, bottomLeft.y})) {
    return;
  }
  // Corners 0 and 2 repeat at 3 and 4, so the list holds the quad top-left, top-right,
  // bottom-right, bottom-left, with the shared diagonal that ReadQuadCorners accepts.
  queue_.push_back({texture,
                    {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft},
                    shortcuts && TexelForTexel(m, p, uv, *texture)});
}

void Sprite::UseFilter(DWORD filter) {
  device_.SetSamplerState(0, D3DSAMP_MINFILTER, filter);
  device_.SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
}

HRESULT Sprite::Flush() {
  if (!begun_) return D3DERR_INVALIDCALL;
  device_.SetFVF(0x152);
  for (const Queued& q : queue_) {
    device_.SetTexture(0, q.texture);
    UseFilter(q.texelForTexel ? D3DTEXF_POINT : D3DTEXF_LINEAR);
    device_.DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, q.corners.data(), sizeof(Corner));
  }
  UseFilter(D3DTEXF_LINEAR);
  queue_.clear();
  return D3D_OK;
}

HRESULT Sprite::End() {
  if (!begun_) return D3DERR_INVALIDCALL;
  // Flush must come first, because restoring before it would draw the queue with the caller's
  // states.
  Flush();
  RestoreStates();
  begun_ = false;
  return D3D_OK;
}
