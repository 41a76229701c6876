// Gives an object of one 3D class, and everything derived from it, the class of another: each is
// replaced by a new object of the target class that takes its settings, graphics and children,
// derives from the replacement of its origin and, once the old objects are gone, stands where the
// old one stood, under its name and bound to its core object.
#pragma once

#include "Korvant3D/model/AddressTable.h"
#include "Korvant3D/model/ObjectVisitor.h"

#include <memory>
#include <string>
#include <vector>

struct XQHRuntimeClass;
template <class T> class GenObjLink;

class KORVANT_3D_API ChangeClassAndStore : public ObjectVisitor {
public:
    explicit ChangeClassAndStore(const XQHRuntimeClass& target);
    ~ChangeClassAndStore() override;

    // Whether objects can be given the class: charts, crossing and extrusion objects,
    // stationary objects, stores, robots and workers.
    static bool isTarget(const XQHRuntimeClass& target);
    // The object and its heirs converted and placed; the object's replacement, or null when
    // nothing was converted.
    GraphObject* run(GraphObject* object);
    // Makes the replacement of one object and hands it the children; false for a class that
    // cannot be a target, which leaves the object and its heirs as they are.
    bool visit(GraphObject* object) override;

private:
    struct Conversion;

    GraphObject* createReplacement(GraphObject* origin) const;
    void adaptToTarget(GraphObject& old, GraphObject& replacement, Conversion& record) const;
    void takeOverGraphics(GraphObject& old, GraphObject& replacement) const;
    void moveChildren(GraphObject& old, GraphObject& replacement) const;
    void place(Conversion& record, bool first) const;
    // Each replacement right behind the (new) preceding sibling of its old object, or first.
    void putInOrder() const;

    const XQHRuntimeClass& target_;
    // Old object to its replacement.
    AddressTable<GraphObject*> replacements_;
    std::vector<Conversion> records_;
};
