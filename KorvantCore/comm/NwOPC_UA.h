// The OPC UA client object: it couples the model with one OPC UA server. It holds groups of
// items, each naming a variable of the server by namespace and identifier under an alias that
// methods use to read and write it. While active (connected), monitored groups report changed
// values to the items' changed-value controls, and writes of groups with a write interval are
// sent in that cycle.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/comm/OpcUaItemGroup.h"
#include "KorvantCore/comm/OpcUaStackApi.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/util/ZYQ_String.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct MemberAccess;
class Table;
class TransientObject;

class KORVANT_CORE_API NwOPC_UA : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;

    static constexpr std::int32_t iconNameId = 473;
    static constexpr std::size_t maxGroups = 512;
    static constexpr std::int32_t menuEnable = 34389;
    static constexpr std::int32_t menuDisable = 34390;
    static constexpr std::uint32_t activeStateBit = 128;
    static constexpr const char* notConnectedText =
        "The connection to the OPC server has not been established yet.";

    NwOPC_UA(NwOPC_UA* templateObject, int mode);
    // Deactivates first.
    ~NwOPC_UA() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    const ZYQ_String& serverName() const { return serverName_; }
    bool ownsServerName() const { return ownServerName_; }
    // Own from now on.
    void setServerName(const char* name);
    bool statisticsActive() const { return statisticsActive_; }
    bool ownsStatistics() const { return ownStatistics_; }
    void setStatisticsActive(bool active);

    std::vector<std::unique_ptr<OpcUaItemGroup>>& groups() { return groups_; }
    const std::vector<std::unique_ptr<OpcUaItemGroup>>& groups() const { return groups_; }
    // "Group|Alias" in that group, a plain alias in any group; null when none.
    OpcUaItem* findItem(const char* name);

    // The groups and items in the table form.
    void getItems(Table& table);
    // setItems without the column check and the activation after it: the object is
    // deactivated, the groups follow the rows. The result takes the first error, or the note on
    // changed-value controls that are not called.
    void applyItemsTable(Table& table, TransientObject& result);
    // setItems: checks the columns, applies, activates again when the object was active and
    // nothing failed.
    void setItems(Table& table, TransientObject& result);

    // What the dialog's Apply hands over. The server name is own when the object has no origin
    // or the field was set as own, else it follows the origin; a changed name ends the session.
    // The groups table, when the dialog made one, replaces the groups (its failure in
    // `itemsResult`, the Active box then off); then Active activates or deactivates.
    struct DialogValues {
        std::string serverName;
        bool serverNameOwn = false;
        bool statistics = false;
        bool statisticsOwn = false;
        bool active = false;
    };
    void applyDialog(const DialogValues& values, TransientObject& itemsResult);
    // The shares of reading and writing in the CPU time of the process, in percent, and the
    // longest read and write in milliseconds.
    struct Shares {
        double read = 0;
        double write = 0;
        double longestRead = 0;
        double longestWrite = 0;
    };
    Shares statisticsShares() const;

    // The dialog's groups table ("Items"), made from the groups when missing.
    Table& dialogGroupsTable();
    Table* existingDialogGroupsTable() const { return groupsTable_; }
    void dropDialogGroupsTable();
    // After an activation that changed data types: the Data Type column of the dialog's
    // groups table; a table out of step with the groups is dropped.
    void refreshTypeColumn();

    // The dialog's "Import Items...": the server's variables are appended to the dialog's
    // groups table (made when missing); false when browsing failed (shown in a box).
    bool browseImport();

    // The value view: a table "Items" of the groups' value tables, made on first use and kept
    // until deactivation.
    void openValueView();
    void closeValueView();
    Table* valueView() const { return valueView_; }

    // Connection (the session with the server).
    bool isActive() const { return channel_ != nullptr; }
    // Connects, creates the session, registers the nodes and monitors the groups; on failure
    // the object stays inactive and the failure is reported.
    void activate();
    // Ends monitoring, the session and the channel; nothing without a channel.
    void deactivate();
    // The menu's and the dialog's activation: the activation's reports also come as boxes.
    void activateWithMessages();
    // The hidden window's part of a lost channel.
    void releaseConnection() { deactivate(); }
    // Read of one item's value from the server; false when the read failed. A value of the
    // item's data type is stored in the item, `matches` tells whether it was.
    bool readItemNow(OpcUaItem& item, bool& matches);
    // Write of the item's stored value; the status of the call.
    OpcUa_StatusCode writeItemNow(const OpcUaItem& item);

    // The session's request headers, for the groups' calls.
    OpcUa_Handle channel() const { return channel_; }
    // The header of an ordinary request, its handle counted on and stamped with the time.
    const OpcUa_RequestHeader& nextRequest();
    OpcUa_RequestHeader& publishHeader() { return publish_; }
    void* callbackKey() const { return key_; }

    // Timing statistics in nanoseconds.
    struct Timing {
        std::int64_t totalRead = 0;
        std::int64_t totalWrite = 0;
        std::int64_t longestRead = 0;
        std::int64_t longestWrite = 0;
    };
    const Timing& timing() const { return timing_; }
    // A call that started at the time point ended now.
    void countReadSince(std::chrono::steady_clock::time_point start);
    void countWriteSince(std::chrono::steady_clock::time_point start);

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void propagateToDerivatives() override;
    // The pass after loading: an object saved as active activates.
    void notifyAttributeObservers(int phase) override;
    void simReset(EventCtl& controller) override;
    bool handleMenuCommand(std::int32_t command) override;
    std::uint32_t stateBits() const override { return isActive() ? activeStateBit : 0; }
    std::uint32_t supportedStateBits() const override { return activeStateBit; }
    void drawStatusStripe(const DrawRecord& record, std::int32_t size, std::int32_t inset) override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

private:
    NwOPC_UA* originClient() const;
    void passOnToDerivatives();
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    void readGroups(ObjFileReader& reader);
    void fillValueView();
    bool accessClientMember(std::int32_t id, MemberAccess& request);
    void getItemValue(MemberAccess& request);
    void setItemValue(MemberAccess& request);
    // Session steps.
    OpcUa_StatusCode connectChannel(const OpcUa_ByteString& serverCertificate);
    // Undoes what the activation made and reports the failure.
    void failActivation(OpcUa_StatusCode status, const char* phase, bool connected,
                        bool sessionCreated);
    OpcUa_StatusCode registerAndSubscribe();
    OpcUa_StatusCode registerGroup(OpcUaItemGroup& group, bool& typeChanged);
    OpcUa_StatusCode subscribe(const std::vector<std::int32_t>& intervals);
    OpcUa_StatusCode monitor(std::uint32_t subscription, std::int32_t interval);
    void resolveControl(OpcUaItem& item);
    void releaseMonitoring();
    // The session's end and the channel's.
    void closeChannel(bool connected, bool sessionCreated);

    ZYQ_String serverName_;
    bool ownServerName_ = false;
    bool statisticsActive_ = false;
    bool ownStatistics_ = false;
    bool activationPending_ = false;
    std::vector<std::unique_ptr<OpcUaItemGroup>> groups_;
    ZYQ_TableString lastGroupName_;

    OpcUa_Handle channel_ = nullptr;
    OpcUa_RequestHeader request_{};
    OpcUa_RequestHeader publish_{};
    // The session's authentication token, which both headers carry.
    std::string tokenText_;
    std::vector<std::uint32_t> subscriptionIds_;
    void* key_ = nullptr;
    Timing timing_;
    Table* groupsTable_ = nullptr;
    Table* valueView_ = nullptr;
};
