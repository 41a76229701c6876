// A model object that couples the simulation to a virtual PLC of the emulator "Plcemu
// Advanced": groups of items, each a tag of the PLC under an alias that methods reach as an
// attribute of the object, bound to attributes of the model. While active (connected), the
// groups are exchanged with the PLC at a fixed interval or in lock-step with its clock.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/comm/PlcemuApi.h"
#include "KorvantCore/comm/PlcemuGroup.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct MemberAccess;
class PathExtensionList;
class Table;
class TransientObject;

class KORVANT_CORE_API NwPlcemu : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;

    static constexpr std::int32_t iconNameId = 488;
    // The object's menu: "Enable" connects, "Disable" disconnects.
    static constexpr std::int32_t enableCommand = 34389;
    static constexpr std::int32_t disableCommand = 34390;
    static constexpr const char* notConnectedText =
        "The connection to ‘Plcemu Advanced’ has not been established yet.";

    struct Remote {
        std::uint32_t address = 0;
        std::uint16_t port = 0;
        bool operator==(const Remote&) const = default;
    };
    // "a.b.c.d:port"; empty for the local runtime manager.
    static Remote parseRemote(const std::string& text);
    static std::string formatRemote(Remote remote);
    // The message with its one placeholder "%" replaced by the name.
    static std::string messageWith(const char* format, const std::string& name);

    NwPlcemu(NwPlcemu* templateObject, int mode);
    ~NwPlcemu() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;
    void simReset(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void afterLoad(int phase) override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // The method editor's names after a coupling's name: its group names and the aliases that
    // reach items, with their data types; nothing for other objects.
    static void offerNames(NwObj& object, PathExtensionList& list);
    bool handleMenuCommand(std::int32_t command) override;
    // While connected, a green lamp beside the icon's corner.
    void drawStatusStripe(const DrawRecord& record, std::int32_t size, std::int32_t inset) override;

    // Connects; with a request its problems become the request's error value, without one
    // they are shown in message boxes. False when not connected afterwards.
    bool activate(MemberAccess* request);
    void deactivate();
    bool isConnected() const { return instance_ != nullptr; }
    PlcemuInstance* instance() const { return instance_; }
    // Makes the instance halt at synchronisation points and waits until it does.
    bool waitForSyncHalt();
    // The user's choice when the instance left the synchronous operation; true to go on.
    bool askStoppedWorking();

    // The configuration from the group table; the number of used groups. Reports go into
    // `result` (errors as error values, the occlusion warning as text).
    std::int32_t setItems(Table& table, TransientObject& result);
    // The configuration into the group table, the item tables with Area and Address columns
    // when `addresses`.
    void getItems(Table& table, bool addresses);
    // Appends the groups "I", "O", "M", "CT" and "DB" of the connected instance's tags to the
    // group table, their item tables with the Area and Address columns when `addresses`.
    void importItems(Table& table, bool addresses);
    // The tag name with every character that no alias may hold replaced by "_".
    static std::string aliasOfTag(const std::string& name);
    // The tag list restricted to the entries marked "HMI visible", told in an information box
    // when `show`, else on the console.
    void reportTagListRestricted(std::uint32_t areas, bool show);

    // What the dialog shows, and what it applies.
    struct DialogState {
        std::string instanceName;
        std::string remote;
        std::uint32_t interval = 0;
        bool active = false;
        // The check box can be set only with an instance name.
        bool activeEnabled = false;
    };
    DialogState dialogState();
    // A changed instance name (79 characters at most) or remote runtime manager disconnects
    // and is stored, the interval is stored, and the check box connects or disconnects.
    void applyDialog(const DialogState& state);
    static constexpr std::size_t maxDialogText = 79;
    // The dialog's buttons; with the Alt key the items table shows the Area and Address columns.
    enum DialogCommand : int {
        openItemsCommand = 4,
        importItemsCommand = 5,
        showValuesCommand = 6
    };
    static constexpr int withAddresses = 0x100;
    // Opens the dialog's items table in the table editor; "Import Items..." fills it from the
    // connected instance first; "Show Item Values" opens the table of current values. Without
    // a connection the import and the values show an error box.
    void dialogCommand(int command);
    // The dialog's group table ("Items"), made from the configuration on first use; refilled
    // with the Area and Address columns when `addresses`.
    Table& itemsTable(bool addresses);
    bool hasItemsTable() const { return itemsTable_ != nullptr; }
    // Deletes the items table, and its editors with it: the dialog closed.
    void dropItemsTable();
    // The table of current values, made by "Show Item Values" while connected; null otherwise.
    Table* valueTableIfAny() const { return valueTable_.get(); }
    // Whether the user changed the items table or one of its item tables since it was last
    // read; the marks are cleared.
    bool itemsTableModified();
    // The Data Type cells of the items table after a connection that changed item types.
    void refreshItemTypes();

    const std::u16string& instanceName() const { return instanceName_; }
    void setInstanceName(std::u16string name) { instanceName_ = std::move(name); }
    Remote remote() const { return remote_; }
    void setRemote(Remote remote) { remote_ = remote; }
    std::uint32_t interval() const { return interval_; }
    void setInterval(std::uint32_t milliseconds) { interval_ = milliseconds; }
    const std::vector<std::unique_ptr<PlcemuGroup>>& groups() const { return groups_; }
    std::size_t usedGroupCount() const { return usedGroups_; }

    // The group or the item a name reaches after the object's name.
    struct IndexEntry {
        PlcemuGroup* group = nullptr;
        PlcemuItem* item = nullptr;
    };
    std::optional<IndexEntry> findName(const ZYQ_TableStringEntry* name) const;
    // The item that the rest of the request names in the group the request names; false when
    // the group has none of that alias.
    bool accessGroupItem(MemberAccess& request) { return accessItem(request); }

    // The time reference of the synchronisation: the emulator clock at simulation time 0 from
    // `referenceBase` on, and the emulator's clock as simulation time.
    PlcemuSystemTime reference{};
    double referenceBase = 0;
    double emulatorTime = 0;

private:
    struct ConnectionReports;
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    bool accessPlcemuMember(std::int32_t id, MemberAccess& request);
    // Items and groups reached by name; false when the name is none of them.
    bool accessItem(MemberAccess& request);
    void moveEmptyGroupsBack();
    // Rebuilds the name index; reports into `result` when given.
    void buildIndex(TransientObject* result);
    bool occludesMember(const ZYQ_TableStringEntry* name) const;
    std::int32_t connect(MemberAccess* request, std::string& failure);
    bool bringIntoState(MemberAccess* request, std::int32_t& code);
    std::int32_t resolveItems(ConnectionReports& reports);
    void readInitialValue(PlcemuItem& item, ConnectionReports& reports);
    void takeTimeReference();
    void releaseInstance();
    void releaseRemote();

    PlcemuInstance* instance_ = nullptr;
    std::unique_ptr<Table> itemsTable_;
    // The items table was last filled with the Area and Address columns.
    bool itemsTableAddresses_ = false;
    std::unique_ptr<Table> valueTable_;
    bool activeWhenSaved_ = false;
    std::vector<std::unique_ptr<PlcemuGroup>> groups_;
    std::size_t usedGroups_ = 0;
    std::uint32_t interval_ = 0;
    std::unordered_map<const ZYQ_TableStringEntry*, IndexEntry> index_;
    std::u16string instanceName_;
    Remote remote_;
    // A use of a remote runtime manager's entry is held from its connection on.
    bool remoteHeld_ = false;
};
