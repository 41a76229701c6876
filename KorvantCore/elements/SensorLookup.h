// What the sensor lists of lines and of tanks do alike: their members (creating and deleting go
// to the list; finding a sensor by its number in the list or by its id, and counting them, are
// answered here, after the checks that come before a sensor is deleted by its id), the relinking
// to a new origin's sensors with its merge report, and the console line for an id a file could
// not hold. The rows keep these ids in both lists' member tables.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class KORVANT_CORE_API SensorLookup {
public:
    enum Row : std::int32_t {
        createSensor = 1,
        deleteSensor = 2,
        sensorNo = 3,
        sensorID = 4,
        existsSensorID = 5,
        numSensors = 6,
    };
    static constexpr std::uint32_t notInFormulasMessage = 8518;
    static constexpr std::uint32_t argumentOutOfRangeMessage = 8635;
    static constexpr std::uint32_t inheritedSensorMessage = 8875;
    static constexpr std::uint32_t noSensorMessage = 8877;
    static constexpr std::uint32_t conflictingIdsHeading = 9301;
    static constexpr std::uint32_t idChangedLine = 9305;

    // The first argument as a whole number (the lowest integer for a real no integer holds); 0
    // without one.
    static std::int32_t firstArgument(const MemberAccess& request);
    // The argument of the index; null where the call has fewer.
    static const TransientObject* argument(const MemberAccess& request, std::int32_t index);
    // The first argument of `createSensor`, the new sensor's position, 0 without one; a
    // negative one is refused with 8635 for argument 1, and the answer is false.
    static bool positionArgument(const MemberAccess& request, double& position);

    // The member of the row: `createSensor` and `deleteSensor` go to the list, the others are
    // answered here.
    template <class List> static bool access(List& list, std::int32_t row, MemberAccess& request) {
        TransientObject& result = *request.result;
        switch (row) {
        case createSensor:
            return list.createSensor(request);
        case deleteSensor:
            list.deleteSensor(firstArgument(request), result);
            return true;
        default:
            return answer(list, row, firstArgument(request), result);
        }
    }

    // `sensorNo`, `sensorID`, `existsSensorID` and `NumSensors` of the list; false for any other
    // row.
    template <class List>
    static bool answer(const List& list, std::int32_t row, std::int32_t argument,
                       TransientObject& result) {
        switch (row) {
        case sensorNo:
            if (argument < 1 || argument > list.count())
                result.setErrorId(noSensorMessage);
            else
                result.setObjectOrAccess(list.at(argument - 1));
            return true;
        case sensorID:
            if (auto* sensor = list.findId(argument))
                result.setObjectOrAccess(sensor);
            else
                result.setErrorId(noSensorMessage);
            return true;
        case existsSensorID:
            result.setBoolean(list.findId(argument) != nullptr);
            return true;
        case numSensors:
            result.setInteger(list.count());
            return true;
        default:
            return false;
        }
    }

    // The sensor of the id that `deleteSensor` may delete: none in a formula, none for an id
    // the list lacks, none for an inherited sensor, each with its error in the result.
    template <class List>
    static auto* deletable(const List& list, std::int32_t id, TransientObject& result) {
        if (refusedInFormula(result))
            return static_cast<decltype(list.findId(id))>(nullptr);
        auto* sensor = list.findId(id);
        if (!sensor) {
            result.setErrorId(noSensorMessage);
        } else if (sensor->origin()) {
            result.setErrorId(inheritedSensorMessage);
            sensor = nullptr;
        }
        return sensor;
    }

    // The list's object has a new origin whose list is `theirs`: a derived sensor takes their
    // sensor of its id as its origin and `follow` lets it take their settings, or it goes when
    // they have none; a sensor of the list's own whose id they use takes an id free in both
    // lists, which the merge report tells, when asked, naming the object by `link`.
    template <class List, class Follow, class Link>
    static void relinkToOrigin(List& list, const List& theirs, bool report, Follow follow,
                               Link link) {
        bool headed = false;
        for (std::int32_t i = list.count(); i-- > 0;) {
            auto* sensor = list.at(i);
            auto* counterpart = theirs.findId(sensor->id());
            if (sensor->origin()) {
                if (!counterpart) {
                    delete sensor;
                    continue;
                }
                // The paths shared with the old origin are the new origin's from now on.
                sensor->setOrigin(counterpart);
                follow(*sensor);
                continue;
            }
            if (!counterpart || !report)
                continue;
            // Their ids are skipped too: their sensors join this list as derived ones.
            std::int32_t id = list.nextFreeId(1);
            while (theirs.findId(id))
                id = list.nextFreeId(id + 1);
            const std::int32_t old = sensor->id();
            sensor->setIdEverywhere(id);
            reportIdChange(headed, link(), old, id);
        }
    }

    // The console line for a sensor of the object at the path whose id read from the file was
    // replaced by a free one.
    static void reportReadId(const std::optional<std::string>& path, std::int32_t read,
                             std::int32_t id);

private:
    // The merge report's line for a changed id, under its heading the first time (`headed`).
    static void reportIdChange(bool& headed, const std::string& link, std::int32_t old,
                               std::int32_t id);
    // Inside a formula `deleteSensor` is refused with 8518.
    static bool refusedInFormula(TransientObject& result);
};
