// The coupling of a model to a running process simulation of the Simbrook program through its
// named shared-memory block: the block's directory of signals is matched against the items of
// the object, and then, on a timer shared by all couplings of one update interval, changed
// inputs go to their changed-value controls and values the model set go back to the block.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/comm/SimbrookItem.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DeviceContext;
class NamedMutex;
class SharedMemoryBlock;
class Table;
class TransientObject;
struct MemberAccess;

class KORVANT_CORE_API NwSimbrookInterface : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;

    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 509;
    // Commands of the object's menu.
    static constexpr std::int32_t activateCommand = 34389;
    static constexpr std::int32_t deactivateCommand = 34390;
    // Which of the settings are the object's own.
    enum OwnFlag : std::uint8_t { ownName = 1, ownInterval = 2 };
    // Waits for the block's mutex before a cycle gives up.
    static constexpr int lockAttempts = 10;
    static constexpr int lockWaitMilliseconds = 500;

    static constexpr const char* cannotFindText = "Cannot find shared memory.";
    static constexpr const char* cannotAccessText = "Cannot access shared memory. (%)";
    static constexpr const char* mismatchText =
        "The Simbrook items in the model do not match the items in the shared memory.";
    static constexpr const char* tooNewText =
        "The Simbrook version is too new. This version of Korvant does not support it.";
    static constexpr const char* cannotLockText = "Cannot lock mutex.";
    static constexpr const char* notConnectedText =
        "No connection to a Simbrook shared memory has been established yet.";
    static constexpr const char* noAliasText = "An item with the alias '%' was not found.";
    static constexpr const char* incompatibleTypeText =
        "The OPC server sent a value with an incompatible data type.";

    NwSimbrookInterface(NwSimbrookInterface* templateObject, int mode);
    // Disconnects and lets go of its tables.
    ~NwSimbrookInterface() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;
    void simReset(EventCtl& controller) override;

    const std::string& sharedMemoryName() const { return sharedMemoryName_; }
    std::int32_t updateInterval() const { return updateInterval_; }
    std::uint8_t ownFlags() const { return ownFlags_; }
    // Own from now on. A different name, while connected, connects anew (errors to the request
    // when one is given, else in boxes).
    void setSharedMemoryName(const std::string& name, MemberAccess* request);
    // Own from now on; a running exchange keeps its timer until the next connection.
    void setUpdateInterval(std::int32_t interval);
    // The dialog's values: own, or the origin's when marked inherited and an origin exists.
    void applySettings(const std::string& name, bool nameInherited, std::int32_t interval,
                       bool intervalInherited);

    std::vector<std::unique_ptr<SimbrookItem>>& items() { return items_; }
    const std::vector<std::unique_ptr<SimbrookItem>>& items() const { return items_; }
    // Disconnects and drops every item.
    void clearItems();
    SimbrookItem* findItemByAlias(const char* alias) const;
    SimbrookItem* findItemByName(const char* name) const;

    bool isConnected() const { return block_ != nullptr; }
    // Connects: opens the block, checks its directory against the items and starts the
    // exchange. Failures go into the request's result when one is given, else into boxes.
    void activate(MemberAccess* request);
    void deactivate();
    // Opens and maps the block and its mutex without starting the exchange.
    void openSharedMemory(MemberAccess* request);
    // The items take the directory's entries (no type check); entries without an item become
    // new items. Opens the block when not connected.
    void readDirectory();
    void releaseConnection();

    // One exchange with the block: inputs the other side changed go to their controls,
    // marked outputs go to the block. Skipped when the mutex cannot be had.
    void exchange();
    std::uint64_t accessCount() const { return accessCount_; }
    double accessMilliseconds() const { return accessMilliseconds_; }
    // "<name>: Shared Memory Accesses = n, Time Per Access = tms"; empty before any access.
    std::string statisticsLine() const;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void afterLoad(int phase) override;
    // After a file was read: a coupling saved while active connects.
    void notifyAttributeObservers(int phase) override;
    void propagateToDerivatives() override;
    bool handleMenuCommand(std::int32_t command) override;
    // The green mark of a connected coupling right of its icon.
    void updateDisplay(const DrawRecord& record) override;
    // A filled green circle, black outline, from (left + size, top) to (left + 2 size, top +
    // size); nothing while not connected.
    void drawActiveMark(DeviceContext& context, std::int32_t left, std::int32_t top,
                        std::int32_t size) const;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

private:
    NwSimbrookInterface* originCoupling() const;
    // Derived couplings take what they do not own, depth first.
    void passOnToDerivatives();
    bool accessCouplingMember(std::int32_t id, MemberAccess& request);
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    void readItems(ObjFileReader& reader);
    void reportError(const char* text, MemberAccess* request) const;
    // Connects again after a change of the name.
    void reconnect(MemberAccess* request);
    bool lockSharedMemory();
    void pushAllInputs();
    // Runs the queued calls at once, when any were queued.
    static void runQueuedCalls();
    // The value to the item's control: a variable, a method object, or a method the path
    // names; anything else is a run-time error.
    void deliver(const SimbrookItem& item, const TransientObject& value);

    std::vector<std::unique_ptr<SimbrookItem>> items_;
    // Shared with a running exchange, which keeps both while the methods it runs disconnect.
    std::shared_ptr<SharedMemoryBlock> block_;
    std::shared_ptr<NamedMutex> mutex_;
    std::uint8_t* data_ = nullptr;
    std::uint32_t field10_ = 0;
    std::uint16_t cycle_ = 0;
    std::uint16_t mutexNameLength_ = 0;
    std::uint16_t deliveredCycle_ = 0;
    std::uint8_t ownFlags_ = ownName | ownInterval;
    bool pendingActivation_ = false;
    std::int32_t updateInterval_ = 0;
    std::string sharedMemoryName_;
    std::uint64_t accessCount_ = 0;
    double accessMilliseconds_ = 0;
};
