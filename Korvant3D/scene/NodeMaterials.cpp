#include "Korvant3D/scene/NodeMaterials.h"

#include "Korvant3D/model/Material.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "platform/jt/JtNode.h"
#include "platform/jt/JtTexImage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct SelectionLook {
    std::array<float, 3> diffuse;
};

// Green highlights, a little yellower for a part than for a whole object.
constexpr std::array<SelectionLook, 3> selectionLooks = {{
    {{75, 255, 0}},
    {{0, 255, 0}},
    {{150, 255, 0}},
}};

std::array<JtRef<JtMaterial>, 3>& selectionMaterials() {
    static std::array<JtRef<JtMaterial>, 3> materials;
    return materials;
}

JtMaterial::Color fromBytes(float red, float green, float blue, float alpha) {
    return {red / 255, green / 255, blue / 255, alpha};
}

JtRef<JtMaterial> makeSelectionMaterial(const SelectionLook& look) {
    JtRef<JtMaterial> material(new JtMaterial);
    material->setDiffuseColor(fromBytes(look.diffuse[0], look.diffuse[1], look.diffuse[2], 0.5f));
    material->setAmbientColor(fromBytes(26, 26, 26, 1));
    material->setSpecularColor(fromBytes(102, 102, 102, 1));
    material->setEmissionColor({0, 0, 0, 0});
    material->setShininess(1.2f);
    material->setOverrideVertexColors(true);
    setTag(*material, NodeKey::SelectionMaterial);
    material->setOption(JtAttribute::Option::First, true);
    material->setOption(JtAttribute::Option::Second, false);
    return material;
}

JtMaterial* materialAt(const JtNode& node, int index) {
    JtAttribute* attribute = node.attribute(index);
    return attribute && attribute->isA(JtMaterial::classType())
               ? static_cast<JtMaterial*>(attribute)
               : nullptr;
}

bool isUserMaterial(const JtMaterial* material) {
    return material && !isTaggedMaterial(*material);
}

int stateMaterialIndex(const JtNode& node) {
    for (int i = 0; i < node.numAttributes(); ++i) {
        const JtMaterial* material = materialAt(node, i);
        if (material && hasTag(*material, NodeKey::StateMaterial))
            return i;
    }
    return -1;
}

// Right behind the leading selection materials.
int stateMaterialPlace(const JtNode& node) {
    int place = 0;
    for (int i = 0; i < node.numAttributes(); ++i) {
        const JtMaterial* material = materialAt(node, i);
        if (!material)
            continue;
        if (!hasTag(*material, NodeKey::SelectionMaterial))
            break;
        place = i + 1;
    }
    return place;
}

std::uint32_t packColor(const JtMaterial::Color& color) {
    const auto channel = [](float value) { return static_cast<std::uint32_t>(value * 255); };
    return channel(color[0]) | channel(color[1]) << 8 | channel(color[2]) << 16;
}

bool closeColors(const JtMaterial::Color& a, const JtMaterial::Color& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(std::abs(a[i] - b[i]) <= 1e-5))
            return false;
    }
    return true;
}

} // namespace

NodeMaterialRecord NodeMaterialRecord::fromMaterial(const Material& material) {
    const auto colourOf = [](std::uint32_t word) {
        return word == Material::notSet ? unset : word & 0x00FFFFFF;
    };
    NodeMaterialRecord record;
    record.diffuse = material.diffuse & 0x00FFFFFF;
    record.ambient = colourOf(material.ambient);
    record.specular = colourOf(material.specular);
    record.emissive = colourOf(material.emissive);
    record.transparency = material.transparency();
    record.shininess = material.specular == Material::notSet ? -1 : material.shininess();
    return record;
}

JtMaterial::Color colorToRgba(std::uint32_t color, double transparency, int brightness) {
    JtMaterial::Color rgba{};
    for (int i = 0; i < 3; ++i) {
        double channel = ((color >> (8 * i)) & 0xFF) / 255.0;
        if (brightness < 0)
            channel *= (brightness + 128) / 128.0;
        else if (brightness > 0)
            channel += (1 - channel) * brightness / 127.0;
        rgba[i] = static_cast<float>(channel);
    }
    rgba[3] = static_cast<float>(1 - transparency);
    return rgba;
}

JtRef<JtMaterial> createJtMaterial(const NodeMaterialRecord& record) {
    JtRef<JtMaterial> material(new JtMaterial);
    applyMaterialRecord(*material, record);
    return material;
}

void applyMaterialRecord(JtMaterial& material, const NodeMaterialRecord& record) {
    material.setDiffuseColor(colorToRgba(record.diffuse, record.transparency, 0));
    if (record.ambient != NodeMaterialRecord::unset)
        material.setAmbientColor(colorToRgba(record.ambient, 0, 0));
    if (record.specular != NodeMaterialRecord::unset)
        material.setSpecularColor(colorToRgba(record.specular, 0, 0));
    if (record.emissive != NodeMaterialRecord::unset)
        material.setEmissionColor(colorToRgba(record.emissive, 0, 0));
    if (record.shininess >= 0)
        material.setShininess(static_cast<float>(record.shininess * 127 + 1));
    material.setOverrideVertexColors(record.overrideVertexColors);
}

void readJtMaterial(const JtMaterial* material, NodeMaterialRecord& record) {
    if (!material)
        return;
    record.diffuse = packColor(material->diffuseColor());
    record.ambient = packColor(material->ambientColor());
    record.specular = packColor(material->specularColor());
    record.emissive = packColor(material->emissionColor());
    record.transparency = 1 - material->diffuseColor()[3];
    record.shininess = (material->shininess() - 1) / 127.0;
    record.overrideVertexColors = material->overrideVertexColors();
}

JtRef<JtMaterial> jtMaterialOf(const Material& material) {
    if (!material.isOwn())
        return JtRef<JtMaterial>();
    return createJtMaterial(NodeMaterialRecord::fromMaterial(material));
}

Material packedMaterialOf(const JtMaterial* material, Material start) {
    if (!material)
        return Material::withoutMaterial();
    NodeMaterialRecord record;
    readJtMaterial(material, record);
    // The toolkit keeps single precision: a fraction a page wrote as n / 255 comes back a hair
    // below it, which truncation would take a step down.
    const auto byteOf = [](double fraction) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(fraction * 255), 0L, 255L));
    };
    start.diffuse = (record.diffuse & 0x00FFFFFF) | ((255 - byteOf(record.transparency)) << 24);
    start.ambient = record.ambient & 0x00FFFFFF;
    start.specular = (record.specular & 0x00FFFFFF) | (byteOf(record.shininess) << 24);
    start.emissive = record.emissive & 0x00FFFFFF;
    return start;
}

bool isTaggedMaterial(const JtMaterial& material) {
    return hasTag(material, NodeKey::StateMaterial) || hasTag(material, NodeKey::SelectionMaterial);
}

void removeUserMaterials(JtNode& node) {
    for (int i = node.numAttributes() - 1; i >= 0; --i) {
        if (isUserMaterial(materialAt(node, i)))
            node.removeAttribute(i);
    }
}

void setNodeMaterial(JtNode& node, const JtMaterial* source) {
    removeUserMaterials(node);
    if (!source)
        return;
    NodeMaterialRecord record;
    readJtMaterial(source, record);
    record.overrideVertexColors = true;
    node.appendAttribute(createJtMaterial(record));
}

void setNodeColor(JtNode& node, std::uint32_t color) {
    removeUserMaterials(node);
    JtRef<JtMaterial> material(new JtMaterial);
    material->setDiffuseColor(colorToRgba(color, 0, 0));
    material->setOverrideVertexColors(true);
    node.appendAttribute(material);
}

JtMaterial* findUserMaterial(const JtNode& node) {
    JtMaterial* last = nullptr;
    for (int i = 0; i < node.numAttributes(); ++i) {
        JtMaterial* material = materialAt(node, i);
        if (!isUserMaterial(material))
            continue;
        if (material->isComplete())
            return material;
        last = material;
    }
    return last;
}

void mergeNodeMaterials(JtNode& node) {
    JtMaterial* kept = nullptr;
    for (int i = 0; i < node.numAttributes(); ++i) {
        JtMaterial* material = materialAt(node, i);
        if (!isUserMaterial(material))
            continue;
        if (!kept) {
            kept = material;
            continue;
        }
        const bool keepEarlier =
            kept->forceFlag() ||
            (!material->isComplete() && !material->forceFlag() && kept->isComplete());
        // Either removal moves the next attribute one place forward.
        node.removeAttribute(keepEarlier ? material : kept);
        if (!keepEarlier)
            kept = material;
        --i;
    }
}

JtMaterial* findStateMaterial(const JtNode& node) {
    const int index = stateMaterialIndex(node);
    return index < 0 ? nullptr : materialAt(node, index);
}

bool setStateMaterial(JtNode& node, const NodeMaterialRecord& record) {
    if (JtMaterial* found = findStateMaterial(node)) {
        applyMaterialRecord(*found, record);
        found->setOption(JtAttribute::Option::First, true);
        return true;
    }
    const JtRef<JtMaterial> made = createJtMaterial(record);
    if (!setTag(*made, NodeKey::StateMaterial))
        return false;
    made->setOption(JtAttribute::Option::Second, false);
    made->setOption(JtAttribute::Option::First, true);
    return node.insertAttribute(stateMaterialPlace(node), made);
}

bool replaceStateMaterial(JtNode& node, const JtRef<JtMaterial>& material) {
    const int index = stateMaterialIndex(node);
    return index < 0 ? node.insertAttribute(stateMaterialPlace(node), material)
                     : node.replaceAttribute(index, material);
}

bool removeStateMaterial(JtNode& node) {
    return node.removeAttribute(stateMaterialIndex(node));
}

JtMaterial* getSelectionMaterial(SelectionMaterialKind kind) {
    if (!propertyKeysAlive())
        return nullptr;
    const auto index = static_cast<std::size_t>(kind);
    JtRef<JtMaterial>& material = selectionMaterials()[index];
    if (!material)
        material = makeSelectionMaterial(selectionLooks[index]);
    return material.get();
}

void releaseSelectionMaterials() {
    for (JtRef<JtMaterial>& material : selectionMaterials()) {
        if (material)
            material->removeProp(nodePropertyKey(NodeKey::SelectionMaterial).get());
        material = nullptr;
    }
}

bool setSelectionMaterial(JtNode& node, SelectionMaterialKind kind) {
    JtMaterial* chosen = getSelectionMaterial(kind);
    if (!chosen)
        return false;
    for (int i = 0; i < node.numAttributes(); ++i) {
        const JtMaterial* material = materialAt(node, i);
        if (!material)
            continue;
        if (!hasTag(*material, NodeKey::SelectionMaterial))
            break;
        return material == chosen || node.replaceAttribute(i, JtRef<JtAttribute>(chosen));
    }
    return node.insertAttribute(0, JtRef<JtAttribute>(chosen));
}

void removeSelectionMaterials(JtNode& node) {
    for (int i = 0; i < node.numAttributes(); ++i) {
        const JtMaterial* material = materialAt(node, i);
        if (!material)
            continue;
        if (isUserMaterial(material))
            return;
        if (hasTag(*material, NodeKey::SelectionMaterial))
            node.removeAttribute(i--);
    }
}

bool hasSelectionMaterial(const JtNode& node) {
    const int index = node.findAttribute(JtMaterial::classType());
    return index >= 0 && hasTag(*materialAt(node, index), NodeKey::SelectionMaterial);
}

bool sameMaterial(const JtMaterial* a, const JtMaterial* b) {
    if (a == b)
        return true;
    return a && b && closeColors(a->diffuseColor(), b->diffuseColor()) &&
           closeColors(a->ambientColor(), b->ambientColor()) &&
           closeColors(a->emissionColor(), b->emissionColor()) &&
           closeColors(a->specularColor(), b->specularColor()) &&
           static_cast<int>((a->shininess() - b->shininess()) * 100000) == 0;
}

bool sameTexImage(const JtTexImage* a, const JtTexImage* b) {
    if (a == b)
        return true;
    return a && b && a->type() == b->type() && a->sameImage(*b);
}

JtTexImage* findTexImage(const JtNode& node) {
    const int index = node.findAttribute(JtTexImage::classType());
    return index < 0 ? nullptr : static_cast<JtTexImage*>(node.attribute(index));
}

void setTexImage(JtNode& node, const JtTexImage& image) {
    if (JtTexImage* found = findTexImage(node)) {
        found->copyImage(image);
        return;
    }
    JtRef<JtTexImage> texture(new JtTexImage);
    texture->copyImage(image);
    node.appendAttribute(texture);
}

// Engine materials of the state display.
JtRef<JtMaterial> createTaggedMaterial(const NodeMaterialRecord& record) {
    JtRef<JtMaterial> material = createJtMaterial(record);
    setTag(*material, NodeKey::StateMaterial);
    return material;
}

void setNodeMaterialAttribute(JtNode& node, const JtRef<JtMaterial>& material) {
    const int index = node.findAttribute(JtMaterial::classType());
    if (index < 0)
        node.appendAttribute(material);
    else
        node.replaceAttribute(index, material);
}
