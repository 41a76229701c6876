// Works out which conveyor type built an extrusion configuration, and with which measures and
// materials, by the rules the builder follows (within 1e-6). A configuration that breaks them is
// user-defined: its segments are shown as they are.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/pages/ConveyorConfigurationBuilder.h"

#include <string_view>

class KORVANT_3D_API ConveyorConfigurationRecognizer {
public:
    // The bits of componentMask.
    enum Component : int {
        legsBit = 1,
        legCrossbarsBit = 2,
        suspensionsBit = 4,
        rollersBit = 8,
        railbarsBit = 16,
        railbarCrossbarsBit = 32,
        tubeBit = 64,
        chuteBit = 128,
        lanesBit = 256,
        frameBit = 1024,
        // A segment of none of the components.
        foreignBit = 8192,
    };

    explicit ConveyorConfigurationRecognizer(const ExtrusionConfigurationList& segments)
        : segments_(segments) {}

    // The type, with the measures of each component recognised on the way written into the
    // settings and each material known written into the map. Measures recognised before the
    // type turned out user-defined stay written; `written`, when given, gets the bits of the
    // components whose measures were.
    ConveyorType recognise(ConveyorSettings& settings, ComponentMaterials& materials,
                           int* written = nullptr) const;

    // A bit for each component that has segments; lane markers have none.
    int componentMask() const;
    static ConveyorType conveyorTypeFromMask(int mask);
    int countSegments(std::string_view component) const;
    // The profile kind all the component's segments share; 0 for none, for two kinds and for
    // an outline of no kind.
    int commonProfileKind(std::string_view component) const;
    // Of the component's segments with a material (names compared without regard to case),
    // from the last: with requireCommon the material when all agree, else the last one's;
    // none without such a segment.
    JtRef<JtMaterial> componentMaterial(std::string_view component, bool requireCommon) const;

    // False when the segments break the builder's rules; then nothing is written.
    bool recogniseLegs(LegSettings& legs, ComponentMaterials& materials) const;
    bool recogniseSuspensions(LegSettings& suspensions, ComponentMaterials& materials) const;
    bool recogniseRollers(RollerSettings& rollers, ComponentMaterials& materials) const;
    bool recogniseRailbars(RailbarSettings& railbars, ComponentMaterials& materials) const;
    bool recogniseTube(TubeSettings& tube, ComponentMaterials& materials) const;
    bool recogniseChute(ChuteSettings& chute, ComponentMaterials& materials) const;
    bool recogniseLanes(LaneSettings& lanes, ComponentMaterials& materials) const;
    bool recogniseFrame(FrameSettings& frame, ComponentMaterials& materials) const;

private:
    // The common material, or none when no segment has one; unknown (nothing written) when
    // the segments disagree.
    void writeKnownMaterial(std::string_view component, ComponentMaterials& materials) const;
    // Legs and suspensions: kind, diameter, multiplicity by the type that repeats them, and
    // the offsets; false when the segments disagree or stand off centre.
    bool readLegSegments(std::string_view component, int count, int repeatedType,
                         LegSettings& out) const;

    const ExtrusionConfigurationList& segments_;
};
