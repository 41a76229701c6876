// Builds the extrusion configuration of a conveyor type from its components' measures: each
// component's segments are replaced by new ones at the end of the list, named after the
// component ("Legs_1", "Lanes", ...), in the material the page keeps for the component.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/ExtrusionConfiguration.h"
#include "Korvant3D/pages/ConveyorSettings.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtRefCounted.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// A component's material; an entry holding none makes segments without material of their own.
using ComponentMaterials = std::map<std::string, JtRef<JtMaterial>, std::less<>>;

class KORVANT_3D_API ConveyorConfigurationBuilder {
public:
    ConveyorConfigurationBuilder(ExtrusionConfigurationList& segments,
                                 ComponentMaterials& materials)
        : segments_(segments), materials_(materials) {}

    // The segments of the type; with fluids the parts that would hide them go into graphic
    // group 1. A user-defined configuration is what its grid holds: nothing is built.
    void build(ConveyorType type, const ConveyorSettings& settings, bool fluids);

    // The legs' feet lie x below the path.
    void buildLegs(const LegSettings& legs, double x, int group);
    void buildSuspensions(const LegSettings& suspensions, int group);
    // Across the inner width 1 - x.
    void buildRollers(const RollerSettings& rollers, double x);
    void buildRailbars(const RailbarSettings& railbars, bool suspended, int group);
    void buildTube(const TubeSettings& tube);
    void buildChute(const ChuteSettings& chute);
    // The lane area leaves x free at either side.
    void buildLanes(const LaneSettings& lanes, double x, int group);
    // Two sides reaching x below the path, or one plate x below it.
    void buildFrame(const FrameSettings& frame, bool twoSides, double x, int group);

    // Every segment whose name begins with the component's name.
    void removeComponent(std::string_view component);
    // The component's material, when there is an entry for it, replaces the segment's.
    void appendSegment(ExtrusionConfiguration segment, std::string_view component);
    // On a change to the type: the segments of components the type does not have.
    void removeForeignSegments(ConveyorType type);
    // On a change to the type: its components without material get their default one, legs
    // and suspensions that of the part they carry. The components given one.
    std::vector<std::string> supplyDefaultMaterials(ConveyorType type);

    static bool belongsTo(const ExtrusionConfiguration& segment, std::string_view component);

private:
    ExtrusionConfigurationList& segments_;
    ComponentMaterials& materials_;
};
