// The COM client: a model object that couples to a COM class (an ActiveX control in a window of
// its own or inside the network, or an automation server here or on another computer). While
// it runs, the COM object's methods and properties are members of the model object and its
// events call the object's callback method; the control's saved state is kept in the model
// file. Class name, server name, callback and display place are own or follow the origin.
//
// This system has no COM runtime: activation always ends with the message that the control
// could not be started, leaving a saved state waiting as it was, and every call on the COM
// object fails with an error value that says COM is not available.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

class Table;
class TransientObject;
struct MemberAccess;

class KORVANT_CORE_API NwOle : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;

    enum Own : std::uint8_t {
        ownClassName = 1,
        ownServerName = 2,
        ownCallback = 4,
        ownDisplayFlag = 8,
        ownAll = ownClassName | ownServerName | ownCallback | ownDisplayFlag,
    };
    // How a call reaches the COM object, as IDispatch's invoke flags.
    enum class InvokeKind : std::uint16_t {
        method = 1,
        propertyGet = 2,
        methodOrPropertyGet = 3,
        propertyPut = 4,
    };
    static constexpr std::int32_t iconNameId = 501;
    static constexpr const char* notStartedText = "The ActiveX control could not be started.";
    // The menu commands of the object: the type information, activate, deactivate.
    static constexpr std::int32_t typeInfoCommand = 34388;
    static constexpr std::int32_t activateCommand = 34389;
    static constexpr std::int32_t deactivateCommand = 34390;
    // The most arguments a call passes after the member.
    static constexpr std::size_t mostCallArguments = 13;
    // Bytes per line of the saved state in the model file, two letters each.
    static constexpr std::size_t stateBytesPerLine = 40;
    static constexpr const char* stateFilePrefix = "QVO_";
    static constexpr const char* stateFileExtension = ".stg";

    struct WindowPosition {
        std::int32_t x = 50;
        std::int32_t y = 50;
        std::int32_t width = 200;
        std::int32_t height = 200;
        bool operator==(const WindowPosition&) const = default;
    };

    NwOle(NwOle* templateObject, int mode);
    // Deactivates and deletes the state file.
    ~NwOle() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    std::uint8_t ownMarks() const { return own_; }
    const std::string& className() const { return className_; }
    const std::string& serverName() const { return serverName_; }
    const PathVar& callback() const { return callback_; }
    bool displayedInNetwork() const { return insideNetwork_; }
    const WindowPosition& windowPosition() const { return window_; }
    bool isActive() const { return active_; }
    bool isStateWaiting() const { return stateWaiting_; }
    const std::filesystem::path& stateFile() const { return stateFile_; }

    // Own from now on, and handed to the derived objects that follow. A changed class name
    // stops a running object and drops the waiting state.
    void setClassName(const std::string& name);
    void setServerName(const std::string& name);
    void setCallback(const TransientObject& value);
    void setDisplayedInNetwork(bool inside);
    // Values below 1 become 1.
    void setWindowPosition(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // The values the dialog applies; an inherited value is taken from the origin.
    struct DialogValues {
        std::string className;
        bool classNameOwn = true;
        std::string callback;
        bool callbackOwn = true;
        bool insideNetwork = true;
        bool insideNetworkOwn = true;
        bool active = false;
    };
    void applyDialog(const DialogValues& values);

    // Starts the COM object, with the saved state of the file when one is given; false, with
    // the message shown, when it does not start. A waiting state stays waiting then.
    bool activate(const std::filesystem::path* state);
    // Activates with the waiting state, whose file is deleted once the object runs.
    bool activateWithWaitingState();
    void deactivate();
    // The running object's state into the file; false while it does not run.
    bool saveState(const std::filesystem::path& file);
    // Saves the state into a new temporary file, which then waits, and deactivates.
    void saveStateAndDeactivate();
    // The call routine: the first argument names the member (a dispatch id or a name), the
    // others are its arguments. False with the result untouched for a member of another kind
    // or more than mostCallArguments further arguments; false with an error value when the COM
    // object does not answer.
    bool call(std::span<TransientObject* const> arguments, TransientObject& result,
              InvokeKind kind);

    // The type information of the running object; "Type Info", filled at activation.
    Table& typeInfoTable();
    // The registered controls of the computer, refilled; one table for the process.
    static Table& overview();
    // Loads the library, calls its registration entry (or unregistration entry) and unloads
    // it; false when the library or the entry is missing.
    static bool registerControl(const std::string& library, bool unregister);

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;
    bool handleMenuCommand(std::int32_t command) override;

    // "OLEIf {", the icon's part, the own values, the window position, and while running or
    // waiting "active True" with the saved state as "persistData", "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // Phase 1 starts an object saved running in a window of its own.
    void afterLoad(int phase) override;
    void relocate() override;
    void propagateToDerivatives() override;

private:
    NwOle* originOle() const;
    void takeSettingsFrom(const NwOle& from, std::uint8_t marks);
    void passOnToDerivatives();
    // Another class stops the running object and drops its waiting state.
    void changeClassName(const std::string& name);
    void dropStateFile();
    bool accessOleMember(std::int32_t id, MemberAccess& request);
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    void readState(ObjFileReader& reader);
    void writeState(ObjFileWriter& writer);

    std::string className_;
    std::string serverName_;
    PathVar callback_;
    bool insideNetwork_ = true;
    WindowPosition window_;
    bool active_ = false;
    bool stateWaiting_ = false;
    std::filesystem::path stateFile_;
    std::uint8_t own_ = 0;
    std::unique_ptr<Table> typeInfo_;
};
