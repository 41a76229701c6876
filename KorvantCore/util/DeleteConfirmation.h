// The question before the editor deletes objects: asked once for a whole selection when the
// user applies the answer to all, with a warning for classes that have derived objects, and a
// class inside a locked folder only after the folder's password. Deletion commands set the
// answer state to ask before a selection and read the keep-connections flag after each object.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class NwObj;

class KORVANT_CORE_API DeleteConfirmation {
public:
    enum AnswerState : int {
        noToAll = 0,
        ask = 1,
        yesToAll = 2,
    };

    static constexpr std::uint32_t deleteObjectMessage = 8166;
    static constexpr std::uint32_t applyToAllMessage = 8222;
    static constexpr std::uint32_t keepConnectionMessage = 8223;
    static constexpr std::uint32_t derivedObjectsMessage = 8324;
    static constexpr std::uint32_t deleteSensorMessage = 9782;

    // The modifier keys held while the user answers.
    struct HeldKeys {
        bool control = false;
        bool shift = false;
    };
    using KeyQuery = HeldKeys (*)();

    static int answerState();
    static void setAnswerState(int state);
    // Set when the user confirmed with Ctrl held: the deleted node's predecessor and successor
    // are to be joined. The deletion commands reset it.
    static bool keepConnections();
    static void setKeepConnections(bool keep);
    // The preference "DelConfirm", which start-up reads with the other preferences: instances
    // are deleted only after a question. On until set.
    static bool askForInstances();
    static void setAskForInstances(bool ask);
    // Where the held keys come from; null restores the keyboard.
    static void setKeyQuery(KeyQuery query);

    // True when the object may be deleted.
    static bool confirmDeleteObject(NwObj& object);
    // True when the sensor of that identifier may be deleted.
    static bool confirmDeleteSensor(std::int32_t sensorId);
    // The delete command: asks, and deletes on yes. True when the object was deleted.
    static bool deleteWithConfirmation(NwObj& object);
};
