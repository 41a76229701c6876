// The level sensors of one tank, kept in ascending order of their levels (sensors at one level in
// the order they came). The list hands out ids unique over the tanks derived from its own, keeps
// the sensors of derived tanks in step with their origins, offers the sensor members of the
// method language to the tank, and runs the controls of the sensors a level reached.
#pragma once

#include "KorvantCore/elements/SensorLookup.h"
#include "KorvantCore/elements/SensorSet.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <vector>

class FluidSensor;
class NwTank;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API FluidSenslist : public TolvaneObject {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::uint32_t argumentOutOfRangeMessage =
        SensorLookup::argumentOutOfRangeMessage;
    static constexpr std::uint32_t inheritedSensorMessage = SensorLookup::inheritedSensorMessage;
    static constexpr std::uint32_t noSensorMessage = SensorLookup::noSensorMessage;
    static constexpr std::uint32_t conflictingIdsHeading = SensorLookup::conflictingIdsHeading;
    static constexpr std::uint32_t idChangedLine = SensorLookup::idChangedLine;
    static constexpr std::int32_t risingEventType = 27;
    static constexpr std::int32_t fallingEventType = 28;

    explicit FluidSenslist(NwTank& tank);
    // Copies of the source tank's sensors, made in the construction mode, join the empty list.
    void copyFrom(const FluidSenslist& source, int mode);
    FluidSenslist(const FluidSenslist&) = delete;
    FluidSenslist& operator=(const FluidSenslist&) = delete;
    ~FluidSenslist() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::optional<std::string> getPath() const override;
    // The tank's path, appended.
    void appendPath(std::string& buffer) const;

    NwTank& tank() const { return tank_; }
    std::int32_t count() const { return sensors_.count(); }
    bool empty() const { return sensors_.empty(); }
    FluidSensor* at(std::int32_t index) const { return sensors_.at(index); }
    FluidSensor* findId(std::int32_t id) const;
    // The first sensor whose level lies within 1e-6 of the amount.
    FluidSensor* findAtLevel(double amount) const;

    // Joins the sensor at the end, a sensor without id with the next free one; the caller runs
    // `changed`.
    void add(FluidSensor* sensor);
    // Takes the sensor out, the others keeping their order, and runs `changed`.
    void remove(FluidSensor* sensor);
    // The smallest id from `start` on that neither this list nor a derived tank's list uses.
    std::int32_t nextFreeId(std::int32_t start) const;
    // The sensor with the old id in every list derived from this one takes the new id.
    void passIdChange(std::int32_t oldId, std::int32_t newId);
    // After every change: sorted, the tank's level event planned anew, and the derived tanks'
    // lists brought in step.
    void changed();
    void inheritFrom(const FluidSenslist& origin);
    // The tank copies the members of another: with settings the other tank's sensors are taken
    // over by id, without the origins are moved to the sensors of the other tank.
    void copySettingsFrom(NwObj& other, bool withSettings);
    // The tank has a new origin: a derived sensor takes the origin's sensor of its id as its
    // origin, or goes when there is none; a sensor of this tank's own whose id the origin uses
    // gets a free one, which the merge report tells when asked.
    void relinkToOrigin(const NwTank& origin, bool report);

    // The level reached by the sensor's event (27 rising, 28 falling): its control runs, then
    // those of the other sensors at exactly that level that fire in that direction; the level
    // becomes the tank's last fired one.
    void handleSensorEvent(std::int32_t type, FluidSensor& sensor);

    // "this" and the sensor blocks; false when the list is empty.
    bool writeTo(ObjFileWriter& writer) override;
    // The body up to its closing brace, "Sensorlist" consumed; 0 when the block broke off.
    int readFrom(ObjFileReader& reader) override;
    void relocate();
    // Phase 0: an id below 1 or one used twice is replaced by a free one, with a console line.
    void afterLoad(int phase);

private:
    friend class SensorLookup;

    void sortByLevel();
    bool createSensor(MemberAccess& request);
    void deleteSensor(std::int32_t id, TransientObject& result);
    template <class Visit> void forEachDerivedList(Visit visit) const;

    NwTank& tank_;
    SensorSet<FluidSensor> sensors_;
};
