// The Material objects of a .x file: read inline where a mesh's material list holds them, or
// found by name where the list refers to a material written elsewhere in the file.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/xfile/XDataObjects.h"
#include "platform/xfile/XFile.h"

using XNamedMaterials = std::unordered_map<std::string_view, const XDataObject*>;

// Every named Material object anywhere in the file; the first of two with the same name wins.
XNamedMaterials CollectNamedXMaterials(const std::vector<XDataObject>& objects);

// Material { faceColor r;g;b;a;; power; specularColor r;g;b;; emissiveColor r;g;b;;
//            [TextureFilename { "file"; }] }
// Throws XFormatError when the values are not laid out that way.
XMaterial ReadXMaterial(const XDataObject& material);

// A Material child of a material list, or a reference to a named one.
XMaterial ReadXMaterialEntry(const XDataObject& entry, const XNamedMaterials& named);

// What a Mesh without a material list is drawn with: mid-grey diffuse, opaque, nothing else.
XMaterial DefaultXMaterial();
