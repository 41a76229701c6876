// The 3D picture of a sensor on a conveyor or track: a light barrier across the object at the
// sensor's place along its path, a child of the object's 3D object that goes with it. Stored
// under the class keyword "Sensor" with its id.
#pragma once

#include "Korvant3D/model/GraphObject.h"

#include <cstdint>

class KORVANT_3D_API Sensor3D : public GraphObject {
public:
    static XQHRuntimeClass myClass;
    static constexpr const char* namePrefix = "Sensor_";
    // The sides a barrier spans: the whole width, or one track of a two-track object (1 on the
    // negative side of the beam's axis, 2 on the positive side).
    enum Side : int { wholeWidth = 0, negativeTrack = 1, positiveTrack = 2 };

    Sensor3D(GraphObject* parent, GraphObject* origin, int mode)
        : GraphObject(parent, origin, mode) {}

    // A barrier under the owner from `beamStart` to `beamEnd` across it (the owner's lateral
    // coordinates), placed at the point turned by the angles (radians; see setPlacement), named
    // "Sensor_" and the number.
    static Sensor3D* create(GraphObject& owner, std::int32_t number, int side, double beamStart,
                            double beamEnd, const DCoordinate3d& point, double turn, double tilt);
    // For a model being read: no graphics, id 0, until the stream gives them.
    static Sensor3D* createEmpty(GraphObject& owner);
    // The core's sensor number in the upper bits, the side in the lowest two.
    static std::int32_t makeId(std::int32_t number, int side) { return number * 4 + side; }

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    std::int32_t id() const { return id_; }
    std::int32_t number() const { return id_ >> 2; }
    int side() const { return id_ & 3; }
    // The core keeps its sensors with the line they sit on: the owner's core object, null while
    // the owner stands for none.
    NwObj* line() const { return parent() ? parent()->coreObject() : nullptr; }
    // Shown while its owner shows sensors and the core finds the sensor's place on its line.
    // One whose owner stands for no core object has nobody to ask and stays shown, so that the
    // user can still find and remove it.
    bool isShown() const;

    // At the point, tilted by `tilt` about (0, -1, 0) and then turned by `turn` about
    // (0, 0, -1); both settings announce their change.
    void setPlacement(const DCoordinate3d& point, double turn, double tilt);

    void writeToStream(ObjFileWriter& writer) const override;
    int readFromStream(ObjFileReader& reader) override;

private:
    // The beam and the two housings at its ends.
    void buildBarrier(double beamStart, double beamEnd);

    std::int32_t id_ = 0;
};
