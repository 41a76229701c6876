// A level sensor of a tank: it sits at a fraction of the tank's volume and runs its control when
// the level passes it while rising, while falling, or both. A sensor of a derived tank takes each
// setting from the sensor of the origin tank's list until it sets its own; the held-locally bits
// of its flags say which it has set.
#pragma once

#include "KorvantCore/elements/SensorCore.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <array>
#include <cstdint>
#include <string>

class FluidSenslist;
class NwTank;
class ObjFileReader;
class ObjFileWriter;
class PathVar;

class KORVANT_CORE_API FluidSensor : public SensorCore<FluidSensor, FluidSenslist> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    enum MemberRow : std::int32_t {
        rowPosition = 5,
        rowCtrl = 6,
        rowExceeded = 7,
        rowUnderrun = 8,
    };
    enum Flag : std::uint32_t {
        atExceeded = 0x1,
        atEnd = 0x2,
        positionHeldLocally = 0x4,
        exceededHeldLocally = 0x8,
        underrunHeldLocally = 0x10,
        controlHeldLocally = 0x20,
        valueBits = 0x3,
        localBits = 0x3c,
        // The names the sensor core knows the bits by.
        ownBits = localBits,
        ownControl = controlHeldLocally,
    };
    static constexpr std::uint32_t sensorControlKind = 8874;

    // A sensor of its own: at 0, on rising only, every setting held locally, a void control.
    explicit FluidSensor(FluidSenslist* list);
    // From the source in the object model's construction mode: a new class holds every setting
    // itself, a duplicate or copy keeps the source's origin and local bits, anything else derives
    // from the source.
    FluidSensor(FluidSenslist* list, const FluidSensor& source, int mode);
    // A "Sensor" block, the keyword consumed; the origin is found when the model is relocated.
    static FluidSensor* readNew(ObjFileReader& reader, FluidSenslist* list);
    FluidSensor(const FluidSensor&) = delete;
    FluidSensor& operator=(const FluidSensor&) = delete;
    // Leaves its list and frees its own control.
    ~FluidSensor() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    bool writeTo(ObjFileWriter& writer) override;

    NwTank* tank() const;
    // The absolute height: the tank's volume times the position.
    double level() const;
    // Held locally from now on; a tank whose last fired level was this sensor's forgets it.
    void setPosition(double position);

    // The sensor's row in the list of the tank's sensors: id, position in percent (" (?)" when
    // outside 0 to 1), "  x" for each switch set, the control's path (249 characters at most),
    // "*" for a sensor created in this tank.
    std::array<std::string, 6> listRow() const;

    // Queues the control with the tank as its object: no argument for a method without
    // parameters, the id for one, the id and whether the level rose for two.
    void callControl(bool rising) const;

    // The origin's value for every setting not held locally.
    void inheritFromOrigin();
    // The setting of the local bit is no longer held here but taken from the origin.
    void inheritSetting(Flag local);
    // Each setting in which the other sensor differs becomes this sensor's own with the other's
    // value.
    void takeSettingsOf(const FluidSensor& other);
    // The origin chain is shortened to the sensor of the tank: what a skipped ancestor held
    // locally becomes this sensor's own.
    void retargetOrigin(const NwTank* tank);
    void relocate();
    void afterLoad(int phase);

private:
    friend class SensorCore<FluidSensor, FluidSenslist>;

    void readKey(std::int32_t key, ObjFileReader& reader);
    bool readMember(std::int32_t id, MemberAccess& request);
    bool writeMember(std::int32_t id, MemberAccess& request);
    void changed();
};
