/*
 * Reads Material objects into XMaterial values. CollectNamedXMaterials walks the whole object tree
 * once and records pointers to named Materials. ReadXMaterialEntry either reads an inline Material
 * or looks a reference up in that map, which points into the parsed objects and must not outlive
 * them.
 */
#include "platform/xfile/XMaterialReader.h"

#include "platform/xfile/XValueReader.h"

namespace {

void CollectNamedMaterialsInto(const std::vector<XDataObject>& objects, XNamedMaterials& named) {
  for (const XDataObject& object : objects) {
    // emplace leaves an existing entry alone, so the first Material met in depth-first order keeps
    // its name. The walk descends into every object's children, Materials included.
    if (IsXType(object, "Material") && !object.name.empty()) named.emplace(object.name, &object);
    CollectNamedMaterialsInto(object.children, named);
  }
}

D3DCOLORVALUE ReadColorRgba(XValueReader& values) {
  D3DCOLORVALUE color{};
  color.r = values.Float();
  color.g = values.Float();
  color.b = values.Float();
  color.a = values.Float();
  return color;
}

// Specular and emissive colours are stored without alpha; D3DX gives them an opaque one.
D3DCOLORVALUE ReadColorRgb(XValueReader& values) {
  D3DCOLORVALUE color{};
  color.r = values.Float();
  color.g = values.Float();
  color.b = values.Float();
  color.a = 1.0f;
  return color;
}

// Only the first TextureFilename child counts, and it must hold exactly one string. The name is
// copied out of the file text.
std::string ReadTextureFilename(const XDataObject& material) {
  for (const XDataObject& child : material.children) {
    if (!IsXType(child, "TextureFilename")) continue;
    XValueReader values(child);
    const std::string_view name = values.String();
    values.ExpectEnd();
    return std::string(name);
  }
  return {};
}

}  // namespace

XNamedMaterials CollectNamedXMaterials(const std::vector<XDataObject>& objects) {
  XNamedMaterials named;
  CollectNamedMaterialsInto(objects, named);
  return named;
}

XMaterial ReadXMaterial(const XDataObject& material) {
  XValueReader values(material);
  XMaterial result;
  // The Material takes eleven values in all: four for diffuse, one for power, three for specular
  // and three for emissive.
  result.material.Diffuse = ReadColorRgba(values);
  result.material.Power = values.Float();
  result.material.Specular = ReadColorRgb(values);
  result.material.Emissive = ReadColorRgb(values);
  values.ExpectEnd();
  result.textureFilename = ReadTextureFilename(material);
  return result;
}

XMaterial ReadXMaterialEntry(const XDataObject& entry, const XNamedMaterials& named) {
  if (!entry.isReference) return ReadXMaterial(entry);
  const auto found = named.find(entry.name);
  if (found == named.end()) throw XFormatError("reference to an unknown material");
  return ReadXMaterial(*found->second);
}

XMaterial DefaultXMaterial() {
  XMaterial result;
  result.material.Diffuse = {0.5f, 0.5f, 0.5f, 1.0f};
  return result;
}
