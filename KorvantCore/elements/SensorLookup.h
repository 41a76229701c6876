// What the sensor lists of lines and of tanks answer alike: the members that find a sensor by
// its number in the list or by its id, or count the sensors, and the checks that come before a
// sensor is deleted by its id. The rows keep these ids in both lists' member tables.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>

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
    static constexpr std::uint32_t inheritedSensorMessage = 8875;
    static constexpr std::uint32_t noSensorMessage = 8877;

    // The first argument as a whole number; 0 without one.
    static std::int32_t firstArgument(const MemberAccess& request);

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

private:
    // Inside a formula `deleteSensor` is refused with 8518.
    static bool refusedInFormula(TransientObject& result);
};
