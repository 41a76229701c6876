// The nodes of a CAD product structure: an assembly groups parts, instances and further
// assemblies; a part holds the shapes of one piece, each at a level of detail (0 the finest);
// an instance places a part or an assembly once more. A part may carry its exact boundary (B-rep)
// as well. Each carries the length unit its
// coordinates are in.
#pragma once

#include "platform/jt/JtBrep.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtShape.h"

#include <cstdint>
#include <vector>

// Length units by code: 0 unknown, 1 micrometres, 2 millimetres, 3 centimetres, 4 decimetres,
// 5 metres, 6 kilometres, 7 inches, 8 feet, 9 yards, 10 miles, 11 mils.
class JT_API JtUnitsHolder {
public:
    static constexpr std::int32_t lastUnits = 11;

    // False, and nothing changes, for a code outside 0 to 11.
    bool setUnits(std::int32_t units);
    std::int32_t units() const { return units_; }

    // Scale of a unit.
    // Metres per unit; false, nothing written, for unknown or a code outside the table.
    static bool metresPerUnit(std::int32_t units, double& scale);

private:
    std::int32_t units_ = 0;
};

class JT_API JtAssemblyNode : public JtGroup, public JtUnitsHolder {
    JT_DECLARE_TYPE
public:
    JtAssemblyNode() = default;
    JtRef<JtBase> _virtualClone() const override;
};

class JT_API JtPartNode : public JtNode, public JtUnitsHolder {
    JT_DECLARE_TYPE
public:
    enum class Shading : std::uint8_t { Unset = 0, Smooth = 1, Flat = 2 };
    struct LevelShape {
        JtRef<JtShape> shape;
        std::int32_t level;
    };
    static constexpr std::int32_t lastLevel = 255;

    JtPartNode() = default;

    // False for no shape, a level outside 0 to 255, or a shape already at that level.
    bool addShape(const JtRef<JtShape>& shape, std::int32_t level);
    int numShapes() const { return static_cast<int>(shapes_.size()); }
    // Null shape outside the shapes.
    LevelShape shape(int index) const;

    void setShading(Shading shading) { shading_ = shading; }
    Shading shading() const { return shading_; }
    // The part's exact boundary beside its shapes; null for none.
    void setBrep(const JtRef<JtBrep>& brep) { brep_ = brep; }
    JtBrep* brep() const { return brep_.get(); }

    // The box of the finest level's shapes.
    JtBBox bBoxRaw() const override;
    // The copy shares the shapes.
    JtRef<JtBase> _virtualClone() const override;

private:
    std::vector<LevelShape> shapes_;
    Shading shading_ = Shading::Unset;
    JtRef<JtBrep> brep_;
};

class JT_API JtInstanceNode : public JtNode, public JtUnitsHolder {
    JT_DECLARE_TYPE
public:
    JtInstanceNode() = default;

    // A part, an assembly or another instance; false for anything else, or for what holds this
    // instance.
    bool setOriginal(const JtRef<JtNode>& original);
    JtNode* original() const { return original_.get(); }

    JtBBox bBoxRaw() const override;
    JtRef<JtBase> _virtualClone() const override;

private:
    JtRef<JtNode> original_;
};
