/*
 * Creates and owns the single device and everything bound to it, loads the catalogued textures,
 * meshes and toon effect, and brings the device back after it is lost. Init fills the present
 * parameters, tries device kinds in order until one is created, then makes the sprite and font and
 * saves the back and depth buffers. SetDefaultStates lays down the render-state baseline as a
 * separate call. Loading reads files on worker threads through MakeInOrder and hands each result
 * to the device on the calling thread, with a texture shared by several models read only once.
 * RestoreDevice drops every object tied to the device, resets it and rebuilds them, while render
 * targets are remade lazily on first use.
 */
#include "gfx/GraphicsDevice.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gfx/Catalogue.h"
#include "gfx/Texture.h"
#include "platform/system/InOrder.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Window.h"
#include "platform/xfile/XFile.h"

// As a static object it is zero-initialised first, so FramesHeld and PlainDrawing start false and
// DeviceLost starts at 0, even though the struct gives them no initialisers.
GraphicsDevice TheGraphicsDevice;

namespace {

// One attempt at creating a device: the device type and the vertex-processing flag passed with it.
struct DeviceChoice {
  D3DDEVTYPE type;
  DWORD behaviour;
};

// The devices that draw, tried in order: hardware first, then the software rasteriser.
constexpr DeviceChoice kDrawingDevices[] = {
    {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING},
    {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
    {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
};
// Without drawing, the device that draws nothing.
constexpr DeviceChoice kUndrawnDevices[] = {
    {D3DDEVTYPE_NULLREF, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
};

std::span<const DeviceChoice> DeviceChoices(bool drawing) {
  if (drawing) return kDrawingDevices;
  return kUndrawnDevices;
}

// Reset failures that may pass on a later try make RestoreDevice report "still lost" (1), so the
// main loop tries again. Any other failure returns 0, and the attempt is given up.
bool IsRetryableResetFailure(HRESULT hr) {
  return hr == D3DERR_DEVICELOST || hr == D3DERR_DRIVERINTERNALERROR ||
         hr == D3DERR_INVALIDCALL || hr == D3DERR_OUTOFVIDEOMEMORY || hr == E_OUTOFMEMORY;
}

// Every texture file the models name, each once: many models share the same few.
std::vector<std::string> TextureFilesOf(const std::vector<std::optional<XMeshData>>& models) {
  // A linear search keeps the files in first-seen order, which is the order SharedTextures then
  // reads them in. Models that failed (nullopt) add nothing to the list.
  std::vector<std::string> files;
  for (const auto& model : models) {
    if (!model) continue;
    for (const XMaterial& material : model->materials) {
      const std::string& file = material.textureFilename;
      if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) {
        files.push_back(file);
      }
    }
  }
  return files;
}

// The textures of picture files read on worker threads, each file that cannot be used named in
// order on this one.
template <typename Take>
void ReadPictures(Device& device, std::span<const std::string> files, Take&& take) {
  // There is one reason string per file, and each is written only through its own index, so no two
  // reads share one.
  std::vector<std::string> why(files.size());
  MakeInOrder(
      files.size(), [&](std::size_t i) { return device.ReadTextureFile(files[i], &why[i]); },
      [&](std::size_t i, std::optional<PaddedImage> image) {
        // A failed read is reported and is still handed on, so take is called once for every file,
        // whether the read worked or not.
        if (!image) NamePictureLeftOut(files[i], why[i]);
        take(i, TextureFromImage(device, image));
      });
}

// The map is keyed by file name so LoadMeshes can look up each material's texture. The unique_ptr
// from ReadPictures becomes shared because several meshes may hold the same texture.
std::map<std::string, std::shared_ptr<DeviceTexture>> SharedTextures(
    Device& device, const std::vector<std::string>& files) {
  std::map<std::string, std::shared_ptr<DeviceTexture>> textures;
  ReadPictures(device, files, [&](std::size_t i, std::unique_ptr<DeviceTexture> texture) {
    textures[files[i]] = std::move(texture);
  });
  return textures;
}

}  // namespace

int GraphicsDevice::Init(Window& window, unsigned width, unsigned height, D3DFORMAT format,
                         int fullScreen, bool drawing) {
  D3D = Direct3D::Create();
  if (!D3D) return 0;
  D3DDISPLAYMODE mode;
  if (Failed(D3D->GetAdapterDisplayMode(&mode))) return 0;

  // Zeroing first leaves every field not set below at 0.
  std::memset(&PresentParams, 0, sizeof PresentParams);
  // In a window the size stays 0 and the format is the adapter's current display format. Only full
  // screen uses the requested width, height and format.
  PresentParams.BackBufferWidth = fullScreen ? width : 0;
  PresentParams.BackBufferHeight = fullScreen ? height : 0;
  PresentParams.BackBufferFormat = fullScreen ? format : mode.Format;
  PresentParams.BackBufferCount = 1;
  PresentParams.MultiSampleType = D3DMULTISAMPLE_NONE;
  PresentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
  PresentParams.hDeviceWindow = &window;
  PresentParams.Windowed = fullScreen ? 0 : 1;
  PresentParams.EnableAutoDepthStencil = 1;
  PresentParams.AutoDepthStencilFormat = D3DFMT_D24S8;
  // Immediate presentation: Present does not wait for the vertical retrace.
  PresentParams.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;

  // The first choice that returns a device wins. hr is not looked at; only whether a device came
  // back decides.
  for (const DeviceChoice& choice : DeviceChoices(drawing)) {
    HRESULT hr = D3D_OK;
    Device = D3D->CreateDevice(choice.type, window, choice.behaviour, &PresentParams, &hr);
    if (Device) break;
  }
  // The error box appears only when every choice failed.
  if (!Device) {
    ShowMessageBox(&window, "Direct3Dの初期化に失敗。", "Direct3D初期化", BoxButtons::Ok,
                   BoxIcon::Error);
    return 0;
  }

  // The viewport covers the whole back buffer, with a depth range from 0 to 1.
  Device->SetViewport({0, 0, PresentParams.BackBufferWidth, PresentParams.BackBufferHeight, 0.0f,
                       1.0f});
  // Both calls need the device, so they come after it is created. The render-state baseline is not
  // laid down here; SetDefaultStates is a separate call, which RestoreDevice makes itself after a
  // reset.
  CreateSpriteAndFont();
  TakeSavedBuffers();
  DeviceLost = 0;
  return 1;
}

// Any previous sprite and font are replaced. Sprite is always made here, but Font may end up null,
// which PutText checks for.
void GraphicsDevice::CreateSpriteAndFont() {
  Sprite = std::make_unique<::Sprite>(*Device);
  Font = ::Font::Create(*Device, kFontHeight);
}

void GraphicsDevice::TakeSavedBuffers() {
  // These are taken again after every Reset, because the old surfaces were released before it.
  SavedBackBuffer = Device->GetRenderTarget(0);
  SavedDepthBuffer = Device->GetDepthStencilSurface();
}

// The baseline every draw assumes: depth test and depth writes on, and an alpha test that passes
// texels whose alpha is at least the reference. Blending is normal source-over, counter-clockwise
// faces are culled and fixed-function lighting is off. Stage 0 multiplies texture by vertex colour
// for both colour and alpha, with linear min, mag and mip filtering.
void GraphicsDevice::SetDefaultStates() {
  ::Device& d = *Device;
  d.SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
  d.SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  // With the alpha test on, mostly clear texels are discarded and write no depth, so the blended
  // edges of a sprite or quad do not hide what is drawn behind them later.
  d.SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  d.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  d.SetRenderState(D3DRS_ALPHAREF, 0x66);
  d.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  d.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  d.SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
  d.SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
  d.SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  d.SetRenderState(D3DRS_LIGHTING, FALSE);
  d.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  d.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  d.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  d.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  d.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  d.SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  d.SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  d.SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
  d.SetSamplerState(0, D3DSAMP_MIPMAPLODBIAS, 0);
}

std::vector<std::uint8_t> GraphicsDevice::ReadPicture() const {
  // The result is empty when there is no device, before Init or after Release.
  return Device ? Device->ReadBackBuffer() : std::vector<std::uint8_t>{};
}

int GraphicsDevice::RestoreDevice() {
  // TestCooperativeLevel gives three cases: a success means the device is fine (return 0),
  // DEVICELOST means it cannot be reset yet (return 1), and DEVICENOTRESET means Reset can be
  // tried now. Any other code returns 0.
  HRESULT hr = Device->TestCooperativeLevel();
  if (Succeeded(hr)) return 0;
  if (hr == D3DERR_DEVICELOST) return 1;
  if (hr != D3DERR_DEVICENOTRESET) return 0;

  // The sprite, font, saved surfaces and render targets hold device resources, so they are dropped
  // before Reset. Textures, meshes and effects are kept.
  Sprite.reset();
  Font.reset();
  SavedBackBuffer.reset();
  SavedDepthBuffer.reset();
  ReleaseRenderTargets();

  hr = Device->Reset(&PresentParams);
  // For example, D3DERR_DEVICELOST during Reset returns 1, so the next pass starts again from
  // TestCooperativeLevel. The released objects stay released until a Reset succeeds.
  if (Failed(hr)) return IsRetryableResetFailure(hr) ? 1 : 0;

  // The rebuild mirrors Init and adds SetDefaultStates, because Reset returns render states to
  // their defaults.
  Device->SetViewport({0, 0, PresentParams.BackBufferWidth, PresentParams.BackBufferHeight, 0.0f,
                       1.0f});
  CreateSpriteAndFont();
  SetDefaultStates();
  TakeSavedBuffers();
  return 0;
}

// Pictures are read and models parsed on worker threads; the device gets them on this one.
void GraphicsDevice::LoadTextures() {
  // Position i in the file list matches catalogue entry i, and each result is written back to
  // catalogue[i].slot.
  const auto& catalogue = TextureCatalogue();
  std::vector<std::string> files;
  for (const CatalogueEntry& entry : catalogue) files.emplace_back(entry.file);
  ReadPictures(*Device, files, [&](std::size_t i, std::unique_ptr<DeviceTexture> texture) {
    Textures[catalogue[i].slot].object = std::move(texture);
  });
  LoadToonEffect();
}

void GraphicsDevice::LoadToonEffect() {
  // Clearing first means a successful load leaves no old failure text behind.
  ToonEffectFailure.clear();
  Effects[0] = Effect::CreateFromFile(*Device, kToonEffectFile, &ToonEffectFailure);
  // An effect that compiles but lacks the technique counts as not loaded: it is dropped, so
  // ToonEffect() is null, and the message is replaced with the reason.
  if (Effects[0] && Failed(Effects[0]->SetTechnique(kToonTechnique))) {
    Effects[0].reset();
    ToonEffectFailure = std::string("it has no technique ") + kToonTechnique;
  }
  // A compiler's log ends with its own line break.
  while (!ToonEffectFailure.empty() &&
         std::isspace(static_cast<unsigned char>(ToonEffectFailure.back()))) {
    ToonEffectFailure.pop_back();
  }
}

void GraphicsDevice::LoadMeshes() {
  const auto& catalogue = MeshCatalogue();
  // Both vectors are indexed like the catalogue, not by slot.
  std::vector<std::optional<XMeshData>> models(catalogue.size());
  std::vector<std::string> why(catalogue.size());
  MakeInOrder(
      catalogue.size(), [&](std::size_t i) { return LoadXFile(catalogue[i].file, &why[i]); },
      [&](std::size_t i, std::optional<XMeshData> model) {
        // A model that fails is named and stored as nullopt, which Build then treats as nothing to
        // build.
        if (!model) NameModelLeftOut(catalogue[i].file, why[i]);
        models[i] = std::move(model);
      });
  // Textures are read only after every model has been parsed, so a file shared by several models
  // is read once.
  auto textures = SharedTextures(*Device, TextureFilesOf(models));
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    // The lambda hands each mesh a shared pointer from the map, so meshes that use the same file
    // share one DeviceTexture.
    Meshes[catalogue[i].slot].Build(*Device, std::move(models[i]),
                                    [&](const std::string& file) { return textures[file]; });
  }
}

void GraphicsDevice::ReleaseMeshes() {
  for (Mesh& mesh : Meshes) mesh.Release();
}

RenderTarget& GraphicsDevice::TargetInUse(int target) {
  // The made flag is checked on each call, so only the first use pays for creation.
  if (!RenderTargets[target].made) MakeTarget(target);
  return RenderTargets[target];
}

void GraphicsDevice::MakeTarget(int target) {
  RenderTarget& made = RenderTargets[target];
  made.Create(*Device);
  // The waiting clear is taken out even if creation fails, so it is never applied to a later
  // attempt.
  const std::optional<D3DCOLOR> clear = std::exchange(WaitingClears[target], std::nullopt);
  if (!clear || !made.surface) return;
  // The current target and depth surface are saved and put back, so making a target in the middle
  // of drawing does not change where drawing goes.
  const SurfacePtr drawnInto = Device->GetRenderTarget(0);
  const SurfacePtr depth = Device->GetDepthStencilSurface();
  Device->SetRenderTarget(0, made.surface);
  Device->SetDepthStencilSurface(made.depthSurface);
  ClearTarget(*clear);
  Device->SetRenderTarget(0, drawnInto);
  Device->SetDepthStencilSurface(depth);
}

// For example, with targets 0 and 1 made and the rest not, 0 and 1 are cleared now and 2 to 9 get
// the colour queued for when they are made.
void GraphicsDevice::ClearEveryTarget(D3DCOLOR colour) {
  for (int target = 0; target < kRenderTargets; ++target) {
    if (!RenderTargets[target].made) {
      WaitingClears[target] = colour;
      continue;
    }
    // A target that is made but has no surface, because creation failed, is skipped.
    if (!RenderTargets[target].surface) continue;
    DrawInto(target);
    ClearTarget(colour);
  }
  // DrawInto left the last cleared target bound, so drawing goes back to the back buffer. This
  // happens even when no target was cleared.
  DrawIntoBackBuffer();
}

// A restored device makes its targets again as they are used, as it made them the first time,
// without a clear: the device's own lost their pictures.
void GraphicsDevice::ReleaseRenderTargets() {
  for (RenderTarget& target : RenderTargets) target.Release();
  WaitingClears.fill(std::nullopt);
}

// Render targets and effects go along with the textures, so the toon effect needs LoadToonEffect
// (or LoadTextures) again afterwards.
void GraphicsDevice::ReleaseTextures() {
  for (Texture& texture : Textures) texture.Release();
  ReleaseRenderTargets();
  for (auto& effect : Effects) effect.reset();
}

void GraphicsDevice::Release() {
  // The sprite and font hold on to the device, so they go before it.
  Sprite.reset();
  Font.reset();
  Device.reset();
  D3D.reset();
  // Meshes, Textures and render targets are not touched here; ReleaseMeshes and ReleaseTextures
  // are separate calls.
  SavedBackBuffer.reset();
  SavedDepthBuffer.reset();
}

void GraphicsDevice::UseDrawShortcuts(bool on) {
  // The flag is stored even without a device, and only a device that already exists is told.
  PlainDrawing = !on;
  if (Device) Device->UseShortcuts(on);
}
