#pragma once

#include "Meshvert/parsers/vrml2/CAppearanceNode.h"
#include "Meshvert/parsers/vrml2/CGeometryNode.h"
#include "Meshvert/parsers/vrml2/CMaterialNode.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"

#include <memory>

class MshkPart;

namespace meshvert {

class GroupIFS;

// The Shape being read: its geometry and appearance, both owned, joined into one toolkit part
// when the Shape ends.
class CShapeNode final : public CNode {
public:
    CShapeNode() { valid_ = true; }

    eNodeTypes nodeType() const override { return eShape; }
    // Deletes the geometry and the appearance.
    void reset() override;
    void setField(std::string_view, std::string_view) override {}

    CGeometryNode* geometry() const { return geometry_.get(); }
    CAppearanceNode* appearance() const { return appearance_.get(); }
    void setGeometry(std::unique_ptr<CGeometryNode> geometry) { geometry_ = std::move(geometry); }
    void setAppearance(std::unique_ptr<CAppearanceNode> appearance) {
        appearance_ = std::move(appearance);
    }

    // The geometry's part with the appearance's material and texture, named name (or after
    // the geometry); empty when the geometry is invalid or gives nothing.
    MshkHold<MshkPart> emitShape(std::string_view name, int targetUnits);
    // Collapsing: a valid indexed face or line set goes into the collector's current entry,
    // with the appearance's material (made once per number in the table) and a copy of its
    // texture, and counts as one set of the collector. Nothing happens without an entry.
    void collectShape(GroupIFS& collector, MaterialTable& materials);

private:
    std::unique_ptr<CGeometryNode> geometry_;
    std::unique_ptr<CAppearanceNode> appearance_;
};

} // namespace meshvert
