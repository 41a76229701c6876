#pragma once

#include "Meshvert/parsers/vrml2/CShapeNode.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"

#include <string>

class MshkPart;

namespace meshvert {

class GroupIFS;

// A DEF'd Shape whose indexed face or line set went into a collector, so that no part stands
// for it: a USE adds its geometry again, as a face or line set of the collector then open or,
// outside every collector, as an instance of a part made from it once.
class CollapsedShape final : public CNode {
public:
    // The part, when one is made, is named partName.
    CollapsedShape(CShapeNode&& shape, std::string partName);
    ~CollapsedShape() override;

    eNodeTypes nodeType() const override { return eShape; }
    void reset() override { shape_.reset(); }
    void setField(std::string_view, std::string_view) override {}

    // One more face or line set of the collector. While a Shape is being read, the entry its
    // own geometry fills stays the last one.
    void collectInto(GroupIFS& collector, MaterialTable& materials, bool insideShape);
    // The part of the Shape's geometry; null when it gives none.
    MshkPart* part(int targetUnits);

private:
    CShapeNode shape_;
    std::string partName_;
    MshkHold<MshkPart> part_;
};

} // namespace meshvert
