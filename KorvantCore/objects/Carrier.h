// The behaviour that a node owns: the carrier of a station. A node built from a template gets a
// copy of the template's carrier, made by the carrier's own class in the node's construction
// mode.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObject.h"

#include <memory>

class MatToken;
class MemberList;
class Node;
class NwObj;
class ProdElement;

class KORVANT_CORE_API Carrier : public TolvaneObject {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    const XQHRuntimeClass* getClass() const override;

    // A new carrier of the same class for the node, built from this one. The node is still
    // being constructed: only its object-model part may be asked.
    virtual std::unique_ptr<Carrier> cloneCarrier(Node& node, int mode) const = 0;
    // Whether the station would take the unit now (at the place, and with its front at the
    // position along it, when given; -1 none), and the unit's entry into it; a carrier without
    // places takes none.
    virtual bool canTakeUnit(MatToken& unit, ProdElement* place, double position);
    virtual bool takeUnitIn(MatToken& unit, ProdElement* place, double position, int mode);
    // An object leaves the node: a unit held at one of the carrier's places frees it.
    virtual void releaseUnit(NwObj& object);
    // Deletes the units the carrier holds.
    virtual void deleteMovables();
    // A shift calendar switches the station's unplanned time (kind 0) or pause (kind 1), with
    // the delay to its next switch; false when the carrier works in no shifts.
    virtual bool changeShiftState(int kind, bool on, double delay);
    // After loading, with the node's relocation and after-load phases.
    virtual void relocateCarrier();
    virtual void afterLoadCarrier(int phase);
    // With the node's: the carrier's random streams return to their initial state.
    virtual void resetRandomStreams();
    // With the node's copy of member values (from `source`, or along the node's origins up to
    // it): the carrier copies the values it keeps itself and takes their rows out of the list.
    virtual void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource);
    // The node goes on without its origin: what the carrier shared with the origin's carrier
    // becomes its own, since the origin frees it.
    virtual void becomeIndependent() {}
    // Whether the carrier's member reads all the names behind it as its own path.
    virtual bool takesMemberPath(const ZYQ_TableStringEntry* /*member*/) const { return false; }
};
