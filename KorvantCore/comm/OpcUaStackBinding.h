// The core's side of the OPC UA communication stack, shared by every OPC UA client object: the
// stack library, loaded by name when the first object activates and initialised while one is
// active; the request timestamps; the item-value lock; the batch of changed values that the
// stack's threads fill from Publish responses and that the main loop turns into method calls;
// the write timers; the status texts and the reports of failures.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/comm/OpcUaStackApi.h"

#include <cstdint>
#include <string>
#include <type_traits>

class NwOPC_UA;
class OpcUaItem;
class OpcUaItemGroup;

// The stack's entry points once the library is loaded.
struct OpcUaStackCalls {
#define OPCUA_STACK_CALL_FIELD(name, type) std::type_identity_t<type> name = nullptr;
    OPCUA_STACK_ENTRY_POINTS(OPCUA_STACK_CALL_FIELD)
#undef OPCUA_STACK_CALL_FIELD
};

class KORVANT_CORE_API OpcUaStackBinding {
public:
    // The core's own status codes.
    static constexpr OpcUa_StatusCode registeringFailed = 0xF0010000;
    static constexpr OpcUa_StatusCode readingFailed = 0xF0020000;
    static constexpr OpcUa_StatusCode noSuitableEndpoints = 0xF0030000;
    static constexpr OpcUa_StatusCode symbolMissing = 0xF0040000;
    static constexpr const char* libraryFileName = "libOpcUaStack.so";
    static constexpr const char* loadFailedText = "Loading OpcUaStack.dll failed.";
    // The stack's state byte.
    static constexpr std::uint8_t notInitialized = 0;
    static constexpr std::uint8_t idle = 1;
    static constexpr std::uint8_t batchPending = 255;

    // The library is looked for beside the core unless another file was named; naming another
    // one unloads a library that no object uses.
    static void setLibraryPath(const std::string& path);
    static const std::string& libraryPath();

    // With the first active object: loads the library (once), initialises the platform layer,
    // the proxy, the PKI provider and the response header, and makes the batch. False, with
    // the failure reported for the object, when a step fails; the finished ones are undone.
    static bool initialize(NwOPC_UA& reporter);
    // After the last active object: everything initialize made goes, in reverse order.
    static void cleanup();
    static const OpcUaStackCalls& calls();
    // The stack's GUID parser; false when the text is no GUID or the stack cannot be loaded.
    static bool parseGuid(const char* text, OpcUa_Guid& guid);
    static bool initialized();
    static std::int32_t activeCount();
    static void countActivation();
    // The last deactivation cleans up.
    static void countDeactivation();
    static std::uint8_t state();

    static OpcUa_ResponseHeader& responseHeader();
    static const OpcUa_EncodeableType* dataChangeFilterType();
    // The OPC UA time of 1 January, 00:00 UTC, of the model's base year.
    static OpcUa_DateTime baseTicks();
    // Taken at each connect: the system time against the tick count.
    static void takeTickOffset();
    static OpcUa_DateTime currentTimestamp();
    // "Korvant Session" and the next digit (1 first, after 9 comes 0).
    static std::string nextSessionName();

    // The item-value lock: taken by atomic exchange, waited for by yielding.
    static void lockValues();
    static void unlockValues();
    class ValueLock {
    public:
        ValueLock() { lockValues(); }
        ~ValueLock() { unlockValues(); }
        ValueLock(const ValueLock&) = delete;
        ValueLock& operator=(const ValueLock&) = delete;
    };

    // The objects that the stack's callbacks may reach: an active object is entered under a
    // key, which the callbacks carry as their data; leaving it (under the value lock) keeps
    // every later callback from touching the object.
    static void* enter(NwOPC_UA& object);
    static void leave(NwOPC_UA& object);
    // The key's object; the caller holds the value lock or is on the user-interface thread.
    static NwOPC_UA* objectOf(void* key);

    // Stack threads.
    static void onPublishResponse(OpcUa_Handle channel, void* response, std::uint32_t typeId,
                                  void* key, OpcUa_StatusCode status);
    static OpcUa_StatusCode onChannelEvent(OpcUa_Handle channel, void* key, std::int32_t event,
                                           OpcUa_StatusCode status);
    // Under the value lock: the response's changes into the items and the batch.
    static void collectDataChanges(NwOPC_UA& object, const OpcUa_DataChangeNotification& changes);
    // The hidden window's part of a lost channel: every object whose channel the stack reported
    // disconnected is deactivated, when it is still active.
    static void releaseLostChannels();

    // Whether the batch waits for its hand-over.
    static bool handOverPending();
    // The main loop, while no method executes: the batch becomes queued calls, variables and
    // check boxes take their values, and the stack's threads may fill the next batch.
    static void handOverBatch();

    // Write timers: one per distinct write interval, each with its groups.
    static void joinWriteTimer(OpcUaItemGroup& group);
    static void leaveWriteTimer(OpcUaItemGroup& group);
    static std::size_t writeTimerCount();
    // A timer of the interval fired: its groups run their write cycle in order, each request
    // stamped with the time it is sent.
    static void onWriteTimer(std::int32_t interval);

    // "Error code 0x..." for codes without a text of their own.
    static std::string statusText(OpcUa_StatusCode status);
    // The failed item: while set, reports name it.
    static void setFailedItem(const OpcUaItem* item);
    static const OpcUaItem* failedItem();
    static const std::string& lastReportedText();
    static void clearLastReportedText();
    // The text becomes the last reported one and goes to the output window, behind the
    // object's path and ": " when an object is given.
    static void reportText(const NwOPC_UA* object, const std::string& text);
    static void reportStatus(const NwOPC_UA* object, OpcUa_StatusCode status);
    // The status text and the phase in brackets (the failed item named instead when set).
    static void reportConnectFailure(const NwOPC_UA& object, OpcUa_StatusCode status,
                                     const char* phase);
};
