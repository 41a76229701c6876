// The materials on a scene node's attribute list: the user's material (the colour a user or a
// building block gives), a state material that shows the object's state, and the shared
// selection highlight materials. The engine's own two kinds carry tags, so that the user's
// material is read, replaced and saved without them; on the list they stand selection first,
// then state, then the user's.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtMaterial.h"

#include <cstdint>

class JtNode;
class JtTexImage;
struct Material;

// The engine's view of a material. Colours are 0x00BBGGRR words.
struct KORVANT_3D_API NodeMaterialRecord {
    // An ambient, specular or emissive colour that leaves the toolkit's value.
    static constexpr std::uint32_t unset = 0xFFFFFFFF;

    std::uint32_t diffuse = 0;
    std::uint32_t ambient = unset;
    std::uint32_t specular = unset;
    std::uint32_t emissive = unset;
    // 0 opaque to 1 clear.
    double transparency = 0;
    // 0 to 1; negative leaves the toolkit's value.
    double shininess = -1;
    bool overrideVertexColors = true;

    // From the packed settings record, whose colours not set leave the toolkit's values.
    static NodeMaterialRecord fromMaterial(const Material& material);
};

enum class SelectionMaterialKind { Requested, WholeObject, PartOfObject };

// Channels byte / 255; brightness -128 to -1 darkens, 1 to 127 lightens towards white.
KORVANT_3D_API JtMaterial::Color colorToRgba(std::uint32_t color, double transparency,
                                             int brightness);
KORVANT_3D_API JtRef<JtMaterial> createJtMaterial(const NodeMaterialRecord& record);
KORVANT_3D_API void applyMaterialRecord(JtMaterial& material, const NodeMaterialRecord& record);
// Fills the record from the material; a null material leaves it as it was.
KORVANT_3D_API void readJtMaterial(const JtMaterial* material, NodeMaterialRecord& record);
// The packed record as a toolkit material; none for a record not in use.
KORVANT_3D_API JtRef<JtMaterial> jtMaterialOf(const Material& material);
// The toolkit material packed into `start`, in use: its four colours, its opacity and its
// shininess, each fraction to the nearest byte; none gives the record not in use.
KORVANT_3D_API Material packedMaterialOf(const JtMaterial* material, Material start);

KORVANT_3D_API bool isTaggedMaterial(const JtMaterial& material);
KORVANT_3D_API void removeUserMaterials(JtNode& node);
// Replaces the user's materials by a copy of the source (overriding vertex colours); none for
// a null source.
KORVANT_3D_API void setNodeMaterial(JtNode& node, const JtMaterial* source);
KORVANT_3D_API void setNodeColor(JtNode& node, std::uint32_t color);
// The first complete user material, else the last user material; null if none.
KORVANT_3D_API JtMaterial* findUserMaterial(const JtNode& node);
// Leaves at most one user material: a forced one wins, then a complete one, then the later.
KORVANT_3D_API void mergeNodeMaterials(JtNode& node);

KORVANT_3D_API JtMaterial* findStateMaterial(const JtNode& node);
// Updates the state material or makes one behind the selection materials; false while the
// property keys do not live.
KORVANT_3D_API bool setStateMaterial(JtNode& node, const NodeMaterialRecord& record);
KORVANT_3D_API bool replaceStateMaterial(JtNode& node, const JtRef<JtMaterial>& material);
KORVANT_3D_API bool removeStateMaterial(JtNode& node);

// The shared highlight material of the kind, made on first use; null while the property keys
// do not live.
KORVANT_3D_API JtMaterial* getSelectionMaterial(SelectionMaterialKind kind);
// Untags and drops the shared highlight materials (at the engine's end).
KORVANT_3D_API void releaseSelectionMaterials();
// The node shows the kind's highlight in front of its materials, instead of a highlight it
// showed; false while the property keys do not live.
KORVANT_3D_API bool setSelectionMaterial(JtNode& node, SelectionMaterialKind kind);
// The highlights in front of the node's user materials go.
KORVANT_3D_API void removeSelectionMaterials(JtNode& node);
// The node's first material is a highlight.
KORVANT_3D_API bool hasSelectionMaterial(const JtNode& node);

// The same object, or colours within 1e-5 and the same shininess.
KORVANT_3D_API bool sameMaterial(const JtMaterial* a, const JtMaterial* b);
// The same object, or the same exact type and picture.
KORVANT_3D_API bool sameTexImage(const JtTexImage* a, const JtTexImage* b);
KORVANT_3D_API JtTexImage* findTexImage(const JtNode& node);
// Copies the picture into the node's first texture, appending one when it has none.
KORVANT_3D_API void setTexImage(JtNode& node, const JtTexImage& image);

// Engine materials of the state display.
// As createJtMaterial, tagged as a state material (untagged while the property keys do not
// live).
KORVANT_3D_API JtRef<JtMaterial> createTaggedMaterial(const NodeMaterialRecord& record);
// The node's first material, whatever its kind, gives way to the material; appended when the
// node has none.
KORVANT_3D_API void setNodeMaterialAttribute(JtNode& node, const JtRef<JtMaterial>& material);
