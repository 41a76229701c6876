/*
 * Turns a VRML 1.0 scene into one assembly whose parts stand for its qualifying separators. For
 * each of them a name is chosen, a SeparatorPartData record is filled with the look found at the
 * separator or in force there, and the record is hung on a new part as client data. The records
 * point into the scene graph rather than copying it, so each one holds a scene reference for as
 * long as it lives.
 */
#include "Meshvert/frontend/SeparatorPartBuilder.h"

#include "Meshvert/frontend/ToolkitStrings.h"
#include "Meshvert/frontend/Vrml1Geometry.h"
#include "Meshvert/parsers/vrml1/QvCoordinate3.h"
#include "Meshvert/parsers/vrml1/QvMaterial.h"
#include "Meshvert/parsers/vrml1/QvSceneQueries.h"
#include "Meshvert/parsers/vrml1/QvSeparator.h"
#include "Meshvert/parsers/vrml1/QvShapeHints.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"

#include <cstdio>
#include <vector>

namespace meshvert {

namespace {

// An empty field leaves the fallback as it is, alpha included; otherwise the first entry is taken
// with alpha 1, whatever the fallback's alpha was.
std::array<float, 4> firstColour(const QvMFColor& colours, const std::array<float, 4>& fallback) {
    if (colours.num() < 1)
        return fallback;
    const auto c = colours.value(0);
    return {c[0], c[1], c[2], 1.0f};
}

bool qualifies(const QvGroup& separator) {
    return containsShape(&separator) && (hasChildOfKind(&separator, QvNodeType::Coordinate3) ||
                                         hasChildOfKind(&separator, QvNodeType::Material) ||
                                         hasChildOfKind(&separator, QvNodeType::MaterialBinding));
}

std::string partName(const QvGroup& separator, int partNumber) {
    std::string name;
    if (!separator.nodeName().isEmpty()) {
        name = separator.nodeName().view();
    } else if (const QvAtom below = findDefName(&separator); !below.isEmpty()) {
        name = below.view();
    } else {
        // Reached when neither the separator nor anything findDefName looks at has a DEF name.
        char text[32];
        std::snprintf(text, sizeof text, "part %d", partNumber);
        name = text;
    }
    if (name.size() > maxToolkitNameLength)
        name.resize(maxToolkitNameLength);
    return name;
}

// A material of the separator's own wins over one inherited from the nodes before it. With
// neither, the record keeps its default colours and a null material.
void takeLook(SeparatorPartData& data, const QvGroup* root, const QvGroup& separator) {
    auto* material = static_cast<const QvMaterial*>(firstOfKind(&separator, QvNodeType::Material));
    if (!material)
        material =
            static_cast<const QvMaterial*>(inForceOfKind(root, QvNodeType::Material, &separator));
    if (material) {
        data.ambient = firstColour(material->ambientColor, data.ambient);
        data.diffuse = firstColour(material->diffuseColor, data.diffuse);
        data.specular = firstColour(material->specularColor, data.specular);
        data.emissive = firstColour(material->emissiveColor, data.emissive);
    }
    data.material = material;
    data.coordinates =
        static_cast<const QvCoordinate3*>(inForceOfKind(root, QvNodeType::Coordinate3, &separator));
    // There is no inherited fallback here: without hints of its own the separator keeps ordering
    // 0.
    if (const auto* hints =
            static_cast<const QvShapeHints*>(firstOfKind(&separator, QvNodeType::ShapeHints)))
        data.vertexOrdering = static_cast<std::int16_t>(hints->vertexOrdering.value);
}

} // namespace

SeparatorPartData::SeparatorPartData(QvGroup& scene, const QvNode& separator, std::string name)
    : scene_(scene), holder_(new QvSeparator), separator_(separator), name_(std::move(name)) {
    scene_.addReference();
    holder_->addReference();
    // The holder's child is the scene's own node, so the cast gives up const for the link and
    // makes no copy.
    holder_->addChildNode(const_cast<QvNode*>(&separator));
}

SeparatorPartData::~SeparatorPartData() {
    // The holder goes first, while the scene that owns its child is still referenced.
    holder_->releaseReference();
    scene_.releaseReference();
}

MshkAssembly* translateBySeparator(QvGroup* root, const std::string& rootName,
                                   const TranslatorIdentity& identity) {
    MshkAssembly* assembly = MshkEntityFactory::createAssembly(toMshkString(rootName), 0, -1);
    if (!assembly || !root)
        return assembly;
    // Counting first sizes the vector for collectKind; the loop then trusts filled, not the
    // vector's size.
    std::vector<QvNode*> separators(
        static_cast<std::size_t>(countKind(root, QvNodeType::Separator)));
    int filled = 0;
    collectKind(root, separators, QvNodeType::Separator, filled);
    int partNumber = 0;
    for (int i = 0; i < filled; ++i) {
        const auto& separator =
            static_cast<const QvGroup&>(*separators[static_cast<std::size_t>(i)]);
        if (!qualifies(separator))
            continue;
        // Named separators use up numbers too: a named first part followed by an unnamed one gives
        // "part 2".
        ++partNumber;
        const std::string name = partName(separator, partNumber);
        auto* data = new SeparatorPartData(*root, separator, name);
        // This reference spans the loop body, so the record is also given up properly when no part
        // could be created.
        data->ref();
        takeLook(*data, root, separator);
        if (MshkPart* part = MshkEntityFactory::createPart(toMshkString(name), 0, -1)) {
            addSourceProperties(part, identity);
            part->setClientData(data);
            assembly->addChild(part);
            part->unref();
        }
        data->unref();
    }
    return assembly;
}

} // namespace meshvert
