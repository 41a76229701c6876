/*
 * Appends a Call to calls_ for most operations, in the order they arrive, and answers from public
 * members the test fills beforehand. The language, the time texts, the network flags, the object
 * lookup and the icon palette are answered without leaving a record. Links are kept as bare
 * pointers, so a recorded call is matched by address and owns nothing. The library reaches this
 * object only after installInLibrary, and the destructor takes it out again.
 */
#include "tests/support/RecordingFacade.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <utility>

RecordingFacade::RecordingFacade(bool withMainWindow) {
    // window_ and shell_ then stay null, so mainFrame() and window() give null, while statusText()
    // and speedSlider() read through shell_ and must not be called.
    if (!withMainWindow)
        return;
    // Qt needs its application object before the first widget is built.
    UiApplication::ensure();
    window_ = std::make_unique<QWidget>();
    // The frame keeps a plain pointer to the widget; shell_ is declared after window_ and so is
    // destroyed before it.
    shell_ = std::make_unique<Frame>(window_.get());
}

RecordingFacade::~RecordingFacade() {
    // A facade that was never installed leaves alone whatever DialogIF holds.
    if (installed_)
        DialogIF::Reset();
}

void RecordingFacade::installInLibrary() {
    DialogIF::Initialize(this);
    installed_ = true;
}

// The order here differs from Call, which takes the link before the code. Operations without a
// link leave it null.
void RecordingFacade::record(std::string operation, long long code, const ObjLink* link) {
    calls_.push_back({std::move(operation), link, code});
}

IFrameWindowViewers* RecordingFacade::mainFrame() const {
    return shell_.get();
}

// The token stays the same from call to call until the test changes nextDisableToken, and it is
// recorded as the code as well.
int RecordingFacade::DisableAllWindows() {
    record("DisableAllWindows", nextDisableToken);
    if (locksMainWindow && window_)
        window_->setEnabled(false);
    return nextDisableToken;
}

// The token is recorded but not matched against an earlier one: a single call enables the window
// again, however often it was disabled.
void RecordingFacade::EnableAllWindows(int token, QWidget*) {
    record("EnableAllWindows", token);
    if (locksMainWindow && window_)
        window_->setEnabled(true);
}

// Answers 1 whatever buttons were offered; only the message number is kept.
int RecordingFacade::DisplayNwMessage(int number, int, int) {
    record("DisplayNwMessage", number);
    return 1;
}

void RecordingFacade::SendLibraryManagerMessage(LibMgrMessage message) {
    record("SendLibraryManagerMessage", message);
}

bool RecordingFacade::LockLibrary(ObjLink* link, bool lock, const char* password) {
    calls_.push_back({"LockLibrary", link, lock ? 1 : 0});
    // A null password is kept as an empty text, so the two look alike to a test. The list grows
    // with each call and stays in step with the LockLibrary records.
    lockPasswords.emplace_back(password ? password : "");
    if (lockAnswers.empty())
        return true;
    // Answers are used up from the front: with {false, true} the first call fails, the second
    // succeeds, and later ones succeed because the list is empty.
    const bool answer = lockAnswers.front();
    lockAnswers.erase(lockAnswers.begin());
    return answer;
}

std::u16string RecordingFacade::GetHelpFilePath() {
    record("GetHelpFilePath", 0);
    return helpFilePath;
}

bool RecordingFacade::MayReachComputer() {
    // The answer itself is the code, 1 or 0.
    record("MayReachComputer", mayReachComputer);
    return mayReachComputer;
}

int RecordingFacade::GetUILanguageV() {
    return uiLanguage;
}

void RecordingFacade::InvokeAttribute(ObjLink* link, int code) {
    // The callback runs first, so calls it causes on this facade stand before this one in calls().
    if (onInvoke)
        onInvoke(link, code);
    record("InvokeAttribute", code, link);
}

// Recorded under another name so that tests can tell it from the overload with a link. A null
// dialog skips the callback but is still recorded.
void RecordingFacade::InvokeAttribute(IntActList*, CInteractionDialog* dialog, int code) {
    if (onInvokeControls && dialog)
        onInvokeControls(*dialog, code);
    record("InvokeControls", code);
}

void RecordingFacade::EventDebuggerAttribute(ObjLink* link, int action) {
    record("EventDebuggerAttribute", action, link);
}

std::u16string RecordingFacade::getExactSimTimeString(ObjLink*, bool asDate) {
    return asDate ? exactDateText : exactTimeText;
}

bool RecordingFacade::IsFailureProfileDeletable(ObjLink* link, int index) {
    record("IsFailureProfileDeletable", index, link);
    return std::find(deletableFailures.begin(), deletableFailures.end(), index) !=
           deletableFailures.end();
}

void RecordingFacade::MenuDefinitionDlg(BaseMenu* menu, bool toDialog) {
    // Unlike InvokeAttribute, the record comes before the callback, so it precedes whatever the
    // callback causes.
    record("MenuDefinitionDlg", toDialog ? 1 : 0);
    if (onMenuDefinition)
        onMenuDefinition(menu, toDialog);
}

void RecordingFacade::FailureAttribute(CFailureDialog*, int code) {
    record("FailureAttribute", code);
}

bool RecordingFacade::RepresentationAttribute(CRepresentationDialog*, int code) {
    record("RepresentationAttribute", code);
    return representationAnswer;
}

void RecordingFacade::DashboardAttribute(CDashboardDialog*, int code) {
    record("DashboardAttribute", code);
}

int RecordingFacade::GetTypeOfAdditionalDataOfExitStrategy(ObjLink* link) {
    record("GetTypeOfAdditionalDataOfExitStrategy", 0, link);
    return exitStrategyData;
}

// The three command handlers share commandAnswer and differ only in the recorded name; the
// accelerator flag is not kept.
bool RecordingFacade::OnNetworkCommand(ObjLink* link, unsigned command, bool) {
    record("OnNetworkCommand", command, link);
    return commandAnswer;
}

bool RecordingFacade::OnObjectNetworkCommand(ObjLink* link, unsigned command, bool) {
    record("OnObjectNetworkCommand", command, link);
    return commandAnswer;
}

bool RecordingFacade::OnObjectEventCtlCommand(ObjLink* link, unsigned command, bool) {
    record("OnObjectEventCtlCommand", command, link);
    return commandAnswer;
}

void RecordingFacade::OnNetworkEvent(ObjLink* link, CNetworkFrame*, QWidget*, int event) {
    record("OnNetworkEvent", event, link);
}

NwObj* RecordingFacade::GetNwObj(ObjLink* link) {
    // Only compared with null by the library, never used as a model object.
    return link ? reinterpret_cast<NwObj*>(link->getOLObject()) : nullptr;
}

bool RecordingFacade::IsNetworkFlagSet(ObjLink*, int flag) {
    return std::find(networkFlags.begin(), networkFlags.end(), flag) != networkFlags.end();
}

void RecordingFacade::OnApply(ObjLink* link) {
    record("OnApply", 0, link);
}

void RecordingFacade::OnActivate(CVantrixDialog*) {
    record("OnActivate", 0);
}

void RecordingFacade::CreateControlAsFreeAttr(ObjLink* link, CObjectEdit*) {
    record("CreateControlAsFreeAttr", 0, link);
}

void RecordingFacade::OnEditName(CVantrixDialog*) {
    record("OnEditName", 0);
}

void RecordingFacade::OnListCommand(ObjLink* link, int code) {
    record("OnListCommand", code, link);
}

std::uint8_t RecordingFacade::GetColumnDataType(ObjLink* link, int column) {
    record("GetColumnDataType", column, link);
    return columnType;
}

bool RecordingFacade::ListDblClick(ObjLink* link, int column, int row, int, int) {
    // Row and column share one number: row 2, column 3 gives 2003. Columns from 1000 up would run
    // into the next row. The LL makes the product a long long.
    record("ListDblClick", row * 1000LL + column, link);
    return true;
}

void RecordingFacade::OnListUpdateMenu(ObjLink* link, int code, CTestCmdUI* probe) {
    record("OnListUpdateMenu", code, link);
    // Codes that are not listed leave the probe as it came; nothing is enabled here.
    if (std::find(disabledListCodes.begin(), disabledListCodes.end(), code) !=
        disabledListCodes.end())
        probe->Enable(false);
}

void RecordingFacade::ShowHelp(int command, ObjLink* link) {
    record("ShowHelp", command, link);
}

void RecordingFacade::ShowStatisticsreport(ObjLink* link) {
    record("ShowStatisticsreport", 0, link);
}

const std::uint32_t* RecordingFacade::IconEditorGetColorPalette(int& count) {
    count = static_cast<int>(iconColours.size());
    // Points into iconColours, so it holds only until the test changes that vector. With no
    // colours the count is 0 and the pointer must not be read.
    return iconColours.data();
}

bool RecordingFacade::IsValidPath(ObjLink* context, const char* path, const char*) {
    record("IsValidPath", 0, context);
    // The path must equal an entry exactly, letter case included. The record holds only the
    // context, not the path asked for.
    return std::find(validPaths.begin(), validPaths.end(), path) != validPaths.end();
}

bool RecordingFacade::IsValidPathAttr(ObjLink* context, const char* path, int editType, const char*,
                                      bool) {
    // The edit type is the recorded code; it has no influence on the answer.
    record("IsValidPathAttr", editType, context);
    return std::find(validPaths.begin(), validPaths.end(), path) != validPaths.end();
}

bool RecordingFacade::ObjOpen(ObjLink* context, const char*, bool, int) {
    record("ObjOpen", 0, context);
    // Succeeds for any path; the path, the control flag and the line are not kept.
    return true;
}
