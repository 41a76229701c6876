/*
 * Loads the OPC UA stack library at run time, starts and stops it, and carries changed item values
 * from the stack's callbacks to methods, variables and checkboxes. onPublishResponse stores new
 * values in the items and collects batch entries under the value lock, then raises the state;
 * handOverBatch works the batch off and returns the state to idle, and until then the next good
 * publish response waits. The stack knows a connection by a numeric key looked up in a table, so a
 * late callback finds nothing instead of a destroyed object. Lost channels take a similar detour
 * through a key list and a window message. Write cycles share one timer per interval, and status
 * codes become readable text for the console.
 */
#include "KorvantCore/comm/OpcUaStackBinding.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/comm/NwOPC_UA.h"
#include "KorvantCore/displays/NwCheckbox.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/paths/ModuleFiles.h"
#include "platform/ui/UiTimer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Value = TransientObject;

// A changed value waiting for handOverBatch. It names its object by key and its item by indices,
// so an object that leaves in the meantime is simply not found. The value is a copy and does not
// follow later changes of the item.
struct BatchEntry {
    void* key;
    std::uint32_t group;
    std::uint32_t item;
    OpcUaItem::Value value;
    // Filled for string items and empty for other types.
    std::string text;
};

// Groups with the same write interval share one entry, which exists only as long as it has a
// group.
struct WriteTimer {
    std::int32_t interval;
    std::unique_ptr<UiTimer> timer;
    std::vector<OpcUaItemGroup*> groups;
};

struct StackState {
    std::string libraryPath;
    void* library = nullptr;
    OpcUaStackCalls calls;
    std::int32_t activeCount = 0;
    // Atomic because the publish callback polls it while handOverBatch resets it without itself
    // taking the value lock.
    std::atomic<std::uint8_t> state{OpcUaStackBinding::notInitialized};
    OpcUa_Handle platform = nullptr;
    OpcUa_Handle pki = nullptr;
    const OpcUa_EncodeableType* userTokenPolicyType = nullptr;
    const OpcUa_EncodeableType* dataChangeFilterType = nullptr;
    OpcUa_ResponseHeader response{};
    OpcUa_DateTime baseTicks = 0;
    // Distance in 100 ns ticks between the wall clock counted from 1601 and the monotonic clock,
    // as of the last takeTickOffset.
    OpcUa_DateTime tickOffset = 0;
    std::vector<BatchEntry> batch;
    // Spin lock flag, 1 while held. It is not recursive: a thread that locks twice waits for
    // itself forever.
    std::atomic<std::uint8_t> valueLock{0};
    std::map<std::uintptr_t, NwOPC_UA*> objects;
    // Starts at 1, so no object gets a null key and onChannelEvent can treat null as "no
    // connection".
    std::uintptr_t nextKey = 1;
    // Guards lostKeys alone, so a channel event need not wait for the value lock.
    std::mutex lostMutex;
    std::vector<void*> lostKeys;
    // Not owned. While it is set, failures are reported under this item's name instead of the
    // object's path.
    const OpcUaItem* failedItem = nullptr;
    std::string lastText;
    std::vector<WriteTimer> writeTimers;
    char sessionDigit = '0';
};

// Created at first use and never deleted, so callbacks that still run during process exit find a
// live state.
StackState& stack() {
    static StackState* instance = new StackState;
    return *instance;
}

constexpr std::size_t initialBatch = 16;
// 86,400 seconds of 10,000,000 ticks, each 100 ns long.
constexpr OpcUa_DateTime ticksPerDay = 864000000000;

// Milliseconds of the monotonic clock, which does not jump when the system time is set.
std::int64_t tickCount() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// OPC UA dates count 100 ns ticks from the start of 1601. For 1970 this gives 134,774 days *
// 864,000,000,000 = 116,444,736,000,000,000.
OpcUa_DateTime ticksOfYearStart(int year) {
    using namespace std::chrono;
    const sys_days start{std::chrono::year{year} / January / 1};
    const sys_days epoch{std::chrono::year{1601} / January / 1};
    return static_cast<OpcUa_DateTime>((start - epoch).count()) * ticksPerDay;
}

// The address of one of the class's own functions identifies the module this code runs in; the
// library is expected in that module's directory. If the module's file cannot be determined, the
// path is empty.
std::string defaultLibraryPath() {
    const std::filesystem::path core =
        ModuleFiles::containing(reinterpret_cast<const void*>(&OpcUaStackBinding::libraryPath));
    return core.empty() ? std::string()
                        : (core.parent_path() / OpcUaStackBinding::libraryFileName).string();
}

// The library and every entry point, once; false when either is missing.
bool loadLibrary() {
    StackState& b = stack();
    if (b.library)
        return true;
    std::string failure;
    void* library = DynamicLibrary::open(OpcUaStackBinding::libraryPath(), failure);
    if (!library)
        return false;
    // Filled locally and copied to the state only when complete, so a non-null library in the
    // state means that every entry point is set.
    OpcUaStackCalls calls;
    bool complete = true;
// Expands once per listed entry point. The member name in the call table is also the exported
// symbol name, so the two must stay identical. One missing symbol keeps complete false for the
// rest.
#define OPCUA_STACK_LOOK_UP(name, type)                                                            \
    calls.name = reinterpret_cast<type>(DynamicLibrary::symbol(library, #name));                   \
    complete = complete && calls.name != nullptr;
    OPCUA_STACK_ENTRY_POINTS(OPCUA_STACK_LOOK_UP)
#undef OPCUA_STACK_LOOK_UP
    if (!complete) {
        // The state still has no library at this point, so the next call tries the whole load
        // again.
        DynamicLibrary::close(library);
        return false;
    }
    b.library = library;
    b.calls = calls;
    return true;
}

OpcUa_ProxyStubConfiguration proxyConfiguration() {
    OpcUa_ProxyStubConfiguration c{};
    c.traceLevel = 32;
    c.serializerMaxAlloc = c.serializerMaxStringLength = c.serializerMaxByteStringLength = -1;
    c.serializerMaxArrayLength = c.serializerMaxMessageSize = -1;
    c.serializerMaxRecursionDepth = 2147483647;
    c.threadPoolMinThreads = c.threadPoolMaxThreads = c.threadPoolMaxJobs = -1;
    c.threadPoolBlockOnAdd = 1;
    c.threadPoolTimeout = 0xFFFFFFFF;
    c.listenerThreadPoolEnabled = 0;
    c.clientListenerThreadsEnabled = 0;
    c.tcpStreamExpectWriteToBlock = 1;
    c.tcpListenerMaxConnections = c.tcpMaxMessageLength = c.tcpMaxChunkCount = -1;
    return c;
}

// Without an object the text stays bare; an object without a path yields a text that starts with
// ": ".
std::string prefixed(const NwOPC_UA* object, const std::string& text) {
    return object ? object->getPath().value_or("") + ": " + text : text;
}

// A report from a thread of the stack reaches the output window through the core's mailbox.
void reportFromStackThread(const std::string& text) {
    HiddenMessageWindow::post(HiddenMessageWindow::outputText, text, true);
}

// An item without an alias, or with an empty one, is named by its identifier. With identifier 42
// and status 0x800A0000 the result is "Error at OPC item 'ID=42': Timeout".
std::string failedItemText(const OpcUaItem& item, OpcUa_StatusCode status) {
    const char* alias = item.alias.getEntry() ? item.alias.getText() : "";
    const std::string name = *alias ? std::string(alias) : "ID=" + item.identifier;
    return "Error at OPC item '" + name + "': " + OpcUaStackBinding::statusText(status);
}

// The value in the argument form of a changed-value call: by the declared kind of the method's
// second parameter where it takes the data type, else by the data type.
void changeArgument(Value& out, std::uint8_t dataType, const OpcUaItem::Value& v,
                    const std::string& text, std::uint8_t declared) {
    // Both range tests rely on the numbering of the OPC UA built-in types: SByte to UInt64 are
    // consecutive, followed by Float and Double.
    const bool integerType = dataType >= OpcUaType_SByte && dataType <= OpcUaType_UInt64;
    const bool wideNumber = dataType >= OpcUaType_Int64 && dataType <= OpcUaType_Double;
    if (declared == Value::kindInteger && integerType) {
        // A temporary item lends its script conversion to the integers of up to 32 bits; the
        // 64-bit types hand over their int32 member instead.
        OpcUaItem probe;
        probe.dataType = dataType;
        probe.value = v;
        if (dataType >= OpcUaType_Int64)
            out.setInteger(v.int32);
        else
            probe.valueForScript(out);
        return;
    }
    // A parameter declared as a non-integer number takes 64-bit and floating values as a double of
    // the declared kind. An Int64 of 5000000000 therefore arrives as 5000000000.0 and does not
    // pass through the 32-bit integer form used further down.
    if (Value::isNumberKind(declared) && declared != Value::kindInteger && wideNumber) {
        const double number = dataType == OpcUaType_Int64    ? static_cast<double>(v.int64)
                              : dataType == OpcUaType_UInt64 ? static_cast<double>(v.uint64)
                              : dataType == OpcUaType_Float  ? v.real32
                                                             : v.real64;
        out.setNumber(static_cast<Value::Kind>(declared), number);
        return;
    }
    // Reached when the declared kind does not take the data type. A Float for an integer
    // parameter, for example, fails both tests above and is passed as a real.
    switch (dataType) {
    case OpcUaType_Boolean:
        out.setBoolean(v.boolean != 0);
        return;
    case OpcUaType_Float:
        out.setNumber(Value::kindReal, v.real32);
        return;
    case OpcUaType_Double:
        out.setNumber(Value::kindReal, v.real64);
        return;
    case OpcUaType_Int64:
    case OpcUaType_UInt64:
        out.setInteger(v.int32);
        return;
    case OpcUaType_String:
        out.setString(text.c_str());
        return;
    case OpcUaType_DateTime:
        out.setDateTime(v.seconds);
        return;
    default: {
        OpcUaItem probe;
        probe.dataType = dataType;
        probe.value = v;
        probe.valueForScript(out);
    }
    }
}

// Builds the two arguments, alias first and value second, and queues the call on the object. An
// item without an alias passes an empty string, so the method still gets both arguments.
void queueChangeCall(NwOPC_UA& object, const OpcUaItem& item, const BatchEntry& entry,
                     MethodCore& core) {
    const TypeSpecTable& parameters = core.parameters();
    // A method with fewer than two parameters declares no kind for the value, so the data type
    // alone decides its form.
    const std::uint8_t declared = parameters.count() >= 2
                                      ? parameters[1].asDeclaration().getKind()
                                      : static_cast<std::uint8_t>(Value::kindAny);
    Value* alias = Value::allocate();
    alias->setString(item.alias.getEntry() ? item.alias.getText() : "");
    Value* value = Value::allocate();
    changeArgument(*value, item.dataType, entry.value, entry.text, declared);
    Value* arguments[] = {alias, value};
    Interpreter::queueCallWithArgsFirst(core, &object, nullptr, arguments);
}

// A variable takes the value by its type; other combinations leave it.
void setVariable(NwData& variable, std::uint8_t dataType, const OpcUaItem::Value& v) {
    const std::uint8_t type = variable.valueAttribute().type();
    Value value;
    if (type == FreeAttr::typeBoolean && dataType == OpcUaType_Boolean) {
        value.setBoolean(v.boolean != 0);
    } else if (type == FreeAttr::typeInteger && dataType >= OpcUaType_SByte &&
               dataType <= OpcUaType_UInt64) {
        changeArgument(value, dataType, v, {}, Value::kindInteger);
    } else if ((type == FreeAttr::typeReal || type == FreeAttr::typeTime ||
                type == FreeAttr::typeLength || type == FreeAttr::typeWeight ||
                type == FreeAttr::typeSpeed || type == FreeAttr::typeAcceleration ||
                type == FreeAttr::typeMoney) &&
               dataType >= OpcUaType_SByte && dataType <= OpcUaType_Double) {
        double number;
        if (dataType == OpcUaType_Float)
            number = v.real32;
        else if (dataType == OpcUaType_Double)
            number = v.real64;
        else if (dataType >= OpcUaType_Int32)
            number = v.int32;
        else {
            // Types narrower than Int32 are first converted to an integer by the item's own
            // conversion and then widened to double.
            Value small;
            changeArgument(small, dataType, v, {}, Value::kindInteger);
            number = small.getInteger();
        }
        // Time, length, weight, speed, acceleration and money variables also receive a plain real;
        // no unit is applied here.
        value.setNumber(Value::kindReal, number);
    } else if (type == FreeAttr::typeDateTime && dataType == OpcUaType_DateTime) {
        value.setDateTime(v.seconds);
    } else {
        return;
    }
    variable.assignValue(value);
}

} // namespace

void OpcUaStackBinding::setLibraryPath(const std::string& path) {
    StackState& b = stack();
    // Another file takes the place of a loaded library that nothing uses.
    if (b.library && b.state == notInitialized && path != b.libraryPath) {
        // The entry points lie in the library being closed, so the call table is emptied with it.
        // The next loadLibrary fills both again from the new path.
        DynamicLibrary::close(b.library);
        b.library = nullptr;
        b.calls = {};
    }
    b.libraryPath = path;
}

// The default is worked out at first need and then remembered. Setting an empty path brings it
// back at the next call.
const std::string& OpcUaStackBinding::libraryPath() {
    StackState& b = stack();
    if (b.libraryPath.empty())
        b.libraryPath = defaultLibraryPath();
    return b.libraryPath;
}

// Needs the library loaded but not the stack initialized, so it can be used before a connection
// exists. Null text, a library that cannot be loaded and a malformed GUID all give false.
bool OpcUaStackBinding::parseGuid(const char* text, OpcUa_Guid& guid) {
    return text && loadLibrary() && stack().calls.OpcUa_Guid_FromString(text, &guid) == 0;
}

// Brings the stack up in layers: platform, proxy stub on top of it, then the PKI provider. A
// failure is reported and leaves the state at notInitialized, so a later call starts from the
// beginning.
bool OpcUaStackBinding::initialize(NwOPC_UA& reporter) {
    StackState& b = stack();
    if (!loadLibrary()) {
        reportText(&reporter, loadFailedText);
        return false;
    }
    const OpcUaStackCalls& c = b.calls;
    // Taken from the base year of PhysDate, so that OPC UA dates can be converted to and from the
    // program's own seconds.
    b.baseTicks = ticksOfYearStart(PhysDate::getBaseYear());
    OpcUa_StatusCode status = c.OpcUa_P_Initialize(&b.platform);
    if (OpcUa_IsBad(status)) {
        reportStatus(&reporter, status);
        return false;
    }
    const OpcUa_ProxyStubConfiguration configuration = proxyConfiguration();
    status = c.OpcUa_ProxyStub_Initialize(b.platform, &configuration);
    if (!OpcUa_IsBad(status)) {
        // These two are exported data, not functions, so they are looked up here and not through
        // the entry point table.
        b.userTokenPolicyType = static_cast<const OpcUa_EncodeableType*>(
            DynamicLibrary::symbol(b.library, "OpcUa_UserTokenPolicy_EncodeableType"));
        b.dataChangeFilterType = static_cast<const OpcUa_EncodeableType*>(
            DynamicLibrary::symbol(b.library, "OpcUa_DataChangeFilter_EncodeableType"));
        // A missing type becomes a bad status so that it takes the same way out as a failed stack
        // call.
        if (!b.userTokenPolicyType || !b.dataChangeFilterType)
            status = symbolMissing;
    }
    if (!OpcUa_IsBad(status)) {
        const OpcUa_PKIConfig noPki{0};
        status = c.OpcUa_PKIProvider_Create(&noPki, &b.pki);
    }
    // Collects the failures of the steps above. Each step runs only while the status is good, so
    // it still holds the first failure, and the platform layer is torn down last because the proxy
    // stub rests on it.
    if (OpcUa_IsBad(status)) {
        c.OpcUa_ProxyStub_Clear();
        c.OpcUa_P_Clean(&b.platform);
        reportStatus(&reporter, status);
        return false;
    }
    c.OpcUa_ResponseHeader_Initialize(&b.response);
    b.batch.clear();
    b.batch.reserve(initialBatch);
    // Set last: initialized() turns true only when the handles, the shared response header and the
    // batch are ready.
    b.state = idle;
    return true;
}

// Does nothing on a stack that is not initialized, so it can be called repeatedly. The platform
// layer goes last, as the others were built on it. The library stays loaded and a new initialize
// reuses it.
void OpcUaStackBinding::cleanup() {
    StackState& b = stack();
    if (b.state == notInitialized)
        return;
    const OpcUaStackCalls& c = b.calls;
    c.OpcUa_PKIProvider_Delete(&b.pki);
    c.OpcUa_ResponseHeader_Clear(&b.response);
    c.OpcUa_ProxyStub_Clear();
    c.OpcUa_P_Clean(&b.platform);
    b.batch = {};
    b.state = notInitialized;
}

const OpcUaStackCalls& OpcUaStackBinding::calls() {
    return stack().calls;
}

bool OpcUaStackBinding::initialized() {
    return stack().state != notInitialized;
}

std::int32_t OpcUaStackBinding::activeCount() {
    return stack().activeCount;
}

// Only counts; the stack itself is started by initialize.
void OpcUaStackBinding::countActivation() {
    ++stack().activeCount;
}

// The last deactivation shuts the stack down. A surplus call takes the count from 0 to -1, and it
// is set back to 0 so that the next activation counts as 1 again.
void OpcUaStackBinding::countDeactivation() {
    if (--stack().activeCount <= 0) {
        stack().activeCount = 0;
        cleanup();
    }
}

std::uint8_t OpcUaStackBinding::state() {
    return stack().state;
}

// One header shared by the callers, prepared by initialize and cleared by cleanup; its contents
// are not to be used after that.
OpcUa_ResponseHeader& OpcUaStackBinding::responseHeader() {
    return stack().response;
}

const OpcUa_EncodeableType* OpcUaStackBinding::dataChangeFilterType() {
    return stack().dataChangeFilterType;
}

OpcUa_DateTime OpcUaStackBinding::baseTicks() {
    return stack().baseTicks;
}

// Microseconds since 1970 times 10 give ticks, and the 1601 offset moves them to the OPC UA epoch.
// Subtracting the monotonic count leaves a constant: taken at 5000 ms it subtracts 50,000,000, and
// a timestamp at 7000 ms adds 70,000,000, which is 20,000,000 ticks or 2 seconds later.
void OpcUaStackBinding::takeTickOffset() {
    const auto now = std::chrono::system_clock::now();
    const OpcUa_DateTime sinceUnix =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() * 10;
    stack().tickOffset = ticksOfYearStart(1970) + sinceUnix - tickCount() * 10000;
}

// Advances with the monotonic clock in steps of 1 ms. A change of the system time shows only after
// the next takeTickOffset.
OpcUa_DateTime OpcUaStackBinding::currentTimestamp() {
    return tickCount() * 10000 + stack().tickOffset;
}

// The digit is advanced before use, so the first name ends in 1, the ninth in 9 and the tenth in
// 0. Names repeat after ten calls.
std::string OpcUaStackBinding::nextSessionName() {
    char& digit = stack().sessionDigit;
    digit = digit == '9' ? '0' : static_cast<char>(digit + 1);
    return std::string("Korvant Session") + digit;
}

// exchange returns the previous flag, and 0 means this thread has just taken the lock. Acquire
// here pairs with release in unlockValues, so the new holder sees the items and batch entries
// written by the previous one.
void OpcUaStackBinding::lockValues() {
    while (stack().valueLock.exchange(1, std::memory_order_acquire) != 0)
        std::this_thread::yield();
}

void OpcUaStackBinding::unlockValues() {
    stack().valueLock.store(0, std::memory_order_release);
}

// Keys count up and are not given again after leave, so a late callback with an old key cannot
// reach a newer object. The key travels through the stack as a pointer value and must never be
// dereferenced.
void* OpcUaStackBinding::enter(NwOPC_UA& object) {
    ValueLock lock;
    StackState& b = stack();
    const std::uintptr_t key = b.nextKey++;
    b.objects[key] = &object;
    return reinterpret_cast<void*>(key);
}

// Finds the entry by the object's callback key, which must therefore still be the one enter
// returned. From here on objectOf gives null for it.
void OpcUaStackBinding::leave(NwOPC_UA& object) {
    ValueLock lock;
    stack().objects.erase(reinterpret_cast<std::uintptr_t>(object.callbackKey()));
}

// Takes no lock itself, since onPublishResponse calls it while already holding the value lock,
// which cannot be taken twice.
NwOPC_UA* OpcUaStackBinding::objectOf(void* key) {
    const auto& objects = stack().objects;
    const auto found = objects.find(reinterpret_cast<std::uintptr_t>(key));
    return found == objects.end() ? nullptr : found->second;
}

// Runs on a thread of the stack. It checks the response, stores the changes, requests the next
// publish with the same key and frees the response, so each good answer keeps the chain of publish
// requests going.
void OpcUaStackBinding::onPublishResponse(OpcUa_Handle, void* response, std::uint32_t typeId,
                                          void* key, OpcUa_StatusCode status) {
    StackState& b = stack();
    auto* publish = typeId == OpcUa_PublishResponse_TypeId
                        ? static_cast<OpcUa_PublishResponse*>(response)
                        : nullptr;
    // The first failure counts: the transport status, then an unexpected response type, then the
    // service result inside the response, which can be read only once the type is known.
    OpcUa_StatusCode failure = status;
    if (!OpcUa_IsBad(failure) && !publish)
        failure = OpcUa_BadInternalError;
    if (!OpcUa_IsBad(failure))
        failure = publish->responseHeader.serviceResult;
    std::string prefix;
    bool gone = false;
    if (!OpcUa_IsBad(failure)) {
        // Waits until the previous batch has been handed over. The lock is released between tries
        // so that others can use it meanwhile; the loop is left with the lock held and the state
        // checked under it.
        for (;;) {
            lockValues();
            if ((b.state.load() & 0x80) == 0)
                break;
            unlockValues();
            std::this_thread::yield();
        }
        NwOPC_UA* object = objectOf(key);
        // An object that has left gets no further publish request and no error report; its chain
        // ends here.
        gone = object == nullptr;
        if (object) {
            const OpcUa_NotificationMessage& message = publish->notificationMessage;
            for (std::int32_t i = 0; i < message.noOfNotificationData; ++i) {
                const OpcUa_ExtensionObject& data = message.notificationData[i];
                if (data.typeId == OpcUa_DataChangeNotification_TypeId && data.body)
                    collectDataChanges(
                        *object, *static_cast<const OpcUa_DataChangeNotification*>(data.body));
            }
            // Raised only if a bound item changed. Values of unbound items are already stored and
            // need no handover, so the next response does not have to wait.
            if (!b.batch.empty())
                b.state = batchPending;
            OpcUa_RequestHeader& header = object->publishHeader();
            // The next request carries a new handle and acknowledges this message by its sequence
            // number, which lets the server drop it from its retransmission queue.
            ++header.requestHandle;
            header.timestamp = publish->responseHeader.timestamp;
            const OpcUa_SubscriptionAcknowledgement acknowledgement{publish->subscriptionId,
                                                                    message.sequenceNumber};
            failure = b.calls.OpcUa_ClientApi_BeginPublish(
                object->channel(), &header, 1, &acknowledgement, onPublishResponse, key);
        }
        unlockValues();
    }
    // Must come after the last use of publish and message, which point into the response. It also
    // covers responses of an unexpected type and failed ones.
    if (response)
        b.calls.OpcUa_EncodeableObject_Delete(typeId, &response);
    // A missing subscription ends the chain quietly and is not reported as an error.
    if (gone || !OpcUa_IsBad(failure) || failure == OpcUa_BadNoSubscription)
        return;
    // Posted and not passed to reportText, which would change the last reported text and write to
    // the console from this thread.
    reportFromStackThread(statusText(failure));
}

// Runs on a thread of the stack and only notes the key; the connection is released later by
// releaseLostChannels. Events other than a disconnect are ignored.
OpcUa_StatusCode OpcUaStackBinding::onChannelEvent(OpcUa_Handle, void* key, std::int32_t event,
                                                   OpcUa_StatusCode) {
    if (event != OpcUa_ChannelEvent_Disconnected || !key)
        return OpcUa_Good;
    StackState& b = stack();
    {
        // The key is stored before the message is posted, so the receiver finds it in the list.
        std::lock_guard lock(b.lostMutex);
        b.lostKeys.push_back(key);
    }
    HiddenMessageWindow::post(HiddenMessageWindow::opcUaChannelLost);
    return OpcUa_Good;
}

void OpcUaStackBinding::releaseLostChannels() {
    StackState& b = stack();
    std::vector<void*> keys;
    {
        // The list is emptied by a swap, and the mutex is free again before connections are
        // released, so a channel event arriving meanwhile can still add its key.
        std::lock_guard lock(b.lostMutex);
        keys.swap(b.lostKeys);
    }
    // Keys whose object has left in the meantime are skipped.
    for (void* key : keys)
        if (NwOPC_UA* object = objectOf(key))
            object->releaseConnection();
}

// Called with the value lock held. Updates the items named by the notification and adds a batch
// entry for each changed item that has a binding.
void OpcUaStackBinding::collectDataChanges(NwOPC_UA& object,
                                           const OpcUa_DataChangeNotification& changes) {
    StackState& b = stack();
    auto& groups = object.groups();
    for (std::int32_t i = 0; i < changes.noOfMonitoredItems; ++i) {
        const OpcUa_MonitoredItemNotification& change = changes.monitoredItems[i];
        // The client handle packs the group index into the low 12 bits and the item index into the
        // 20 bits above: 0x5003 means group 3, item 5. This allows 4096 groups per object.
        const std::uint32_t groupIndex = change.clientHandle & 0xFFF;
        const std::uint32_t itemIndex = change.clientHandle >> 12;
        // A handle outside the object's present groups and items is ignored.
        if (groupIndex >= groups.size() || itemIndex >= groups[groupIndex]->items.size())
            continue;
        OpcUaItem& item = groups[groupIndex]->items[itemIndex];
        const OpcUa_Variant& value = change.value.value;
        // An item with a pending write keeps its own value and is not overwritten by the server's.
        // A value of another type, or one the item already holds, changes nothing and causes no
        // call.
        if (item.writePending || value.builtInType != item.dataType ||
            item.holdsValue(value, b.baseTicks))
            continue;
        // Must precede the batch entry, which copies the value and text in the converted form that
        // is stored here.
        item.storeValue(value, b.baseTicks);
        if (item.binding != OpcUaItem::bindingNone)
            b.batch.push_back({object.callbackKey(), groupIndex, itemIndex, item.value,
                               item.dataType == OpcUaType_String ? item.text : std::string()});
    }
}

// Tests the same high bit of the state on which onPublishResponse waits.
bool OpcUaStackBinding::handOverPending() {
    return (stack().state.load() & 0x80) != 0;
}

// Works the batch off in two passes: method calls are queued first, then variables and checkboxes
// are set. While the state is pending, the publish callback leaves the batch alone.
void OpcUaStackBinding::handOverBatch() {
    StackState& b = stack();
    if (!handOverPending())
        return;
    // The calls go beneath the waiting ones, the first entry lowest.
    for (auto entry = b.batch.rbegin(); entry != b.batch.rend(); ++entry) {
        NwOPC_UA* object = objectOf(entry->key);
        if (!object)
            continue;
        // The indices were checked when the entry was made and are used directly here, so the
        // groups and items of a registered object must not shrink while a batch is pending.
        OpcUaItem& item = object->groups()[entry->group]->items[entry->item];
        MethodCore* core = nullptr;
        // A direct binding needs a target that still exists. A path binding is resolved anew for
        // each change, starting from the object's location.
        if (item.binding == OpcUaItem::bindingMethod && item.target && item.target->getOLObject())
            core = &static_cast<Method*>(item.target->getOLObject())->core();
        else if (item.binding == OpcUaItem::bindingPathMethod)
            core = item.control.resolveMethod(object->getLocation(), object);
        if (core)
            queueChangeCall(*object, item, *entry, *core);
    }
    for (const BatchEntry& entry : b.batch) {
        NwOPC_UA* object = objectOf(entry.key);
        if (!object)
            continue;
        OpcUaItem& item = object->groups()[entry.group]->items[entry.item];
        NwObj* target = item.target && item.target->getOLObject()
                            ? static_cast<NwObj*>(item.target->getOLObject())
                            : nullptr;
        // No target object, as when it has been deleted or was never set, means there is nothing
        // to assign.
        if (!target)
            continue;
        // The binding decides which class the target is cast to, so it must match the kind of
        // object the target refers to.
        if (item.binding == OpcUaItem::bindingVariable)
            setVariable(static_cast<NwData&>(*target), item.dataType, entry.value);
        else if (item.binding == OpcUaItem::bindingCheckbox && item.dataType == OpcUaType_Boolean)
            static_cast<NwCheckbox&>(*target).setValue(entry.value.boolean != 0);
    }
    // The batch is emptied before the state returns to idle, because from that moment a waiting
    // publish callback may add entries again.
    b.batch.clear();
    b.state = idle;
}

// Joins the timer with the group's interval or creates and starts one. On a timer already running,
// the group's first cycle may come sooner than a full interval.
void OpcUaStackBinding::joinWriteTimer(OpcUaItemGroup& group) {
    auto& timers = stack().writeTimers;
    auto timer = std::find_if(timers.begin(), timers.end(), [&](const WriteTimer& t) {
        return t.interval == group.writeInterval;
    });
    if (timer == timers.end()) {
        const std::int32_t interval = group.writeInterval;
        timers.push_back({interval, nullptr, {}});
        // The iterator is fetched again because push_back may have moved the vector's storage.
        timer = timers.end() - 1;
        // The callback captures the interval by value and not the entry, since entries change
        // their place in the vector.
        timer->timer =
            std::make_unique<UiTimer>("opcUaWriteTimer", [interval] { onWriteTimer(interval); });
        timer->timer->start(interval);
    }
    timer->groups.push_back(&group);
}

// Searches by the group's address and not by its interval, so it also finds a group whose interval
// has changed since it joined. A group in no timer is left as it is.
void OpcUaStackBinding::leaveWriteTimer(OpcUaItemGroup& group) {
    auto& timers = stack().writeTimers;
    for (std::size_t i = 0; i < timers.size(); ++i) {
        auto& groups = timers[i].groups;
        const auto found = std::find(groups.begin(), groups.end(), &group);
        if (found == groups.end())
            continue;
        groups.erase(found);
        if (groups.empty()) {
            timers[i].timer->stop();
            // The last entry fills the gap, so the order of the timers can change. The test avoids
            // moving the last entry onto itself.
            if (i + 1 != timers.size())
                timers[i] = std::move(timers.back());
            timers.pop_back();
        }
        return;
    }
}

std::size_t OpcUaStackBinding::writeTimerCount() {
    return stack().writeTimers.size();
}

void OpcUaStackBinding::onWriteTimer(std::int32_t interval) {
    auto& timers = stack().writeTimers;
    const auto timer = std::find_if(timers.begin(), timers.end(),
                                    [&](const WriteTimer& t) { return t.interval == interval; });
    if (timer == timers.end())
        return;
    // The cycle may end a group's session (a failure box runs the event loop): work on a copy.
    const std::vector<OpcUaItemGroup*> groups = timer->groups;
    for (OpcUaItemGroup* group : groups)
        group->writeCycle();
    // Single-shot timers: the next cycle.
    const auto again = std::find_if(timers.begin(), timers.end(),
                                    [&](const WriteTimer& t) { return t.interval == interval; });
    // Looked up a second time because the write cycles may have removed or moved the entry. If the
    // last group left meanwhile, nothing is restarted; otherwise the interval counts from the end
    // of the cycle.
    if (again != timers.end())
        again->timer->start(interval);
}

// The item is not owned, so null must be set before it is destroyed; null also returns the reports
// to the object's path.
void OpcUaStackBinding::setFailedItem(const OpcUaItem* item) {
    stack().failedItem = item;
}

const OpcUaItem* OpcUaStackBinding::failedItem() {
    return stack().failedItem;
}

const std::string& OpcUaStackBinding::lastReportedText() {
    return stack().lastText;
}

void OpcUaStackBinding::clearLastReportedText() {
    stack().lastText.clear();
}

// The remembered text is the bare one, without the object's path that the console line gets.
void OpcUaStackBinding::reportText(const NwOPC_UA* object, const std::string& text) {
    stack().lastText = text;
    consoleWriteLine(prefixed(object, text).c_str(), consoleMessage);
}

// A failed item takes precedence: its own name replaces the object's path, so no object is passed
// on.
void OpcUaStackBinding::reportStatus(const NwOPC_UA* object, OpcUa_StatusCode status) {
    if (const OpcUaItem* item = failedItem())
        reportText(nullptr, failedItemText(*item, status));
    else
        reportText(object, statusText(status));
}

// The phase is appended directly to the status text and must bring its own separator. It is left
// out when a failed item is named.
void OpcUaStackBinding::reportConnectFailure(const NwOPC_UA& object, OpcUa_StatusCode status,
                                             const char* phase) {
    if (const OpcUaItem* item = failedItem())
        reportText(nullptr, failedItemText(*item, status));
    else
        reportText(&object, statusText(status) + phase);
}

// Only the high 16 bits select the text: 0x800A0000 and 0x800A1234 both give "Timeout". Localized
// messages come first, then the fixed table, then the bare number.
std::string OpcUaStackBinding::statusText(OpcUa_StatusCode status) {
    struct Text {
        std::uint16_t code;
        const char* text;
    };
    // By the high 16 bits of the code.
    static constexpr Text texts[] = {
        {0x8001, "An unexpected error occurred."},
        {0x8002, "Internal error"},
        {0x8005, "Communication error"},
        {0x8006, "Encoding failed"},
        {0x8007, "Decoding failed"},
        {0x8008, "OPC-UA-stack limits exceeded."},
        {0x8009, "Unknown response received."},
        {0x800A, "Timeout"},
        {0x800B, "The server does not support the requested service."},
        {0x800D, "Not connected to the server."},
        {0x800E, "The server has stopped."},
        {0x800F, "Empty list of operations."},
        {0x8010, "Too many operations."},
        {0x8011, "Unknown data type ID."},
        {0x8012, "Certificate invalid"},
        {0x8013, "Verifying security failed."},
        {0x8014, "Certificate time invalid"},
        {0x8015, "Certificate expired or invalid."},
        {0x8016, "HostName used to connect to the server does not match HostName in the "
                 "certificate."},
        {0x8017, "URI does not match the URI in the certificate."},
        {0x8018, "Certificate not allowed for the requested operation."},
        {0x801A, "Certificate untrusted"},
        {0x801C, "Certificate issuer revocation unknown."},
        {0x801D, "Certificate revoked"},
        {0x801F, "Access denied"},
        {0x8020, "Invalid user identity token."},
        {0x8021, "The server rejected the user identity token."},
        {0x8022, "Secure channel no longer valid."},
        {0x8023, "Invalid timestamp"},
        {0x8024, "Invalid nonce."},
        {0x8025, "Invalid session ID."},
        {0x8026, "Session closed"},
        {0x8027, "Session not active."},
        {0x8028, "Invalid subscription ID."},
        {0x802A, "Bad request header."},
        {0x8031, "Communication with the data source is not established, and there is no last "
                 "known value available."},
        {0x8035, "The attribute ID is not supported for the specified node."},
        {0x8038, "Invalid data encoding."},
        {0x8039, "The requested data encoding is unsupported."},
        {0x803A, "The access level does not allow reading or subscribing to the Node."},
        {0x803B, "The access level does not allow writing to the Node."},
        {0x803C, "The value was out of range."},
        {0x803D, "The requested operation is not supported."},
        {0x803E, "A requested item was not found."},
        {0x803F, "The object cannot be used because it has been deleted."},
        {0x8040, "Requested operation is not implemented."},
        {0x8041, "Invalid monitoring mode."},
        {0x8042, "The monitoring item ID does not refer to a monitored item."},
        {0x8043, "Invalid monitored item filter."},
        {0x8044, "The server does not support the requested monitored item filter."},
        {0x8045, "A monitoring filter cannot be used in combination with the attribute "
                 "specified."},
        {0x804F, "Invalid server URI."},
        {0x8054, "The security mode does not meet the server requirements."},
        {0x8056, "Too many sessions."},
        {0x8059, "The client did not provide a software certificate that meets the server "
                 "requirements."},
        {0x8070, "Invalid max age parameter."},
        {0x8073, "The server does not support writing the combination of values and statuses "
                 "provided."},
        {0x8074, "The supplied value is not of the same type as the attribute."},
        {0x8076, "The client did not specify all of the input arguments."},
        {0x8077, "The server has reached its maximum number of subscriptions."},
        {0x8078, "The server has reached the maximum number of queued publish requests."},
        {0x8079, "There is no subscription available for this session."},
        {0x807A, "The sequence number is unknown to the server."},
        {0x807D, "* The server cannot process the request because it is too busy."},
        {0x8080, "The message size is too large."},
        {0x8081, "There are not enough resources to process the request."},
        {0x8082, "An internal error occurred."},
        {0x8088, "Invalid sequence number."},
        {0x80AC, "Connection rejected"},
        {0x80AD, "No connection to the server."},
        {0x80AE, "Connection closed"},
        {0x80AF, "The operation cannot be completed because the object is uninitialized or in "
                 "some other invalid state."},
        {0x80B8, "Request message size exceeds server limit."},
        {0x80B9, "Response message size exceeds client limits."},
        {0x80DB, "Too many monitored items."},
        {0x80E6, "The operation is not permitted over the channel."},
        {0x8106, "Host is unknown."},
        {0x8108, "Security config error."},
        {0x8109, "File not found."},
        {0xF001, "Registering the nodes failed."},
        {0xF002, "Reading the nodes failed."},
        {0xF003, "No suitable endpoints."},
        {0xF004, "GetProcAddress failed."},
    };
    // Message texts of the core in the user's language.
    struct Message {
        std::uint16_t code;
        std::uint32_t number;
    };
    static constexpr Message messages[] = {{0x8033, 8869}, {0x8034, 8870}, {0x80AB, 8866}};
    const auto high = static_cast<std::uint16_t>(status >> 16);
    // If the resource has no text, the search goes on. The table below has no entry for these
    // three codes, so they then end as a number.
    for (const Message& message : messages)
        if (message.code == high)
            if (const char* text = loadResourceStringUtf8(message.number))
                return text;
    for (const Text& text : texts)
        if (text.code == high)
            return text.text;
    // The full status is shown here, low bits included: 0x80990000 gives "Error code 0x80990000".
    // The longest result needs 22 bytes with its terminator.
    char code[32];
    std::snprintf(code, sizeof code, "Error code 0x%x", status);
    return code;
}
