// "A way a worker can walk on.": a length-oriented node drawn along a poly-curve like a track.
// Workers whose pool sends them along footpaths are held by the footpath while they walk on it,
// like units in a station: it keeps them, saves them with itself and passes object-wide
// operations on to them. For workers that move freely its 3D polyline is a link of the walking
// network, kept here as the 3D engine gives it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/transport/WalkGeometry.h"
#include "KorvantCore/transport/WalkingNodeDeletion.h"

#include <cstdint>
#include <vector>

class EventCtl;
class List;
class MemberTable;
class NwArc;
class NwWorker;

class KORVANT_CORE_API NwFootPath : public NwPolyNode {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static MemberTable members;

    static constexpr double defaultLength = 1.0;
    static constexpr std::uint32_t walkerBeyondLengthMessage = 8587;
    static constexpr std::uint32_t bypassMessage = 9198;
    static constexpr std::uint32_t notATableMessage = 8754;

    // A new footpath is 1 m long, its own value; one made from another copies the length,
    // holding it in a new class (mode 2), as the other does in a copy (mode 4), else following
    // the other.
    NwFootPath(NwFootPath* templateObject, int mode);
    ~NwFootPath() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

    double length() const { return length_; }
    bool ownsLength() const { return ownLength_; }
    // Without `own` the value is the origin's (a footpath without origin keeps its own). 0, or
    // the refusal: 8621 for a negative length, 8587 for one below the place of a walker on it.
    // A taken length goes on to the derived footpaths that follow this one, and the workers'
    // routes are searched anew.
    std::uint32_t setFootpathLength(double value, bool own);

    const std::vector<NwWorker*>& walkers() const { return walkers_; }
    // The worker walks on the footpath from now on: it stops waiting and is located here.
    void addWalker(NwWorker& worker);
    // The worker is no longer on the footpath.
    void removeWalker(NwWorker& worker);
    // The table is cleared and gets one object column with a row per walker.
    void fillContentsList(List& table) const;
    // Whether the footpath's own direction leads towards the node: a connector leaves its end
    // for the node, or comes from the node into its start.
    bool runsTowards(const NwObj& node) const;

    // The polyline the 3D engine gave for the footpath, in world coordinates; saved with it.
    void setWorldPolyline(std::vector<FCoordinate3D> points) { polyline_ = std::move(points); }

    // A connector among footpaths, workplaces and worker pools is refused with 9198 when it
    // would join the two sides of a footpath past it: a footpath reached both from its source
    // and from its target without it.
    static bool checkWalkingConnector(NwArc& arc, Refusal& refusal);
    bool checkNewSuccessorArc(NwArc* arc, Refusal& refusal) override;
    // A new connector changes the walking network: the workers' routes are searched anew, once
    // for a connector between two footpaths.
    void successorArcAttached(NwArc* arc) override;
    void predecessorArcAttached(NwArc* arc) override;

    // The walkers leave with the run.
    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    // The deletion is counted with those of the other footpaths and workplaces going with it.
    void prepareDelete(TolvaneObject* root) override;
    // The walkers are released first: each one's walk learns that its footpath goes. The last
    // of the footpaths and workplaces deleted together has the other workers' routes searched
    // anew.
    void destroyNow() override;
    // The length goes to the derived footpaths that do not hold their own.
    void propagateToDerivatives() override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // "NwFootPath {", the poly-node's keys, the own length, the world polyline, the walkers as
    // object blocks, the node's keys, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    // The walkers read are located here again.
    void afterLoad(int phase) override;

private:
    bool readOwnKey(const char* keyword, ObjFileReader& reader);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    void handDownLength();

    std::vector<NwWorker*> walkers_;
    std::vector<FCoordinate3D> polyline_;
    WalkingNodeDeletion deletion_;
    double length_ = defaultLength;
    bool ownLength_ = true;
};
