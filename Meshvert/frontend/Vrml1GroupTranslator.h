// The walk that mirrors a VRML 1.0 tree's groups as JT assemblies: each face set becomes a part
// holding one tri-strip set per material, each LOD one part whose detail levels are its
// children. With CollapseFaceAndLineSets the face sets' strips are gathered instead into
// "SingleIFS_%d" parts at the group where more than one face set meets. All geometry is
// carried into the root's coordinates.
#pragma once

#include "Meshvert/frontend/MaterialStrips.h"
#include "Meshvert/frontend/QvBuildContext.h"
#include "Meshvert/frontend/SourceProperties.h"

#include <string>
#include <vector>

class MshkAssembly;
class MshkPart;
class MshkTriStripSet;

namespace meshvert {

class QvGroup;
class QvIndexedFaceSet;
class QvLOD;
class QvNode;
struct ConverterSettings;

// What a VRML 1.0 translation reads: the settings, the run's state, the parts' stamp.
struct Vrml1Translation {
    const ConverterSettings& settings;
    Vrml1RunState& run;
    TranslatorIdentity identity;
};

class Vrml1GroupTranslator {
public:
    explicit Vrml1GroupTranslator(const Vrml1Translation& translation);
    // Gives up the strips of lists still open.
    ~Vrml1GroupTranslator();
    Vrml1GroupTranslator(const Vrml1GroupTranslator&) = delete;
    Vrml1GroupTranslator& operator=(const Vrml1GroupTranslator&) = delete;

    // The group's assembly with one reference, or null when the collapse dropped it; the state
    // is changed by the walk and the counter raised for every assembly and part made.
    MshkAssembly* translateGroup(const QvGroup* group, const std::string& name,
                                 QvBuildContext& state, int& counter);

private:
    // A face set's tri-strip sets (one reference each) and the materials they stand for.
    struct StripLists {
        std::vector<MshkTriStripSet*> strips;
        std::vector<MaterialInfo> materials;
        // The entry found or made last.
        int current = -1;
        StripLists() = default;
        StripLists(const StripLists&) = delete;
        StripLists& operator=(const StripLists&) = delete;
        ~StripLists();
    };

    void translateNestedGroup(const QvGroup& child, MshkAssembly* assembly, QvBuildContext& state,
                              int& counter);
    void translateLodChild(const QvLOD& lod, MshkAssembly* assembly, QvBuildContext& state,
                           int& counter);
    MshkPart* translateLod(const QvLOD& lod, const std::string& name, QvBuildContext& state,
                           int& counter);
    void translateLodLevel(const QvGroup& group, StripLists& lists, QvBuildContext& state);
    void convertFaceSet(const QvIndexedFaceSet& faceSet, MshkAssembly* assembly,
                        const QvBuildContext& state, int& counter);
    void addPerVertexColoured(const QvIndexedFaceSet& faceSet, const QvBuildContext& state,
                              bool reversed, StripLists& lists);
    void addPerFaceMaterials(const QvIndexedFaceSet& faceSet, const QvBuildContext& state,
                             bool reversed, StripLists& lists);
    void addLevelFaceSet(const QvIndexedFaceSet& faceSet, const QvBuildContext& state,
                         StripLists& lists, bool& colourMode);
    // The entry for the face closed at position end; null when the toolkit made no set.
    MshkTriStripSet* stripsForFace(const QvIndexedFaceSet& faceSet, const QvBuildContext& state,
                                   int end, StripLists& lists, bool levelColours, bool& colourMode);
    void giveToCollapse(MshkTriStripSet* set);
    MshkAssembly* endGroup(MshkAssembly* assembly);
    bool shadeAsGiven() const;
    std::string nameOf(const QvNode& node, const char* format, int counter) const;

    const Vrml1Translation& translation_;
    int depth_ = -1;
    std::vector<int> faceSetCounts_;
    // Top at the back; each list holds one reference per set.
    std::vector<std::vector<MshkTriStripSet*>> collapseStack_;
};

} // namespace meshvert
