// A facade for the user-interface library's tests: it records each operation the library asks
// of the core, with its link and code, and answers from settings the test makes. Its main
// window is a plain widget of its own.
#pragma once

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RecordingFacade : public VantrixAPI {
public:
    struct Call {
        std::string operation;
        const ObjLink* link;
        long long code;

        bool operator==(const Call&) const = default;
    };

    // withMainWindow false: a facade without main window, as in a batch run.
    explicit RecordingFacade(bool withMainWindow = true);
    ~RecordingFacade() override;

    // Hands itself to the library for its lifetime.
    void installInLibrary();

    const std::vector<Call>& calls() const { return calls_; }
    // The last text of the main window's status bar.
    const std::u16string& statusText() const { return shell_->statusText; }
    void clearCalls() { calls_.clear(); }
    QWidget* window() const { return window_.get(); }

    // Answers.
    int nextDisableToken = 0;
    // DisableAllWindows disables the main window, with every window it owns, as the core does.
    bool locksMainWindow = false;
    int uiLanguage = 1033;
    bool mayReachComputer = true;
    std::u16string helpFilePath;
    bool only3D = false;
    bool protectedExecution = false;
    bool germanModel = false;
    int modelLanguage = 7;
    std::u16string templateDirectory;
    // The paths IsValidPath and IsValidPathAttr take as naming something.
    std::vector<std::string> validPaths;
    // Called with each InvokeAttribute as it comes, before it is recorded.
    std::function<void(ObjLink* link, int code)> onInvoke;

    IFrameWindowViewers* mainFrame() const override;
    int DisableAllWindows() override;
    void EnableAllWindows(int token, QWidget* closing) override;
    int DisplayNwMessage(int number, int buttons, int icon) override;
    std::u16string GetHelpFilePath() override;
    bool MayReachComputer() override;
    int GetUILanguageV() override;
    int GetModelLanguage2() override { return modelLanguage; }
    std::u16string GetTemplateDirectory() override { return templateDirectory; }
    void InvokeAttribute(ObjLink* link, int code) override;
    // Recorded as "InvokeControls" with the code, after onInvokeControls.
    void InvokeAttribute(IntActList* controls, CInteractionDialog* dialog, int code) override;
    std::function<void(CInteractionDialog& dialog, int code)> onInvokeControls;
    // Recorded with the action.
    void EventDebuggerAttribute(ObjLink* link, int action) override;
    // The time text and the date text, by the flag.
    std::u16string getExactSimTimeString(ObjLink* link, bool asDate) override;
    std::u16string exactTimeText = u"Time: 1:00.0000";
    std::u16string exactDateText = u"Date: 2000/01/01 00:00:00.0000";
    // Recorded; true for the indexes in deletableFailures.
    bool IsFailureProfileDeletable(ObjLink* link, int index) override;
    std::vector<int> deletableFailures;
    // Recorded with the direction (1 to the dialog), then onMenuDefinition is called.
    void MenuDefinitionDlg(BaseMenu* menu, bool toDialog) override;
    std::function<void(BaseMenu* menu, bool toDialog)> onMenuDefinition;
    // Recorded with the code.
    void FailureAttribute(CFailureDialog* dialog, int code) override;
    // Recorded with the code; answers representationAnswer.
    bool RepresentationAttribute(CRepresentationDialog* dialog, int code) override;
    bool representationAnswer = true;
    // Recorded with the code.
    void DashboardAttribute(CDashboardDialog* dialog, int code) override;
    // Recorded; answers exitStrategyData.
    int GetTypeOfAdditionalDataOfExitStrategy(ObjLink* link) override;
    int exitStrategyData = 0;
    // Frame windows: the commands are recorded and answered with commandAnswer; the flags in
    // networkFlags are set.
    bool OnNetworkCommand(ObjLink* link, unsigned command, bool fromAccelerator) override;
    bool OnObjectNetworkCommand(ObjLink* link, unsigned command, bool fromAccelerator) override;
    bool OnObjectEventCtlCommand(ObjLink* link, unsigned command, bool fromAccelerator) override;
    bool IsNetworkFlagSet(ObjLink* link, int flag) override;
    void OnNetworkEvent(ObjLink* link, CNetworkFrame* frame, QWidget* window, int event) override;
    bool commandAnswer = false;
    std::vector<int> networkFlags;
    // A window's small icon, and the speed of the controller its object runs with.
    ImageFile::Picture GetIcon(const ObjLink*) override { return icon; }
    int GetEventCtlSimSpeed(const ObjLink*) override { return simSpeed; }
    ImageFile::Picture icon;
    int simSpeed = IFrameWindowViewers::fullSpeed;
    // The ribbon's speed slider as the library last set it; none before.
    int speedSlider() const { return shell_->speedSlider; }
    void OnApply(ObjLink* link) override;
    void OnActivate(CVantrixDialog* dialog) override;
    void OnEditName(CVantrixDialog* dialog) override;
    // List commands are recorded; the table editor disables the codes in disabledListCodes.
    void OnListCommand(ObjLink* link, int code) override;
    void OnListUpdateMenu(ObjLink* link, int code, CTestCmdUI* probe) override;
    std::vector<int> disabledListCodes;
    using VantrixAPI::ShowStatisticsreport;
    void ShowStatisticsreport(ObjLink* link) override;
    using VantrixAPI::ShowHelp;
    void ShowHelp(int command, ObjLink* link) override;
    std::vector<std::uint32_t> iconColours;
    const std::uint32_t* IconEditorGetColorPalette(int& count) override;
    bool is3DOnlyModel() override { return only3D; }
    bool IsProtectedExecution() override { return protectedExecution; }
    bool IsModelLanguageGerman() override { return germanModel; }
    bool IsValidPath(ObjLink* context, const char* path, const char* filter) override;
    bool IsValidPathAttr(ObjLink* context, const char* path, int editType, const char* filter,
                         bool startsInObjectItself) override;
    bool ObjOpen(ObjLink* context, const char* path, bool useControl, int line) override;
    // The library's tests run without the core's class numbering, so the core cannot tell a
    // model object from a plain one: every object a link holds stands for a model object, and
    // for a class when `classObjects` says so. The dialogs only ask whether there is one.
    NwObj* GetNwObj(ObjLink* link) override;
    bool classObjects = false;
    bool IsClass(ObjLink* link) override { return classObjects && GetNwObj(link); }
    // Those stand-ins derive from nothing.
    NwObj* GetOrigin(ObjLink*) override { return nullptr; }
    // Whether the links' objects carry icons; control creation is recorded.
    bool iconObjects = false;
    bool IsNwIcon(ObjLink*) override { return iconObjects; }
    // Every robot serves these stations.
    std::vector<std::string> getStationsOfRobot(NwObj*) override { return robotStations; }
    std::vector<std::string> robotStations;
    void CreateControlAsFreeAttr(ObjLink* link, CObjectEdit* field) override;
    // Every column of a list has this type; asking is recorded with the column, a double click
    // with row * 1000 + column.
    std::uint8_t columnType = 0;
    std::uint8_t GetColumnDataType(ObjLink* link, int column) override;
    // The class-library manager's messages and the library locks are recorded (the lock with
    // 1 for locking, 0 for unlocking); a lock answers lockAnswers from the front, true when
    // none is left, and keeps the passwords it was given.
    void SendLibraryManagerMessage(LibMgrMessage message) override;
    bool LockLibrary(ObjLink* link, bool lock, const char* password) override;
    std::vector<bool> lockAnswers;
    std::vector<std::string> lockPasswords;
    using VantrixAPI::ListDblClick;
    bool ListDblClick(ObjLink* link, int column, int row, int screenX, int screenY) override;

private:
    class Frame : public IFrameWindowViewers {
    public:
        explicit Frame(QWidget* window) : window_(window) {}
        void WriteToOutputA(const char*, bool) override {}
        void WriteToOutput(const char16_t*, bool) override {}
        QWidget* mainWindow() override { return window_; }
        void SetStatusText(const char16_t* text) override { statusText = text ? text : u""; }
        bool SetSpeedSliderPos(unsigned position) override {
            speedSlider = static_cast<int>(position);
            return true;
        }

        std::u16string statusText;
        int speedSlider = -1;

    private:
        QWidget* window_;
    };

    void record(std::string operation, long long code, const ObjLink* link = nullptr);

    std::unique_ptr<QWidget> window_;
    std::unique_ptr<Frame> shell_;
    bool installed_ = false;
    std::vector<Call> calls_;
};
