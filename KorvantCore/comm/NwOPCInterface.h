// The OPC DA client object: it couples the model with one OPC DA server on a host, through
// groups of items that methods read and write under their aliases and whose new values go to
// the items' changed-value controls. Host and server name are own or follow the origin.
//
// OPC DA travels over COM, which this system does not have: connecting and finding servers
// always fail with the reason stored as the last error, so the object never counts as
// connected and its traffic stays at zero.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class List;
class Table;
struct MemberAccess;

struct OPCItem {
    std::u16string itemId;
    std::string alias;
    std::u16string accessPath;
    std::uint32_t dataType = 0;
    PathVar changedValueControl;
};

struct OPCGroup {
    std::string name;
    // Negative: an inactive group.
    std::int32_t updateRate = 0;
    // 0: writes go at once.
    std::uint32_t writeInterval = 0;
    std::vector<OPCItem> items;
};

// The traffic with the server that the statistics page shows: the counts of values handed to
// changed-value controls, of reads and of writes, and the time spent in reads, writes, timed
// writes and the server's callbacks, as sums of ticks.
struct OPCTraffic {
    static constexpr std::int64_t ticksPerSecond = 1'000'000'000;
    std::uint32_t valueChanges = 0;
    std::uint32_t reads = 0;
    std::uint32_t writes = 0;
    std::int64_t readTicks = 0;
    std::int64_t writeTicks = 0;
    std::int64_t timedWriteTicks = 0;
    std::int64_t callbackTicks = 0;
};

class KORVANT_CORE_API NwOPCInterface : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;
    // Given at start-up; member ids are this number shifted left by 16 plus the row's id.
    static std::int32_t classNumber;

    enum Own : std::uint8_t { ownHostName = 1, ownServerName = 2 };
    static constexpr std::int32_t iconNameId = 472;
    static constexpr std::int32_t connectCommand = 34389;
    static constexpr std::int32_t disconnectCommand = 34390;
    static constexpr const char* connectFailedText = "Connecting to the OPC server failed:\n%";
    static constexpr const char* findServersFailedText = "Finding the OPC servers failed:\n%";
    static constexpr const char* notTableText = "Object is not a table.";
    static constexpr const char* notConnectedText =
        "The connection to the OPC server has not been established yet.";

    NwOPCInterface(NwOPCInterface* templateObject, int mode);
    ~NwOPCInterface() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    std::uint8_t ownMarks() const { return own_; }
    const std::u16string& hostName() const { return hostName_; }
    const std::u16string& serverName() const { return serverName_; }
    // Own from now on; a changed name connects anew when connected.
    void setHostName(const std::u16string& name);
    void setServerName(const std::u16string& name);
    // The names the dialog applies, each own or inherited; a changed name disconnects.
    struct DialogNames {
        std::u16string host;
        bool hostOwn = true;
        std::u16string server;
        bool serverOwn = true;
    };
    void takeDialogNames(const DialogNames& names);
    // The names that derived objects inherit go to them, and on to theirs.
    void passOnToDerivatives();

    std::vector<OPCGroup>& groups() { return groups_; }
    const std::vector<OPCGroup>& groups() const { return groups_; }

    bool isConnected() const { return connected_; }
    const std::string& lastError() const { return lastError_; }
    // False with the reason in lastError() when the server cannot be reached.
    bool connect();
    void disconnect();
    // Connects and shows the failure with its reason in a message box.
    void connectWithMessages();
    // The failure text of the last connect, as users see it.
    std::string connectFailure() const;
    // The OPC DA servers registered on the dialog's host, for its choice; false with the reason
    // in lastError() when no server list can be asked.
    bool findServers(std::vector<std::u16string>& servers);
    // The failure text of the last search for servers, as users see it.
    std::string findServersFailure() const;

    OPCTraffic& traffic() { return traffic_; }
    const OPCTraffic& traffic() const { return traffic_; }

    // The groups and items written into the table in the item-table form.
    void writeItemsInto(List& table) const;
    // The groups and items become those of the table; disconnects first.
    void readItemsFrom(const List& table);
    // The item table the dialog edits, filled from the configuration at its first use.
    Table& editingTable();
    bool hasEditingTable() const { return editing_ != nullptr; }
    void dropEditingTable();
    // The read-only table of the items' current values, made from the configuration at its
    // first use; a new configuration drops it.
    Table& liveValueTable();
    bool hasLiveValueTable() const { return liveValues_ != nullptr; }

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    bool handleMenuCommand(std::int32_t command) override;
    void simReset(EventCtl& controller) override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // A model saved connected connects again once loaded.
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    void changeName(std::u16string& name, const std::u16string& value);
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    void readGroups(ObjFileReader& reader);

    std::u16string hostName_;
    std::u16string serverName_;
    std::vector<OPCGroup> groups_;
    std::uint8_t own_ = 0;
    bool connected_ = false;
    bool reconnectAfterLoad_ = false;
    std::string lastError_;
    OPCTraffic traffic_;
    std::unique_ptr<Table> editing_;
    std::unique_ptr<Table> liveValues_;
};
