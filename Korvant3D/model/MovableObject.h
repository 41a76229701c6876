// A 3D object that moves through the model: the moving units and the workers. Movable objects
// are not found by dotted paths: an instance is found through its class by number.
#pragma once

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableInstanceTable.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cstdint>
#include <memory>

struct TokenMeasurements;

class KORVANT_3D_API MovableObject : public GraphObject {
public:
    static XQHRuntimeClass myClass;

    MovableObject(GraphObject* parent, GraphObject* origin, int mode);

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }

    // Copies of 3D objects.
    GraphObject* createCopy(int mode, GraphObject* parent, int) override {
        return create<MovableObject>(parent, this, mode);
    }
    // MU instances: a movable class object numbers the instances made from it.
    ~MovableObject() override;
    // Positive once given.
    int instanceNumber() const { return instanceNumber_; }
    // The unit's record in its animation context; negative for none.
    int tokenIndex() const { return tokenIndex_; }
    void setTokenIndex(int index) { tokenIndex_ = index; }
    // Null until the first instance is numbered.
    const MovableInstanceTable* instanceTable() const { return instanceTable_.get(); }
    // The class object that numbers this instance: its real origin when that is movable.
    MovableObject* instanceClass() const;
    // Keeps a positive number that no other instance of the class holds, else takes the
    // class's highest number plus 1.
    void assignInstanceNumber();
    // Enters the instance in its class's table under the number, which it then holds.
    void registerInstance(int number);
    // Places an instance the core has made as a copy of its class object: moved to the end of
    // the new parent's children, named (or named by its class again without a name), numbered
    // with its movable children, entered under the number and bound to the core object.
    static void placeInstance(GraphObject* newParent, MovableObject* instance, NwObj* coreObject,
                              const char* name, int number);
    // Paths of instances: an instance placed outside the folders is reached through its class
    // as "class path:number" (the class's path alone while unnumbered).
    bool isPlacedInstance() const;
    const char* getPath() const override;
    // On a class, a text holding ":" and no "." names the instance of the number after the
    // first ":" (null when none holds it); other texts are resolved as dotted paths.
    GraphObject* findByPath(const char* path) override;
    // The instance number is stored as "MUIndex" first in the object's block. While a 3D text
    // is read or settled, each instance derived from the class keeps its stored number when no
    // other holds it, else takes the class's highest plus 1.
    static constexpr const char* instanceNumberKeyword = "MUIndex";
    void writeToStream(ObjFileWriter& writer) const override;
    int readFromStream(ObjFileReader& reader) override;
    void addHeir(GraphObject* heir) override;
    // Attaching a unit at a station: the offset from the unit's booking point to the point of
    // its box that the station's MUSideToAttach code selects (0 for the codes that select
    // none); with a null or other core object, none.
    static DCoordinate3d muAttachmentOffset(const TokenMeasurements& measures, int side);
    static DCoordinate3d muAttachmentOffset(NwObj* coreUnit, int side);

    // A change of the graphic forgets its measured box. An object that took graphics of its own
    // while its class's graphic had changed is fitted to its unit's size instead, and its
    // class's box is measured anew.
    void attributeChanged(Attribute* attribute, const void* source) override;

    // Animation: a registered unit is placed on every animation pass of its context until it
    // is unbound or deleted.
    void unlinkCoreObject() override;

    // Settings of units: the material of their generated graphics, and whether the unit's 3D
    // object takes its size from the unit's measurements.
    static const std::int32_t classNumber;
    enum MovableAttributeIndex : int {
        autographicMaterialAttribute = 17,
        scaleAutomaticallyAttribute = 18,
    };
    int lookupAttributeIndex(const char* name) const override;

private:
    MovableInstanceTable& ownInstanceTable();
    void leaveInstanceTable();

    std::unique_ptr<MovableInstanceTable> instanceTable_;
    int instanceNumber_ = 0;
    int tokenIndex_ = -1;
};
