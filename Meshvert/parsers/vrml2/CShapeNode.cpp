/*
 * Joins a geometry with its appearance in one of two ways. emitShape builds a toolkit part at
 * once, while collectShape adds faces or lines to a shared collector and draws its materials from
 * a table indexed by material number. On both ways a face set is told whether it is textured
 * before its faces are produced.
 */
#include "Meshvert/parsers/vrml2/CShapeNode.h"

#include "Meshvert/parsers/vrml2/CIndexedFaceSetNode.h"
#include "Meshvert/parsers/vrml2/CIndexedLineSetNode.h"
#include "Meshvert/parsers/vrml2/CMaterialNode.h"
#include "Meshvert/parsers/vrml2/GroupIFS.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkHierarchy.h"

namespace meshvert {

void CShapeNode::reset() {
    geometry_.reset();
    appearance_.reset();
    name_.assign(kUnnamed);
}

MshkHold<MshkPart> CShapeNode::emitShape(std::string_view name, int targetUnits) {
    if (!geometry_)
        return {};
    CShapeTextureNode* texture = appearance_ ? appearance_->texture() : nullptr;
    geometry_->setTextured(texture && texture->prepare());
    if (!geometry_->isValid())
        return {};
    // This hold keeps the material alive while emit works with the bare pointer; without a usable
    // Material node the geometry is given null.
    MshkHold<MshkMaterial> material;
    if (appearance_)
        if (const auto* node = dynamic_cast<const CMaterialNode*>(appearance_->material()))
            material = node->createJtMaterial();
    MshkHold<MshkPart> part = geometry_->emit(name, material.get(), targetUnits);
    if (part && texture && texture->isValid() && texture->prepare())
        texture->applyTo(part.get());
    return part;
}

void CShapeNode::collectShape(GroupIFS& collector, MaterialTable& materials) {
    if (!geometry_ || !geometry_->isValid())
        return;
    MshkMaterial* material = nullptr;
    int number = -1;
    auto* materialNode =
        appearance_ ? dynamic_cast<CMaterialNode*>(appearance_->material()) : nullptr;
    if (materialNode) {
        // The number must be a valid index into the table. With 3 entries, -1 or 7 is replaced by
        // 3 and the table grows to 4; writing the number back lets the next use of this node find
        // the same entry.
        number = materialNode->materialNumber();
        // A Material read outside an Appearance, then used, has no number of its own yet.
        if (number < 0 || number >= static_cast<int>(materials.size())) {
            number = static_cast<int>(materials.size());
            materialNode->setMaterialNumber(number);
            materials.emplace_back();
        }
        if (!materials[number])
            materials[number] = materialNode->createJtMaterial();
        material = materials[number].get();
    }
    if (auto* faces = dynamic_cast<CIndexedFaceSetNode*>(geometry_.get())) {
        IFS* entry = collector.currentFaceEntry();
        if (!entry)
            return;
        entry->materialNumber = number;
        CShapeTextureNode* texture = appearance_ ? appearance_->texture() : nullptr;
        if (texture) {
            std::unique_ptr<CInstanceableNode> copy = texture->clone();
            // The cast comes before the release, so one owner remains in either case: the entry if
            // the cast succeeds, otherwise copy, which deletes the clone.
            entry->texture.reset(dynamic_cast<CShapeTextureNode*>(copy.get()));
            if (entry->texture)
                copy.release();
        }
        // The clone is asked, not the Shape's own texture, since the clone is what the entry
        // keeps.
        faces->setTextured(entry->texture && entry->texture->prepare());
        faces->collectFaces(*entry, material);
        ++collector.faceSetCount;
    } else if (auto* lines = dynamic_cast<CIndexedLineSetNode*>(geometry_.get())) {
        ILS* entry = collector.currentLineEntry();
        if (!entry)
            return;
        lines->collectLines(*entry, material);
        ++collector.lineSetCount;
    }
}

} // namespace meshvert
