// The material-flow bands that a frame's method draws in 3D: flat, translucent bands from one
// object to another or along one object's own path. One flow object holds every band of one
// layer and colour under one parent; each band is a two-point profile swept along a polyline.
// Bands only accumulate; the facade removes whole flow objects.
#pragma once

#include "Korvant3D/model/GraphObject.h"

#include <cstdint>
#include <string>

class KORVANT_3D_API FlowObject : public GraphObject {
public:
    static XQHRuntimeClass myClass;
    static constexpr const char* unnamed = "FlowObject";
    // A position that gives no place along a path.
    static constexpr double noPosition = -9999.0;
    // The height and colour of a flow object read from a model, before its settings are.
    static constexpr double readHeight = 3.0;
    static constexpr std::uint32_t readColour = 0xFFFFFF;

    FlowObject(GraphObject* parent, GraphObject* origin, int mode)
        : GraphObject(parent, origin, mode) {}

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }

    // "sankey", "L" and the layer, "C" and the colour (0x00BBGGRR, unsigned), all in decimal.
    static std::string groupName(std::int32_t layer, std::uint32_t colour);
    // The layer that a flow object's name gives: the text between the last "C" and the last "L"
    // before it, when it holds at least one character.
    static bool nameHoldsLayer(const char* name, std::int32_t layer);

    // Under the parent, named (null: "FlowObject"), `height` above the parent's ground plane,
    // its bands 30 % transparent in the colour.
    static FlowObject* createFlowObject(GraphObject* parent, const char* name, double height,
                                        std::uint32_t colour);

    // A band `width` wide from the source to the target, both at or below the parent; the
    // lanes pick a two-lane track's path, the positions are metres along a path (noPosition:
    // none). The same object for both: the band runs along its path between the positions.
    // False, nothing added, when no band can be placed.
    bool addFlow(double width, GraphObject* source, bool sourceLane, double sourcePosition,
                 GraphObject* target, bool targetLane, double targetPosition);
};
