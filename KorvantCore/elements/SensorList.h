// The sensors of one line element, sorted by their absolute positions (sensors at one position
// in the order they came). The list hands out the ids, keeps the sensors of derived lines in
// step with their origins, offers the sensor members of the method language to the line, and
// answers the line's questions while units move: the nearest sensor a unit's end reaches next,
// the sensors at the position an end reached, and the light barriers a unit covers.
#pragma once

#include "KorvantCore/elements/SensorLookup.h"
#include "KorvantCore/elements/SensorSet.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/KeywordTable.h"

#include <cstdint>
#include <vector>

class DocumentationPrinter;
class MatToken;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class PE_Line;
class PosSeg;
class Sensor;
class TransientObject;

class KORVANT_CORE_API SensorList : public TolvaneObject {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::uint32_t argumentOutOfRangeMessage =
        SensorLookup::argumentOutOfRangeMessage;
    static constexpr std::uint32_t pairOnTwoLaneTrackOnlyMessage = 8854;
    static constexpr std::uint32_t inheritedSensorMessage = SensorLookup::inheritedSensorMessage;
    static constexpr std::uint32_t noSensorMessage = SensorLookup::noSensorMessage;
    static constexpr std::uint32_t unknownIdentifierMessage = 9174;
    // Files of these versions hold their sensors unsorted.
    static constexpr std::int64_t firstUnsortedVersion = 14999991;
    static constexpr std::int64_t lastUnsortedVersion = 15000003;

    explicit SensorList(PE_Line& line);
    // Copies of the source line's sensors, made in the mode, join the empty list.
    void copyFrom(const SensorList& source, int mode);
    SensorList(const SensorList&) = delete;
    SensorList& operator=(const SensorList&) = delete;
    ~SensorList() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::optional<std::string> getPath() const override;
    // The line's path, appended.
    void appendPath(std::string& buffer) const;
    void simReset(EventCtl& controller) override;

    PE_Line& line() const { return line_; }
    // On a two-lane track: whether this is lane B's list, and the other lane's list (else null).
    bool isOnSecondLane() const;
    SensorList* otherLaneList() const;
    // "Sensors:" and each sensor's lines; nothing for an empty list.
    void printDocumentation(DocumentationPrinter& printer) const;
    std::int32_t count() const { return sensors_.count(); }
    Sensor* at(std::int32_t index) const { return sensors_.at(index); }
    Sensor* findId(std::int32_t id) const;
    bool empty() const { return sensors_.empty(); }

    // Joins the sensor (a sensor without id gets the next free one) at the end; the next
    // refresh sorts it in.
    void add(Sensor* sensor);
    // Takes the sensor out, the others keeping their order, and refreshes.
    void remove(Sensor* sensor);
    // The smallest id from `start` on that no sensor of this line, of the other lane of its
    // two-lane track or of a line derived from it uses.
    std::int32_t nextFreeId(std::int32_t start) const;
    // Sorts, lets the units plan anew, and passes the list on to the derived lines.
    void refresh();
    void sortAndShow();
    // The station goes on: whatever holds a sensor hears of it once, with front false and no
    // unit.
    void notifyRelatedObjects();
    void inheritFrom(const SensorList& origin);
    // The station has a new origin whose line is given: a derived sensor takes the origin's
    // sensor of its id as its origin, or goes when there is none; a sensor of this line's own
    // whose id the origin uses gets a free one, which the merge report tells when asked.
    void relinkToOrigin(const PE_Line& origin, bool report);
    // The sensor with the old id in every list derived from this one takes the new id.
    void passIdChange(std::int32_t oldId, std::int32_t newId);
    // On lane B of a two-lane track: each half of a pair takes the mirror of its twin's
    // position, as after a change of a lane's length.
    void mirrorTwinPositions();
    // The objects the sensors that run their control only for vehicles bound to a destination
    // name, found from the station's frame; from the last sensor on.
    void collectDestinations(std::vector<NwObj*>& destinations) const;
    // With settings, the other line's sensors are taken over by id; without, the origins are
    // moved to the sensors of the other object.
    void copySettingsFrom(const NwObj& other, bool withSettings);

    // The body of the "Sensorlist" block; false when nothing is to be written.
    bool writeTo(ObjFileWriter& writer) override;
    // The body up to its closing brace, "Sensorlist" consumed; 0 when the block is damaged.
    int readFrom(ObjFileReader& reader) override;
    void relocate();
    // Lists of files that held them unsorted are sorted.
    void afterLoad(int phase);

    // Moving units. The sensor the unit's end reaches first along the segment, when it comes
    // before the best happening found so far (distance, time, type): that happening becomes the
    // sensor, of type 27 (the head end) or 28 (the tail end); the answer is the best type.
    std::int32_t findNextSensor(MatToken& unit, MatToken* ahead, PosSeg& segment,
                                double& bestDistance, double& bestTime, Sensor*& best,
                                std::int32_t bestType, double reachTime, double stopTime,
                                std::int32_t type) const;
    // The unit's end reached the sensor: it fires with the others at its position.
    void fireSensorsAt(MatToken& unit, std::int32_t type, Sensor& sensor);
    // The light barriers between positions b and a (b <= a) fire for the unit.
    void sweepLightBarriers(MatToken& unit, double a, double b, bool atFront, bool& first);
    bool hasLightBarrierAt(double position) const;

private:
    friend class SensorLookup;

    std::int32_t considerSensor(Sensor& sensor, MatToken& unit, MatToken* ahead, double end,
                                bool reversed, double& bestDistance, double& bestTime,
                                Sensor*& best, std::int32_t bestType, double reachTime,
                                double stopTime, std::int32_t type) const;
    void sortByPosition();
    // The lines derived from this one's station, each with its list.
    template <class Visit> void forEachDerivedList(Visit visit) const;
    bool createSensor(MemberAccess& request);
    void deleteSensor(std::int32_t id, TransientObject& result);

    PE_Line& line_;
    SensorSet<Sensor> sensors_;
    // The version of the file the list was read from, until loading ends.
    std::int64_t fileVersion_ = 0;
};
