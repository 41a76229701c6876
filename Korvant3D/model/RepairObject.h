// Brings every 3D object of a subtree into line with its core object after loading: a 3D object
// whose origin is not the 3D object of its core object's origin derives from that one, or goes
// when there is none; objects that lost their core object and cannot stand without one go. What
// it changes is written into the core's load error log.
#pragma once

#include "Korvant3D/model/ObjectVisitor.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class NwObj;
template <class T> class GenObjLink;

class KORVANT_3D_API RepairObject : public ObjectVisitor {
public:
    // The engine's texts of the log lines.
    static constexpr unsigned removedObjectText = 5844;
    static constexpr unsigned removedUnitText = 5845;
    static constexpr unsigned removedStateObjectText = 5846;
    static constexpr unsigned repairedOriginText = 5847;

    RepairObject();
    ~RepairObject() override;

    // Every descendant after its own subtree, then the object; what is to go goes at the end,
    // so that removing an object and its heirs never pulls a sibling from under the walk.
    void run(GraphObject* object);
    bool visit(GraphObject* object) override;

    int repairs() const { return repairs_; }
    int removals() const { return removals_; }

private:
    void checkOriginAgainstCore(GraphObject& object, NwObj& core);
    void dropOriginWithoutCoreOrigin(GraphObject& object);
    // True when the object without core object may stay.
    bool keepsWithoutCore(GraphObject& object);
    void remove(GraphObject& object, unsigned text, const char* path);
    // Goes at the end of the walk, without a line in the log.
    void discard(GraphObject& object);
    void log(unsigned text, std::initializer_list<const char*> values) const;

    int repairs_ = 0;
    int removals_ = 0;
    std::vector<std::unique_ptr<GenObjLink<GraphObject>>> doomed_;
};
