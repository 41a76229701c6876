/*
 * Takes requests from windows, dialogs and the ribbon and hands them to the simulation core. A
 * request names its target by an ObjLink, a path, an index or an object pointer; the methods
 * resolve it, check that the target is of the kind they need, and pass the call to the module that
 * does the work, giving a neutral answer such as false, null or an empty text when there is no
 * such target. Start comes first, since it registers the main frame, the password provider and the
 * dialog services that later calls reach through the one instance or through DialogIF. Little
 * state is kept here: the main frame, the last imported icon's name, a few static buffers and the
 * flag that marks changes made by a dialog. Dialogs can outlive the object they edit, so links are
 * resolved again in each call instead of keeping object pointers between calls.
 */
#include "KorvantCore/api/VantrixAPI.h"

#include "KorvantBase/DateTime.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/ControlsMenu.h"
#include "KorvantCore/api/DorhavenAPI.h"
#include "KorvantCore/api/FacadePasswordProvider.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/ObjectMenuCommands.h"
#include "KorvantCore/api/ProductVersion.h"
#include "KorvantCore/api/RibbonCommandTable.h"
#include "KorvantCore/api/TestAnimationClock.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/api/VideoFrameClock.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/api/WindowCaption.h"
#include "KorvantCore/attributes/ControlMethodCreation.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/HierarchyWindows.h"
#include "KorvantCore/attributes/ui/Hierarchie.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/blocks/RobotAngleTable.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/blocks/ui/SorterDialog.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/ConveyorSensors.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ui/FailureDialogCommands.h"
#include "KorvantCore/displays/ChartLineStyles.h"
#include "KorvantCore/displays/DisplayPanelDialog.h"
#include "KorvantCore/elements/SensorEditor.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/events/ui/EventCtlDialog.h"
#include "KorvantCore/events/ui/EventDebugger.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/frames/FrameEditorState.h"
#include "KorvantCore/frames/FrameStructureLock.h"
#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/frames/ObjectTooltip.h"
#include "KorvantCore/frames/ui/DragDropMime.h"
#include "KorvantCore/frames/ui/FrameWindowsUI.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/graphics/GraphicAttributes.h"
#include "KorvantCore/graphics/GraphicEditor.h"
#include "KorvantCore/graphics/IconEditorPalette.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/graphics/InheritedStructures.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/ui/GraphicDialogsUI.h"
#include "KorvantCore/graphics/ui/PolyCurvePage.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/links/ComparisonModel.h"
#include "KorvantCore/links/DorhavenLink.h"
#include "KorvantCore/links/DorhavenModelActions.h"
#include "KorvantCore/links/DorhavenSettings.h"
#include "KorvantCore/links/ui/CompTreeView.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListGridCell.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/methods/ControlTemplates.h"
#include "KorvantCore/methods/FuncSymbolTable.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/methods/MethodEditWindow.h"
#include "KorvantCore/methods/OutdatedFeatures.h"
#include "KorvantCore/methods/OutdatedObservers.h"
#include "KorvantCore/methods/ui/IncorrectMethods.h"
#include "KorvantCore/methods/ui/OutdatedFeatureReplace.h"
#include "KorvantCore/methods/ui/OutdatedFeaturesList.h"
#include "KorvantCore/methods/ui/OutdatedObserversList.h"
#include "KorvantCore/objects/Access3D.h"
#include "KorvantCore/objects/Access3DPlacement.h"
#include "KorvantCore/objects/Favorites.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/ModelTree.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/objects/ObjectNavigation.h"
#include "KorvantCore/objects/ObjectWindows.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/ui/FreeAttrDialogPages.h"
#include "KorvantCore/objects/ui/InteractionDialogFields.h"
#include "KorvantCore/objects/ui/LibraryManager.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/UserAttributesPage.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/reports/FormulaTexts.h"
#include "KorvantCore/reports/StatisticsReport.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/Profiler.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/WatchEvaluation.h"
#include "KorvantCore/script/WatchExpressions.h"
#include "KorvantCore/script/ui/CProfilerWin.h"
#include "KorvantCore/script/ui/SuspendedPageTimer.h"
#include "KorvantCore/script/ui/WatchListClicks.h"
#include "KorvantCore/script/ui/WatchObjectCommands.h"
#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/startup/LanguageResources.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelSavingHistory.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/startup/PointerEventRouter.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/startup/ui/CoreWindows.h"
#include "KorvantCore/startup/ui/PreferencesDialog.h"
#include "KorvantCore/startup/ui/WindowLocks.h"
#include "KorvantCore/tableedit/ListContextMenu.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListInput.h"
#include "KorvantCore/tableedit/ListInputEvent.h"
#include "KorvantCore/tableedit/ui/ListPageWindow.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/FileTypeDialog.h"
#include "KorvantCore/util/HtmlHelp.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PasswordPrompt.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/CIconEditorFrame.h"
#include "KorvantUI/framework/CNetworkFrame.h"
#include "KorvantUI/framework/CObjectEdit.h"
#include "KorvantUI/framework/CPopupMenuToolBar.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/CTilesStartWindow.h"
#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "KorvantUI/grid/CListViewFrame.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlFrame.h"
#include "KorvantUI/objectdialogs/COpenModelFromDorvDialog.h"
#include "KorvantUI/tooldialogs/CDashboardDialog.h"
#include "KorvantUI/tooldialogs/CFilePropertiesDlg.h"
#include "KorvantUI/tooldialogs/CInheritanceAnimationDialog.h"
#include "KorvantUI/tooldialogs/CInteractionDialog.h"
#include "KorvantUI/tooldialogs/CRepresentationDialog.h"
#include "platform/clipboard/ClipboardProvider.h"
#include "platform/paths/VersionResource.h"
#include "platform/process/ProcessLauncher.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowMessage.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Open dialogs of the user-interface library beyond which no further one should open.
constexpr std::size_t maxPropertyDialogs = 15;
constexpr std::uint32_t tooManyWindowsMessage = 8332;
constexpr int germanModelLanguage = 10;

// Numbers of message texts. ResMessage loads the text when the box or question is shown, so the
// wording is found in the resources and not in this code.
constexpr std::uint32_t removeAllBreakpointsQuestion = 9267;
constexpr std::uint32_t discardSuspendedQuestion = 8831;
constexpr std::uint32_t onlyWaitingMethodsMessage = 8220;
constexpr std::uint32_t wholePasswordMessage = 8106;
// "Time: %" and "Date: %".
constexpr std::uint32_t exactTimeMessage = 8975;
constexpr std::uint32_t exactDateMessage = 8976;
constexpr std::uint32_t saveBeforeSendingQuestion = 9950;
// Stands in the password prompt's title when GetIdentP gets no file name to show there.
constexpr std::string_view openEncryptedModelCaption = "Open Encrypted Model";

// Hands out the interpreter's own switches by reference, so the IsStopOn queries read the state as
// it is at the moment of the call. Changes go through toggle instead.
DebuggerSwitches& switches() {
    return Interpreter::debuggerSwitches();
}

// Switch changes run as debugger commands and not as writes to the fields of switches(), so the
// interpreter itself carries out the change and whatever it ties to the command.
void toggle(std::int32_t command) {
    Interpreter::executeDebuggerCommand(command);
}

// The key of a typed password, which is wiped; none, with an error box, when the cipher library
// refuses to derive it.
std::optional<AES_Password> modelKeyOf(std::string& password) {
    std::optional<AES_Password> key = deriveModelKey(password);
    // The typed characters are overwritten before the key is looked at, so they are gone on
    // success and on failure alike. The string keeps its length and holds zeros afterwards, so a
    // caller must finish reading the password before it calls this, as EncryptModelFile does with
    // its search for the placeholder mark.
    std::fill(password.begin(), password.end(), '\0');
    if (!key)
        showMessageUtf8("The model password cannot be used: the cipher library refuses to derive "
                        "its key.",
                        buttonsOk, iconError);
    return key;
}

} // namespace

// The instance is built at the first call and lives until the process ends, so the pointer can be
// kept but must not be deleted. The static methods that need the main frame also come here for it.
VantrixAPI* VantrixAPI::Vantrix() {
    static VantrixAPI instance;
    return &instance;
}

// Prefers the facade registered with DialogIF and falls back to the one instance when none is
// registered, for example before Start has run, so the reference returned refers to an existing
// object in both cases.
VantrixAPI& VantrixAPI::windowsFacade() {
    VantrixAPI* facade = DialogIF::facade();
    return facade ? *facade : *Vantrix();
}

// The order matters. The frame is stored before anything that may ask for it, the provider before
// a compressed stream could need a password, and the resource chain comes last because the command
// line, which HiddenMessageWindow::create receives, can settle the language. The provider is
// static because its address is handed out and must stay valid after this function returns. A null
// frame leaves the start page without a list of recent files.
void VantrixAPI::Start(IFrameWindowViewers* frame, int argc, const char* const* argv) {
    static FacadePasswordProvider passwords;
    setMainFrame(frame);
    IFrameWindowViewers::install(frame);
    CompressedStream::setPasswordProvider(&passwords);
    DialogIF::Initialize(Vantrix());
    DialogIF::setShellServices(frame);
    CTilesStartWindow::m_pRecentFileList = frame ? frame->GetRecentFileList() : nullptr;
    CoreWindows::install();
    HiddenMessageWindow::create(argc, argv);
    // The language is settled once the command line is known.
    DialogIF::InitResourceChain(LanguageResources::uiLanguageFolder().u16string().c_str());
}

// Writes to the one instance whatever object the call was made through, so there is a single main
// frame for the whole process. Only the pointer is stored; the frame must outlive its use here or
// be replaced by another call.
void VantrixAPI::setMainFrame(IFrameWindowViewers* frame) {
    Vantrix()->frame_ = frame;
}

// The test for null comes first because active() is null while no controller runs, and a plain
// comparison of null with null would report a missing controller as running.
bool VantrixAPI::IsEventCtlRunning(const EventCtl* controller) {
    return controller && controller == EventCtl::active();
}

// Goes by the last activated controller, whereas IsEventCtlRunning and IsEventControllerRunning go
// by the active one. Choose between them by the question to be answered: has a simulation been
// started, or does one run now.
bool VantrixAPI::IsSimulationStarted() {
    return EventCtl::lastActivated() != nullptr;
}

NwObj* VantrixAPI::inqOrigin(NwObj* object) {
    return object->origin();
}

// Number 0 means the object itself and is answered before the kind check, so it also works for an
// object that is no MatToken and gives null back for null. Other numbers need a MatToken, which
// looks the instance up.
NwObj* VantrixAPI::getMUInstance(NwObj* object, std::int32_t number) {
    if (number == 0)
        return object;
    if (!object || !object->isKindOf(MatToken::Class()))
        return nullptr;
    return static_cast<MatToken*>(object)->findInstance(number);
}

std::u16string VantrixAPI::GetLengthUnitString() {
    return BaseDLL::toUnicodeString(PredestSettings::lengthUnitInEffect().name);
}

// False has two meanings that errorText tells apart: it stays empty when the object is null or no
// MatToken, and it holds the reason when the token refuses the values and gives a text. It is
// cleared first, so a message from an earlier call does not linger.
bool VantrixAPI::setMUMeasurementsAndBookingPoint(NwObj* unit, double length, double width,
                                                  double height, double bookingX, double bookingY,
                                                  double bookingZ, std::string& errorText) {
    errorText.clear();
    if (!unit || !unit->isKindOf(MatToken::Class()))
        return false;
    TransientObject refused;
    // The values are regrouped by axis, each measurement followed by its booking point. With
    // length 2, width 1, height 0.5 and booking point 0.2, 0.5, 0 the token gets 2, 0.2, 1, 0.5,
    // 0.5, 0. All six are doubles, so the compiler would not notice a wrong order.
    if (static_cast<MatToken*>(unit)->setMeasurementsChecked(
            {length, bookingX, width, bookingY, height, bookingZ}, refused))
        return true;
    if (const char* text = refused.getErrorText())
        errorText = text;
    return false;
}

// The pointer leads to what the token itself answers with and not to a copy made here, so do not
// keep it beyond the token's life. Null means that the object is no MatToken.
const TokenMeasurements* VantrixAPI::getMUMeasurements(NwObj* unit) {
    if (!unit || !unit->isKindOf(MatToken::Class()))
        return nullptr;
    return &static_cast<const MatToken*>(unit)->measurements();
}

// With icon animation switched off the object reports no state, whatever it is doing, so its icon
// shows none. getAvailableStates does not depend on the switch and tells which states the object
// could show.
std::uint32_t VantrixAPI::getStates(const NwObj* object) {
    return object && Palete::iconAnimation() ? object->stateBits() : 0;
}

std::uint32_t VantrixAPI::getAvailableStates(const NwObj* object) {
    return object ? object->supportedStateBits() : 0;
}

// A positive list of one class with a list of exceptions: the object must be an NwPolyNode but
// none of the five kinds below. The test uses isKindOf, so classes derived from an excepted one
// have no sensors either. openSensor relies on this answer before it searches for a sensor.
bool VantrixAPI::canHaveSensors(const NwObj* object) {
    if (!object || !object->isKindOf(NwPolyNode::Class()))
        return false;
    for (const XQHRuntimeClass* without :
         {NwTurnplate::Class(), NwCorner::Class(), NwConverter::Class(), NwPipe::Class(),
          NwFootPath::Class()})
        if (object->isKindOf(without))
            return false;
    return true;
}

// An id that belongs to no sensor of the object opens nothing and reports nothing.
void VantrixAPI::openSensor(NwObj* object, int id) {
    if (!canHaveSensors(object))
        return;
    if (Sensor* sensor = ConveyorSensors::find(object, id))
        SensorEditor::open(*sensor);
}

EventCtl* VantrixAPI::getActiveEventCtl() {
    return EventCtl::active();
}

// With an object the controller responsible for it opens; with null the last activated one does.
// An object without a controller does not fall back to the last activated one, and then nothing
// opens.
void VantrixAPI::OpenEventCtl(NwObj* object) {
    EventCtl* controller = object ? object->getEventCtl() : EventCtl::lastActivated();
    if (controller)
        ObjectWindows::open(*controller);
}

bool VantrixAPI::IsMUAnimation() {
    return Palete::unitAnimation();
}

bool VantrixAPI::IsIconAnimation() {
    return Palete::iconAnimation();
}

bool VantrixAPI::IsAnyAnimation() {
    return Palete::anyAnimation();
}

// The two animation switches are set together, so the one that is not meant is read and passed
// back unchanged. With unit animation on and icon animation off this call sets both to off, and a
// second call brings back the first state.
void VantrixAPI::ToggleMUAnimation() {
    Palete::setAnimationSwitches(!Palete::unitAnimation(), Palete::iconAnimation());
}

void VantrixAPI::ToggleIconAnimation() {
    Palete::setAnimationSwitches(Palete::unitAnimation(), !Palete::iconAnimation());
}

void VantrixAPI::startTestAnimation() {
    TestAnimationClock::start();
}

void VantrixAPI::stopTestAnimation() {
    TestAnimationClock::stop();
}

void VantrixAPI::setRecordingVideo(bool on, double interval) {
    VideoFrameClock::setRecording(on, interval);
}

bool VantrixAPI::IsModelLoaded() const {
    return Palete::modelState() == Palete::modelLoaded;
}

// A model that is still being unloaded counts as well as an empty state, because NewModel finishes
// a pending close before it creates the new model.
bool VantrixAPI::IsNewModelEnable() {
    return Palete::modelState() == Palete::modelEmpty ||
           Palete::modelState() == Palete::modelUnloading;
}

// A close that has been asked for but not carried out is completed first; otherwise the new model
// would be created while the old one still waits to be removed.
bool VantrixAPI::NewModel() {
    if (ModelClose::closePending())
        ModelClose::finishCloseModel();
    return ::NewModel::createNewModel(true, false);
}

// Takes one of two ways. While a model is loaded, the file is read as an object file into that
// model. Otherwise it is opened as a model, and if it turns out to hold an object instead, an
// empty model is created and the object is loaded into it. A null path is treated as an empty one.
bool VantrixAPI::OpenModel(const char16_t* path, bool quiet) {
    const std::filesystem::path file(std::u16string(path ? path : u""));
    ObjectFile::LoadRecord record;
    if (IsModelLoaded()) {
        NwObj* object = ObjectFile::loadObjectFile(file, nullptr, nullptr, false, record, nullptr);
        if (!object)
            return false;
        Palete::refreshObjectViews(*object);
        return true;
    }
    // Filled by loadModel when the file holds an object and no model; an empty path afterwards
    // means that loadModel has settled the matter and its result stands. The record is offered
    // only in the empty state, so while a model is unloading the second step below does not
    // happen.
    ModelOpen::ObjectFile objectFile;
    const bool empty = Palete::modelState() == Palete::modelEmpty;
    const bool opened = ModelOpen::loadModel(file, nullptr, empty ? &objectFile : nullptr, quiet);
    if (objectFile.path.empty())
        return opened;
    // No 3D viewer exists to take the file's 3D part: only its objects are read.
    if (!::NewModel::createNewModel(false, true))
        return false;
    NwObj* loaded =
        ObjectFile::loadObjectFile(objectFile.path, nullptr, nullptr, false, record, nullptr);
    // In a newly created model only a folder counts as a successful load. In the branch for a
    // loaded model above, an object of whatever kind does.
    return loaded && loaded->isKindOf(NwObjFolder::Class());
}

namespace {

using SummaryText = ModelState::DocumentProperties;
using DialogText = CFilePropertiesDlg::Texts;
// Pairs each stored UTF-8 text with the dialog's UTF-16 text. Both loops of
// OpenFilePropertiesDialog run over this table, so a further field needs one row here and is then
// shown and written back.
constexpr std::pair<std::string SummaryText::*, std::u16string DialogText::*> summaryFields[] = {
    {&SummaryText::title, &DialogText::title},
    {&SummaryText::subject, &DialogText::subject},
    {&SummaryText::author, &DialogText::author},
    {&SummaryText::keywords, &DialogText::keywords},
    {&SummaryText::comments, &DialogText::comments},
};

} // namespace

// The dialog works on a copy of the texts. The model's properties are written only after edit
// returns true, so cancelling leaves them as they were. Nothing opens when message boxes are
// switched off on the command line or no user interface can be started.
void VantrixAPI::OpenFilePropertiesDialog() {
    if (CommandLineOptions::noMessageBox() || !UiApplication::ensure())
        return;
    SummaryText& summary = ModelState::documentProperties();
    DialogText texts;
    for (auto [stored, shown] : summaryFields)
        texts.*shown = BaseDLL::toUnicodeString((summary.*stored).c_str());
    CFilePropertiesDlg dialog;
    if (dialog.edit(texts))
        for (auto [stored, shown] : summaryFields)
            summary.*stored = BaseDLL::ConvertToUtf8((texts.*shown).c_str());
}

void VantrixAPI::OpenSeedValuesTable() {
    RandomStreamPool::global().showSeedValuesTable();
}

void VantrixAPI::OpenPredestDialog(bool modelSettings, bool unitsPage) {
    PreferencesDialog::openPreferencesDialog(modelSettings, unitsPage ? 2 : 0);
}

void VantrixAPI::OnApplyPredestDialog(CPredestDialog* dialog) {
    PreferencesDialog::applyPreferencesDialog(*dialog);
}

// A size of 0 or less rejects the whole call, the bold setting included, so a caller that wants to
// change only the weight has to pass the current size with it.
void VantrixAPI::OnPredestChangeFont(bool bold, int size) {
    // No method editor is open to redraw; the font is the one the next editor takes.
    if (size <= 0)
        return;
    Preferences::live().fontBold = bold;
    Preferences::live().fontSize = size;
}

bool VantrixAPI::is3DOnlyModel() {
    return PredestSettings::inEffect().shows3DOnly();
}

void VantrixAPI::GetNetworkMinXMaxY(NwObj* frame, double& minX, double& maxY) {
    const auto* network = dynamic_cast<const Network*>(frame);
    if (!network) {
        minX = std::numeric_limits<double>::min();
        maxY = std::numeric_limits<double>::max();
        return;
    }
    // The x value is negated and the y value is not. With an axes origin of 100, 200 and a scale
    // factor of 0.5 this gives minX = -50 and maxY = 100.
    minX = -network->axesOrigin().first * network->scaleFactor();
    maxY = network->axesOrigin().second * network->scaleFactor();
}

bool VantrixAPI::HideAllDialogs(bool hide) {
    // False when there is no dialog to hide or show.
    const bool anyDialog = CBaseDialog::getInstanceCount() > 0;
    // showInstances stands before the && so that it runs in every case; with the operands swapped
    // it would be skipped when no dialog exists. The count was read beforehand, so what
    // showInstances does cannot change the answer about it.
    return CBaseDialog::showInstances(!hide) && anyDialog;
}

// True means that the caller should not open a further dialog, and the user has already been told.
// The comparison lets 15 through: with 15 dialogs open a sixteenth may open, and with 16 open the
// warning appears.
bool VantrixAPI::checkTooManyPropertyDialogs() {
    if (CBaseDialog::getInstanceCount() <= maxPropertyDialogs)
        return false;
    ResMessage::loadUtf8(tooManyWindowsMessage).showBoxUtf8(buttonsOk, iconWarning);
    return true;
}

bool VantrixAPI::SaveModel(bool saveAs) {
    return ModelSave::saveModelAs(saveAs ? ModelSave::Target::ask : ModelSave::Target::plain);
}

bool VantrixAPI::CloseModel() {
    return ModelClose::askCloseModel();
}

void VantrixAPI::OpenStartPage() {
    CTilesStartWindow::CreateInstance(!IsModelLoaded());
}

void VantrixAPI::UpdateStartPage() {
    CTilesStartWindow::UpdateLastLoadedModelState();
}

bool VantrixAPI::HasModelSavingHistory() {
    return ModelSavingHistory::hasModelSavingHistory();
}

// The value is cast and not translated, so the numbers of DorvEnum and DorhavenLink::Action must
// agree. Whoever inserts or reorders an action in one of them has to do the same in the other.
void VantrixAPI::DoDorhavenAction(DorvEnum action) {
    DorhavenModelActions::runDorhavenAction(static_cast<DorhavenLink::Action>(action));
}

// Fills the dialog's list of model names. The list is emptied first, so after a missing client or
// a failed query the dialog shows no names instead of those from an earlier query with other
// settings.
void VantrixAPI::DorhavenAttribute(COpenModelFromDorvDialog* dialog, int) {
    if (!dialog)
        return;
    dialog->names.clear();
    DorhavenAPI* client = DorhavenLink::isClientLoaded() ? DorhavenLink::client() : nullptr;
    if (!client)
        return;
    const std::string& user = DorhavenSettings::current().user;
    DorhavenAPI::ObjectList models;
    DorhavenAPI::Result error;
    {
        // The inner block ends the wait cursor as soon as the query returns. Without it the busy
        // pointer would still show while the error box waits for the user.
        const WaitCursor waiting;
        // The user's name is passed only when the dialog asks for the user's own models; a null
        // pointer leaves that restriction out.
        error = client->listModels(dialog->onlyOwn ? &user : nullptr, dialog->allRevisions, models);
    }
    if (error) {
        showMessageUtf8(error->c_str(), buttonsOk, iconError);
        return;
    }
    for (const DorhavenAPI::ObjectInfo& model : models)
        dialog->names.push_back(model.name);
}

int VantrixAPI::GetDorhavenState() {
    return DorhavenLink::state();
}

// Needs a model that is loaded and has a path, because it is a file that gets added, and a link
// that is in state 0.
bool VantrixAPI::CanAddModelToDorhaven() {
    return ModelState::hasPath() && Palete::modelState() == Palete::modelLoaded &&
           GetDorhavenState() == 0;
}

// Answering yes to the question saves under a name the user chooses, and a save that fails or is
// cancelled stops the sending. Answering no sends the file as it lies on disk, so changes made
// since the last save are not in the attachment.
bool VantrixAPI::SendModelAsEMail() {
    if (!IsModelLoaded())
        return false;
    if (ResMessage::loadUtf8(saveBeforeSendingQuestion).askYesNoUtf8() && !SaveModel(true))
        return false;
    const std::filesystem::path& model = ModelState::path();
    std::error_code error;
    // The error code makes exists return false where the other overload would throw, for example
    // when a folder on the path cannot be read. A model without a file ends here too.
    if (!ModelState::hasPath() || !std::filesystem::exists(model, error))
        return false;
    // The mail is handed to the desktop's mail program through xdg-email. The arguments go as
    // separate strings, so blanks in the model's path need no quoting here. The subject is the
    // bare file name, while the attachment needs the full path.
    const ProcessLauncher::Outcome sent = ProcessLauncher::run(
        {"xdg-email", "--subject", model.filename().string(), "--attach", model.string()});
    // A failure is written to the console and shown in no box; the caller learns of it from the
    // result. A program that ran and ended badly is reported by its exit code, other endings by
    // their description.
    if (!sent.succeeded()) {
        const std::string reason = sent.ending == ProcessLauncher::Outcome::Ending::exited
                                       ? std::to_string(sent.code)
                                       : sent.describe();
        consoleWriteLine(("MAPISendMail: Cannot send file (" + reason + ")").c_str(), consoleInfo);
    }
    return sent.succeeded();
}

// Asks whether the application may close and does what has to precede it. An empty state needs no
// question. Otherwise the model's own close handling runs first and can refuse, then the user is
// asked about saving; Cancel or a save that does not succeed keeps the application open.
bool VantrixAPI::CanExit() {
    if (Palete::modelState() == Palete::modelEmpty)
        return true;
    if (ModelClose::runOnCloseModel(true))
        return false;
    switch (ResMessage::loadUtf8(ModelClose::saveQuestion)
                .showBoxUtf8(buttonsYesNoCancel, iconQuestion)) {
    case answerCancel:
        return false;
    case answerYes:
        if (!SaveModel(false))
            return false;
        break;
    // The answer no arrives here and goes on without saving.
    default:
        break;
    }
    // Runs after the last point at which the exit can still be refused, so the libraries are not
    // told of a close that then does not take place.
    ModelClose::runOnCloseModelInLibraries(true);
    return true;
}

void VantrixAPI::OnExit() {
    ModelClose::shutDownCore();
}

const char16_t* VantrixAPI::GetVersionString() {
    return versionString;
}

// Picks the filter text for a kind of file and leaves the rest to the other overload, passing no
// default extension. A type outside the range returns false and shows no dialog.
bool VantrixAPI::OpenFileSelectBox(bool open, bool previewOption, FileTypeSelection type,
                                   std::u16string& path, unsigned long* filterIndex,
                                   bool* preview) {
    struct FilterTexts {
        std::uint32_t open;
        std::uint32_t save;
    };
    // Indexed by FileTypeSelection, so the rows must stand in the order of its values, and the
    // range check below must cover just these rows. The first row has one text for opening, 8791,
    // and another for saving, 8717; the other rows use one number for both.
    static constexpr FilterTexts filters[] = {
        {8791, 8717}, {8794, 8794}, {8796, 8796}, {8702, 8702}, {8708, 8708}};
    if (type < textFiles || type > jtFiles)
        return false;
    const std::uint32_t number = open ? filters[type].open : filters[type].save;
    const std::u16string filter = ResMessage::load(number).formatWide();
    return OpenFileSelectBox(open, previewOption, filter.c_str(), nullptr, path, filterIndex,
                             preview);
}

// The path goes in as the proposal and comes out as the choice. If the user cancels, path,
// filterIndex and preview keep the values they had. The last two may be null when the caller has
// no use for them.
bool VantrixAPI::OpenFileSelectBox(bool open, bool previewOption, const char16_t* filter,
                                   const char16_t* defaultExtension, std::u16string& path,
                                   unsigned long* filterIndex, bool* preview) {
    FileTypeDialog dialog(open ? FileTypeDialog::Mode::open : FileTypeDialog::Mode::save,
                          BaseDLL::ConvertToUtf8(filter ? filter : u""),
                          defaultExtension ? BaseDLL::ConvertToUtf8(defaultExtension) : "",
                          previewOption);
    dialog.setProposal(std::filesystem::path(path));
    if (!dialog.doModal())
        return false;
    path = dialog.path().u16string();
    if (filterIndex)
        *filterIndex = static_cast<unsigned long>(dialog.filterIndex());
    if (preview)
        *preview = dialog.preview();
    return true;
}

// The library file carries its version, so that a service pack can tell which release it lies
// over without loading it.
KORVANT_VERSION_NOTE(ProductVersion::major, ProductVersion::minor, ProductVersion::patch,
                     ProductVersion::build)

void VantrixAPI::GetVersion(int& major, int& minor, int& patch, int& build) {
    major = ProductVersion::major;
    minor = ProductVersion::minor;
    patch = ProductVersion::patch;
    build = ProductVersion::build;
}

bool VantrixAPI::IsEventControllerRunning() {
    return EventCtl::active() != nullptr;
}

bool VantrixAPI::IsMUAnimationOn() {
    return IsMUAnimation();
}

// Together with IsFastForwardChecked this splits the running state by unit animation: while a
// controller is active exactly one of the two is true, and with no active controller both are
// false. A change to one condition needs the matching change to the other.
bool VantrixAPI::IsStartStopChecked() {
    return EventCtl::active() && Palete::unitAnimation();
}

bool VantrixAPI::IsFastForwardChecked() {
    return EventCtl::active() && !Palete::unitAnimation();
}

namespace {

// Finds the controller a request is meant for: the one responsible for the linked object, or the
// last activated one when the link is null, leads to no NwObj, or its object has no controller.
// The result can still be null, so the callers test it.
EventCtl* controllerOfRequest(const ObjLink* link) {
    const OLObject* object = link ? const_cast<ObjLink*>(link)->getOLObject() : nullptr;
    if (object && object->isKindOf(NwObj::Class()))
        if (EventCtl* controller = EventCtl::controllerOf(*static_cast<const NwObj*>(object)))
            return controller;
    return EventCtl::lastActivated();
}

// The event controller's commands by their ids, with the controller's code for each.
struct EventCtlCommand {
    unsigned id;
    int code;
};
constexpr EventCtlCommand eventCtlCommands[] = {
    {34217, EventCtl::userReset},
    {34218, EventCtl::userStartStop},
    {34219, EventCtl::userStartStopWithoutAnimation},
    {1728, EventCtl::userStep},
    {3342, EventCtl::userStepIntoMethods},
    {1729, EventCtl::userDebugger},
    {1733, EventCtl::userSpeed},
    {1746, EventCtl::userRealtime},
};
constexpr unsigned openEventCtlCommand = 34216;
// The last of the generic commands that the event controller answers.
constexpr unsigned lastEventCtlGeneric = 33208;
// The method editor's command of generic 33235, by whether its text has a selection.
constexpr unsigned methodEditorWithSelection = 34272;
constexpr unsigned methodEditorWithoutSelection = 34270;
// The 3D window's: help on the selected object, else help on 3D.
constexpr unsigned view3dWithSelection = 35240;
constexpr unsigned view3dWithoutSelection = 35242;

} // namespace

// Returns true only for commands that were carried out, so an id missing from the table and a
// request without a controller both give false. Opening the dialog is handled apart because it is
// no user command of the controller. As an example, 34218 is looked up and passed on as
// userStartStop.
bool VantrixAPI::OnObjectEventCtlCommand(ObjLink* link, unsigned command, bool) {
    EventCtl* controller = controllerOfRequest(link);
    if (!controller)
        return false;
    if (command == openEventCtlCommand) {
        // With Shift held the controller opens its event debugger instead.
        controller->openDialog();
        return true;
    }
    const auto found =
        std::find_if(std::begin(eventCtlCommands), std::end(eventCtlCommands),
                     [command](const EventCtlCommand& c) { return c.id == command; });
    if (found == std::end(eventCtlCommands))
        return false;
    controller->userCommand(found->code);
    return true;
}

void VantrixAPI::ToggleEventCtlRealTime(ObjLink* link) {
    if (EventCtl* controller = controllerOfRequest(link))
        controller->setRealtime(!controller->realtime());
}

bool VantrixAPI::BreakPointListAttribute(ObjLink* link, int command, int selectedRow) {
    EventCtl* controller = controllerOfRequest(link);
    return controller && controller->onBreakpointListCommand(command, selectedRow);
}

bool VantrixAPI::BreakPointAttribute(ObjLink* link, int operation, BreakpointFields& fields) {
    EventCtl* controller = controllerOfRequest(link);
    return controller && controller->onBreakpointEdit(operation, fields);
}

// Unlike the commands that use controllerOfRequest, this one does not fall back to another
// controller: the link must lead to the EventCtl itself, or the action is dropped.
// getExactSimTimeString keeps the same rule and returns an empty text.
void VantrixAPI::EventDebuggerAttribute(ObjLink* link, int action) {
    OLObject* object = link ? link->getOLObject() : nullptr;
    if (object && object->isKindOf(EventCtl::Class()))
        EventDebugger::onDebuggerEvent(*static_cast<EventCtl*>(object), action);
}

std::u16string VantrixAPI::getExactSimTimeString(ObjLink* link, bool asDate) {
    OLObject* object = link ? link->getOLObject() : nullptr;
    if (!object || !object->isKindOf(EventCtl::Class()))
        return {};
    const auto& controller = *static_cast<const EventCtl*>(object);
    if (asDate) {
        // The calendar date is the controller's start date moved on by the simulation time. The
        // buffer's size is passed along, so the longest text it can take follows the declaration
        // if that is changed.
        char16_t date[64];
        DateTime(controller.startDate() + controller.absoluteTime())
            .printWithWeekday(date, std::size(date));
        return ResMessage::loadWith1(exactDateMessage, MsgArg::fromWideString(date)).formatWide();
    }
    return ResMessage::loadWith1(
               exactTimeMessage,
               MsgArg::fromString(PhysTime(controller.absoluteTime()).printExactTime()))
        .formatWide();
}

// The result tells whether a controller was found and not whether it has breakpoints: true with no
// rows means a controller without breakpoints. The rows are cleared first, so false never comes
// with rows from an earlier call.
bool VantrixAPI::BreakPointListRows(ObjLink* link, std::vector<BreakpointRow>& rows) {
    rows.clear();
    const EventCtl* controller = controllerOfRequest(link);
    if (!controller)
        return false;
    if (const BreakpointList* list = controller->breakpoints())
        rows = list->rows();
    return true;
}

bool VantrixAPI::IsEventCtlRealTime(ObjLink* link) {
    const EventCtl* controller = controllerOfRequest(link);
    return controller && controller->realtime();
}

double VantrixAPI::GetEventCtlRealTimeScale(ObjLink* link) {
    const EventCtl* controller = controllerOfRequest(link);
    return controller ? controller->realtimeScale() : 0;
}

void VantrixAPI::SetEventCtlRealTimeScale(ObjLink* link, double scale) {
    if (EventCtl* controller = controllerOfRequest(link))
        controller->setRealtimeScale(scale);
}

// Without a controller the speed reads as full speed and not as 0, so a speed control has a usable
// position before a controller exists. The real-time scale, by contrast, reads as 0 in that case.
int VantrixAPI::GetEventCtlSimSpeed(const ObjLink* link) {
    const EventCtl* controller = controllerOfRequest(link);
    return controller ? controller->speedPosition() : IFrameWindowViewers::fullSpeed;
}

// Translates a generic ribbon command into the command that the current window understands,
// together with the widget that should receive it. The window's kind selects a column of
// RibbonCommandTable, and the generic number selects the row. Both outputs are reset first, so
// after false the command is 0 and the target null. Without a main window or a loaded model
// nothing is translated.
bool VantrixAPI::MapRibbonCommandIDs(unsigned generic, unsigned& command, QWidget*& target,
                                     bool selectionKnown) {
    command = 0;
    target = nullptr;
    if (!RibbonCommandTable::isGeneric(generic))
        return false;
    IFrameWindowViewers* frame = Vantrix()->mainFrame();
    QWidget* mainWindow = frame ? frame->mainWindow() : nullptr;
    if (!mainWindow || !Vantrix()->IsModelLoaded())
        return false;
    const QMdiArea* area = mainWindow->findChild<QMdiArea*>();
    // The current document window stays active for its commands while a debugger or a dialog
    // is in front of the main window.
    QWidget* active = area ? area->currentSubWindow() : nullptr;
    // 3D windows, frame windows and the method, table and icon editors have their columns;
    // other windows of their own answer as no document window does, with themselves as target.
    // A 3D window tells whether something is selected in it.
    RibbonCommandTable::Column column = RibbonCommandTable::noDocumentWindow;
    // The window kinds are tried in turn, with the 3D engine asked first. What selectionKnown does
    // depends on the kind: for a 3D view true settles the matter and false makes the engine look
    // for a selection; for a frame window it alone picks the column, since the frame is not asked
    // here; the other editors have one column each.
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    const bool view3d = engine && engine->Is3DView(active);
    if (view3d)
        column = selectionKnown || engine->hasSelection() ? RibbonCommandTable::view3dSelection
                                                          : RibbonCommandTable::view3dNoSelection;
    else if (dynamic_cast<const CNetworkFrame*>(active))
        column = selectionKnown ? RibbonCommandTable::networkSelection
                                : RibbonCommandTable::networkNoSelection;
    else if (dynamic_cast<const CMethodEditCtrlFrame*>(active))
        column = RibbonCommandTable::methodEditor;
    else if (dynamic_cast<const CListViewFrame*>(active))
        column = RibbonCommandTable::tableEditor;
    else if (dynamic_cast<const CIconEditorFrame*>(active))
        column = RibbonCommandTable::iconEditor;
    const std::uint32_t entry = RibbonCommandTable::entry(generic, column);
    if (entry == RibbonCommandTable::codeDecides && view3d) {
        command = column == RibbonCommandTable::view3dSelection ? view3dWithSelection
                                                                : view3dWithoutSelection;
        target = active;
        return true;
    }
    // Some entries leave the choice to the code. Apart from the 3D views handled above, only a
    // method editor can settle it, so another window makes the mapping fail. A selection counts
    // only when selectionKnown is set and the text really has one; an editor without its text
    // control counts as having none.
    if (entry == RibbonCommandTable::codeDecides) {
        const auto* editor = dynamic_cast<const CMethodEditCtrlFrame*>(active);
        if (!editor)
            return false;
        const CMethodEditCtrl* text = editor->editCtrl();
        const bool selected = selectionKnown && text && text->textCursor().hasSelection();
        command = selected ? methodEditorWithSelection : methodEditorWithoutSelection;
        target = active;
        return true;
    }
    // The entry carries a flag beside the command number, so the flag is masked out before the
    // number is used. What remains as 0 means that this kind of window does not offer the command.
    // The target then depends on the generic number: up to 33208 it is the main window, from 33209
    // on the active window if there is one.
    command = entry & ~RibbonCommandTable::keepGenericToolTip;
    if (command == 0)
        return false;
    // The event controller's commands go to the main window whatever window is active.
    target = active && generic > lastEventCtlGeneric ? active : mainWindow;
    return true;
}

// An id that is not generic is its own text number. For a generic one the command is mapped for
// the current window without a known selection, and a mapping that fails leaves textId as the
// caller had it.
bool VantrixAPI::MapRibbonToolTipIDs(unsigned id, unsigned& textId, bool& ownToolTip) {
    ownToolTip = false;
    if (!RibbonCommandTable::isGeneric(id)) {
        textId = id;
        return true;
    }
    unsigned command = 0;
    QWidget* target = nullptr;
    if (!MapRibbonCommandIDs(id, command, target, false))
        return false;
    // The flag is read from the column for no document window, whatever window is active, so the
    // choice between the generic text and the command's text does not change as the user moves
    // between windows.
    const std::uint32_t entry = RibbonCommandTable::entry(id, RibbonCommandTable::noDocumentWindow);
    ownToolTip = (entry & RibbonCommandTable::keepGenericToolTip) != 0;
    textId = ownToolTip ? id : command;
    return true;
}

bool VantrixAPI::InExecution() {
    return SimulationPump::methodsExecuting();
}

bool VantrixAPI::IsProtectedExecution() {
    return Interpreter::inProtectedExecution();
}

void VantrixAPI::ToggleStopOnBreakpnt() {
    toggle(DebuggerSwitches::commandIgnoreBreakpoints);
}

void VantrixAPI::ToggleStopOnError() {
    toggle(DebuggerSwitches::commandStopOnError);
}

void VantrixAPI::ToggleStopOnFormulaError() {
    toggle(DebuggerSwitches::commandStopOnFormulaError);
}

void VantrixAPI::ToggleStopOnControl() {
    toggle(DebuggerSwitches::commandStopOnControl);
}

void VantrixAPI::ToggleStopOnFormula() {
    toggle(DebuggerSwitches::commandStopOnFormula);
}

void VantrixAPI::ToggleStopOnErrorHandler() {
    toggle(DebuggerSwitches::commandStopOnErrorHandler);
}

void VantrixAPI::ToggleStopOnWakeup() {
    toggle(DebuggerSwitches::commandStopOnWakeup);
}

// The interpreter stores the opposite of the question: its switch says that breakpoints are
// ignored. The negation belongs here, and ToggleStopOnBreakpnt flips that same switch, so the two
// stay in step. The other switches are stored in the sense in which they are asked.
bool VantrixAPI::IsStopOnBreakpnt() {
    return !switches().ignoreBreakpoints;
}

bool VantrixAPI::IsStopOnError() {
    return switches().stopOnError;
}

bool VantrixAPI::IsStopOnFormulaError() {
    return switches().stopOnFormulaError;
}

bool VantrixAPI::IsStopOnControl() {
    return switches().stopOnControl;
}

bool VantrixAPI::IsStopOnFormula() {
    return switches().stopOnFormula;
}

bool VantrixAPI::IsStopOnErrorHandler() {
    return switches().stopOnErrorHandler;
}

bool VantrixAPI::IsStopOnWakeup() {
    return switches().stopOnWakeup;
}

// Counts sleeping methods as well as suspended ones, so it can be true although DiscardSuspended
// has nothing to discard.
bool VantrixAPI::HasSuspended() {
    return Interpreter::suspendedCount() + Interpreter::sleepingCount() > 0;
}

// Only suspended methods can be discarded, and only after the user agrees. With 0 suspended and 3
// sleeping methods the user gets an information box instead of the question; with none of either,
// nothing happens.
void VantrixAPI::DiscardSuspended() {
    if (Interpreter::suspendedCount() > 0) {
        if (ResMessage::loadUtf8(discardSuspendedQuestion).askYesNoUtf8())
            Interpreter::discardSuspended(nullptr);
    } else if (Interpreter::sleepingCount() > 0) {
        ResMessage::loadUtf8(onlyWaitingMethodsMessage).showBoxUtf8(buttonsOk, iconInformation);
    }
}

void VantrixAPI::RemoveAllBreakpoints(bool) {
    if (!ResMessage::loadUtf8(removeAllBreakpointsQuestion).askYesNoUtf8())
        return;
    // Runs over the method cores of the whole model and not just over those whose editors are
    // open, which is why the question is asked first.
    MethodCore::forEachModelMethodCore([](MethodCore& core) { core.clearAllBreakpoints(); });
}

bool VantrixAPI::IsDebuggerOpen() {
    return Debugger::isDebuggerOpen();
}

void VantrixAPI::OpenDebugger() {
    Interpreter::executeDebuggerCommand(Debugger::commandSwitchToDebugger);
}

void VantrixAPI::ShowErrorMeth() {
    IncorrectMethods::show(true);
}

namespace {

// True while invokeMarked runs an object's dialog action, and read from outside through
// isInvokingAttribute. It is a plain variable without a lock, so it is meant for one thread.
bool invokingAttribute = false;

// The dialog's model object behind the link, or null.
TolvaneObject* dialogObject(ObjLink* link) {
    OLObject* object = link ? link->getOLObject() : nullptr;
    return object && object->isKindOf(TolvaneObject::Class()) ? static_cast<TolvaneObject*>(object)
                                                              : nullptr;
}

// Tells dialog-driven changes from others while the object handles the action.
void invokeMarked(TolvaneObject& object, int code) {
    // The former value is kept and put back, not simply cleared, because an action can bring about
    // another one. The inner call finds true and leaves true, so the outer action stays marked
    // until it has finished; the outermost call found false and restores it.
    bool outer = std::exchange(invokingAttribute, true);
    ObjectDialogs::invoke(object, code);
    invokingAttribute = outer;
}

// The control list an object's controls dialog edits: a list's, or its owner's for the list
// the owner carries.
const IntActList* controlListOf(TolvaneObject& owner) {
    if (owner.isKindOf(NwObj::Class()))
        return static_cast<NwObj&>(owner).controls();
    if (owner.isKindOf(List::Class()))
        return static_cast<List&>(owner).getControls();
    return nullptr;
}

} // namespace

void VantrixAPI::InvokeAttribute(ObjLink* link, int code) {
    if (TolvaneObject* object = dialogObject(link))
        invokeMarked(*object, code);
}

// Joins title and path in the order asked for and fits the result to the window. Null for either
// text counts as an empty one.
void VantrixAPI::SetWindowTitle(QWidget* window, const char16_t* title, const char* path,
                                bool pathFirst) {
    if (!window)
        return;
    const QString where = QString::fromUtf8(path ? path : "");
    QString caption =
        WindowCaption::join(title ? QString::fromUtf16(title) : QString(), where, pathFirst);
    // The caption is shortened only when it contains a path and a main frame exists to tell the
    // room available for this window. The measuring has to use the caption's font; with another
    // font the text would be cut too early or too late.
    if (IFrameWindowViewers* shell = mainFrame(); shell && !where.isEmpty())
        WindowCaption::shorten(
            caption,
            shell->GetCaptionTextWidth(reinterpret_cast<IFrameWindowViewers::Window*>(window)),
            QFontMetrics(WindowCaption::captionFont()));
    // An unchanged caption is not set again, so repeated calls, for example from an update
    // handler, do not make the window system redraw the title.
    if (window->windowTitle() != caption)
        window->setWindowTitle(caption);
}

void VantrixAPI::InvokeAttribute(IntActList* controls, CInteractionDialog* dialog, int code) {
    // An object deleted while its dialog ran, or one that lost the list meanwhile, leaves
    // nothing to fill or to write back to.
    TolvaneObject* owner = dialog ? GetTolvaneObject(dialog->getObjLink()) : nullptr;
    // The list pointer came with the dialog and may be out of date, so it is compared with the
    // list the owner has now and is not followed until the two agree.
    if (!controls || !owner || controlListOf(*owner) != controls)
        return;
    InteractionDialogFields fields(*dialog);
    if (code == CInteractionDialog::actionFill)
        controls->fillDialog(fields);
    else if (code == CInteractionDialog::actionApply)
        controls->applyDialog(fields);
}

// The flag read is seen from the object's side: true reads the object and fills the box, false
// takes the box and changes the object.
void VantrixAPI::ReadWriteCreateIn3D(ObjLink* link, CheckChCtrl& box, bool read) {
    NwObj* object = GetNwObj(link);
    if (!object)
        return;
    if (read) {
        box.WriteChBox(object->hasFlag(NwObj::flagShownIn3D), object->hasFlag(NwObj::flagOwn3D));
        return;
    }
    bool shown = false;
    bool own = false;
    box.ReadChBox(shown, own);
    // An object without origin has nothing to inherit from.
    const NwObj* origin = object->origin();
    // Either the user chose an own value or there is no origin to take one from. Because own is
    // true without an origin, the next line reaches for the origin only when it exists. If the box
    // says not shown and not own while the origin is shown, the object becomes shown.
    own = own || !origin;
    object->setFlag(NwObj::flagShownIn3D, own ? shown : origin->hasFlag(NwObj::flagShownIn3D));
    object->setFlag(NwObj::flagOwn3D, own);
    // Comes after both flags are set, as the objects derived from this one are to take over the
    // finished state and not a half-changed one.
    object->propagateToDerivatives();
}

bool VantrixAPI::IsCustomAttrDeletable(ObjLink* link, int index) {
    TolvaneObject* object = dialogObject(link);
    return object && object->isKindOf(NwIcon::Class()) &&
           static_cast<NwIcon*>(object)->isAttributeDeletable(index);
}

// The index is checked against the count before the profile is read, since the dialog's row may be
// out of date or none, given as a negative number. A profile can be deleted only where it is
// defined; one that comes from elsewhere is not deletable here.
bool VantrixAPI::IsFailureProfileDeletable(ObjLink* link, int index) {
    const FailureManager* failures = FailureDialogCommands::failuresOf(dialogObject(link));
    if (!failures || index < 0 || index >= failures->count())
        return false;
    return failures->at(index).isDefinedHere();
}

void VantrixAPI::FailureAttribute(CFailureDialog* dialog, int code) {
    if (dialog)
        FailureDialogCommands::onCommand(*dialog, code);
}

bool VantrixAPI::RepresentationAttribute(CRepresentationDialog* dialog, int code) {
    auto* frame = dialog ? dynamic_cast<Network*>(GetNwObj(dialog->getObjLink())) : nullptr;
    return frame && frame->representationDialogEvent(*dialog, code);
}

void VantrixAPI::DashboardAttribute(CDashboardDialog* dialog, int code) {
    NwObj* object = dialog ? GetNwObj(dialog->getObj()) : nullptr;
    if (object && object->isKindOf(NwIcon::Class()))
        DisplayPanelDialog::onAction(*dialog, static_cast<NwIcon&>(*object), code);
    else if (dialog && code == DashboardDialogView::actionClosed)
        // The icon went while its dialog was open: the working table goes all the same.
        DisplayPanelDialog::discardTable(*dialog);
}

void VantrixAPI::SetVectorGraphicAttributes(CNwGraphicDisplay& dialog) {
    GraphicEditor::instance().applySelectionAttributes(GraphicDialogsUI::valuesOf(dialog));
}

// Turns the kind of the exit strategy into the number of the extra data a dialog has to show:
// kinds 3 to 6 give 1, kind 23 gives 2, kind 7 gives 3 and the rest 0. Kind 5 thus gives 1 and
// kind 8 gives 0. An object without carrier or strategy also gives 0.
int VantrixAPI::GetTypeOfAdditionalDataOfExitStrategy(ObjLink* link) {
    auto* node = dynamic_cast<Node*>(dialogObject(link));
    auto* carrier = node ? dynamic_cast<MatCarrier*>(node->getCarrier()) : nullptr;
    const MatCarrierSelection* strategy = carrier ? carrier->exitStrategy() : nullptr;
    if (!strategy)
        return 0;
    const int kind = strategy->kind();
    if (kind >= 3 && kind <= 6)
        return 1;
    if (kind == 23)
        return 2;
    return kind == 7 ? 3 : 0;
}

bool VantrixAPI::isInvokingAttribute() {
    return invokingAttribute;
}

// Applies the dialog's values and then fills the dialog again from the object, so that the fields
// show what the object really took over, which can differ from what was typed.
void VantrixAPI::OnApply(ObjLink* link) {
    TolvaneObject* object = dialogObject(link);
    if (!object)
        return;
    invokeMarked(*object, CVantrixDialog::actionApply);
    invokeMarked(*object, CVantrixDialog::actionFill);
}

void VantrixAPI::OnActivate(CVantrixDialog* dialog) {
    if (dialog && dialog->windowOpacity() < 1.0)
        dialog->setWindowOpacity(1.0);
}

// Answers typing in the name field while a frame's structure is locked: the old name goes back
// into the field and the user is told why. Without a lock the method does nothing and the typed
// text stays.
void VantrixAPI::OnEditName(CVantrixDialog* dialog) {
    NwObj* object = dialog ? GetNwObj(dialog->getObjLink()) : nullptr;
    EditChCtrl* field = dialog ? dialog->nameField() : nullptr;
    if (!object || !field || !FrameStructureLock::lockingFrame(*object))
        return;
    std::string typed;
    field->ReadBoxString(typed);
    const char* name = object->getName();
    // Text equal to the name needs no message. If writing the old name back below should run this
    // handler once more, it ends here and the lock is not reported twice. A null name compares as
    // an empty one.
    if (typed == (name ? name : ""))
        return;
    field->WriteBoxString(name);
    FrameStructureLock::reportLocked();
}

void VantrixAPI::OnListCommand(ObjLink* link, int code) {
    if (ListEditor* editor = ListEditor::fromLink(link)) {
        // The guard lives until the end of the block, so it is in force for as long as the editor
        // works on the command. It has to be declared before the call; the painting, scrolling,
        // input and drop methods further down do the same.
        const ListEditor::Busy busy;
        editor->onCommand(code);
    }
}

// An editor that gives no state for the command leaves the probe untouched. The check mark is set
// only when the state says something about it, because a command that can be disabled is not
// necessarily one that can be checked.
void VantrixAPI::OnListUpdateMenu(ObjLink* link, int code, CTestCmdUI* probe) {
    const ListEditor* editor = ListEditor::fromLink(link);
    const std::optional<ListEditor::CommandState> state =
        editor && probe ? editor->onUpdateCommand(code) : std::nullopt;
    if (!state)
        return;
    probe->Enable(state->enabled);
    if (state->checked)
        probe->SetCheck(*state->checked);
}

void VantrixAPI::ShowStatisticsreport(ObjLink* link) {
    NwObj* object = GetNwObj(link);
    // The one object is presented as a span of length 1, so both overloads end in the same report
    // function. A link that leads to no object gives an empty span, and the report is still
    // called.
    std::span<NwObj* const> objects =
        object ? std::span<NwObj* const>(&object, 1) : std::span<NwObj* const>();
    StatisticsReport::showStatisticsReportFor(objects);
}

void VantrixAPI::ShowStatisticsreport(const std::vector<NwObj*>& objects) {
    StatisticsReport::showStatisticsReportFor(objects);
}

// True means that an open control has taken over the request, and the caller should then not open
// anything itself. showIn3DWindow uses the answer in that way.
bool VantrixAPI::Start3DOpenIAControl(NwObj* object) {
    IntActList* controls = object ? object->controls() : nullptr;
    return controls && controls->callOpenControl(object->getLocation(), object, true);
}

// Returns a copy of the palette in a static array. The pointer stays valid, but its contents are
// refreshed by each later call, and the caller must neither free it nor write changes back through
// it.
const std::uint32_t* VantrixAPI::IconEditorGetColorPalette(int& count) {
    static std::array<std::uint32_t, IconEditorPalette::size> copy;
    for (int entry = 0; entry < IconEditorPalette::size; ++entry)
        copy[static_cast<std::size_t>(entry)] = IconEditorPalette::global().color(entry);
    count = IconEditorPalette::size;
    return copy.data();
}

bool VantrixAPI::OnIconEditorCommand(int command, bool shift) {
    return ImgEditor::global().command(command, shift);
}

void VantrixAPI::OnDrawIconEditorGrid(DeviceContext& dc, int left, int top, int right, int bottom) {
    ImgEditor::global().paint(dc, left, top, right, bottom);
}

// Canvas 0 is the drawing area, whose mouse messages become editing steps here. Messages for other
// canvases go on unchanged. Left and right button share their cases, and the comparison passed as
// the last argument tells the editor which of them it was.
void VantrixAPI::InvokeIconEditorCanvas(int canvas, int message, int x, int y) {
    ImgEditor& editor = ImgEditor::global();
    if (canvas != 0) {
        editor.surfaceMessage(canvas, message, x, y);
        return;
    }
    switch (message) {
    case ImgEditor::mouseMove:
        editor.moveTo(x, y);
        editor.showInfo(x, y);
        break;
    case ImgEditor::leftDown:
    case ImgEditor::rightDown:
        editor.press(x, y, message == ImgEditor::leftDown);
        break;
    case ImgEditor::leftUp:
    case ImgEditor::rightUp:
        editor.release(x, y, message == ImgEditor::leftUp);
        break;
    case ImgEditor::mouseHover:
        editor.hover(x, y);
        break;
    case ImgEditor::mouseLeave:
        editor.leave();
        break;
    default:
        break;
    }
}

void VantrixAPI::OnDrawIconEditorCanvas(int canvas, DeviceContext& dc) {
    ImgEditor::global().paintSurface(canvas, dc);
}

bool VantrixAPI::IsIconEditorReplaceColorActive() {
    return ImgEditor::global().isReplaceColorActive();
}

void VantrixAPI::IconEditorToolChosen(int tool) {
    ImgEditor::global().setTool(tool);
}

void VantrixAPI::IconEditorNameTyped(const char* name) {
    ImgEditor::global().setTypedName(name ? name : "");
}

void VantrixAPI::OnIconEditorCancel() {
    ImgEditor::global().close(true);
}

// Tells whether an object may be opened in view of a locked folder. Null and an object outside a
// locked folder are allowed. Under a lock only an interactive call can succeed: it asks for the
// password and goes on when the answer is 0. A call that is not interactive is refused without a
// prompt.
bool VantrixAPI::OpenObjectAllowed(NwObj* object, bool interactive) {
    if (!object)
        return true;
    NwObjFolder* locked = NwObjFolder::lockingFolder(object);
    return !locked || (interactive && locked->askUnlockPassword() == 0);
}

// A link that leads to no folder returns true, as there is nothing whose lock could fail to
// change. A false result therefore comes only from a folder that refused.
bool VantrixAPI::LockLibrary(ObjLink* link, bool lock, const char* password) {
    NwObj* object = GetNwObj(link);
    if (!object || !object->isKindOf(NwObjFolder::Class()))
        return true;
    return static_cast<NwObjFolder*>(object)->lockLibrary(lock, password);
}

void VantrixAPI::SendLibraryManagerMessage(LibMgrMessage message) {
    switch (message) {
    case libMgrApply:
        LibraryManager::applyLibraryManager(false);
        return;
    case libMgrApplyToNewModels:
        LibraryManager::applyLibraryManager(true);
        return;
    case libMgrUpdateAll:
        LibraryManager::selectNewestVersions();
        return;
    case libMgrToggleNewModelDialog:
        Preferences::toggleNewModelDialog();
        return;
    // Covers opening the library manager in its two forms. libMgrOpen shows the model itself, and
    // each value without a case above shows the model's libraries, so a new message needs its own
    // case. Without a loaded model an error is shown instead.
    default:
        if (IsModelLoaded())
            LibraryManager::openLibraryManager(message == libMgrOpen
                                                   ? LibraryManager::forModel
                                                   : LibraryManager::forModelLibraries);
        else
            ResMessage::loadUtf8(Palete::noModelMessage).showErrorUtf8();
    }
}

NwObj* VantrixAPI::GetOrigin(ObjLink* link) {
    NwObj* object = GetNwObj(link);
    return object ? object->origin() : nullptr;
}

bool VantrixAPI::IsClass(ObjLink* link) {
    NwObj* object = GetNwObj(link);
    return object && object->isClass();
}

namespace {

NwIcon* iconObject(NwObj* object) {
    return object && object->isKindOf(NwIcon::Class()) ? static_cast<NwIcon*>(object) : nullptr;
}

// The longest field text taken as a name.
constexpr std::size_t longestControlText = 255;
// The object's dialog shows its user-defined attributes again.
constexpr int userAttributesChanged = 16;
// The control that watches an attribute's changes.
constexpr std::int32_t observerControlKind = 14;

// The attribute an observer's name watches: "On", the name and "Changed", or "Bei", the name
// and "Geändert"; empty for any other name.
std::string observedAttributeName(const std::string& method) {
    constexpr std::string_view forms[][2] = {{"On", "Changed"}, {"Bei", "Ge\xC3\xA4ndert"}};
    // A cheap first check: the shorter form, On and Changed, has 9 bytes, so a name with something
    // between them has at least 10. The German form has 12, since its umlaut takes two bytes in
    // UTF-8. OnSpeedChanged has 14 bytes and gives the 5 from position 2, Speed; OnChanged gives
    // an empty text.
    if (method.size() < 10)
        return {};
    for (const auto& form : forms)
        if (method.size() > form[0].size() + form[1].size() && method.starts_with(form[0]) &&
            method.ends_with(form[1]))
            return method.substr(form[0].size(), method.size() - form[0].size() - form[1].size());
    return {};
}

} // namespace

bool VantrixAPI::IsNwIcon(ObjLink* link) {
    return VantrixAPI3D::isIcon(GetNwObj(link));
}

void VantrixAPI::OnInitValueDialog(CValue* page) {
    if (page)
        FreeAttrDialogPages::initValuePage(*page);
}

void VantrixAPI::OnFreeAttrDialogChanged(CValue* page) {
    if (page)
        FreeAttrDialogPages::onTypeSelected(*page);
}

void VantrixAPI::OnSorterDialogChanged(ObjLink* link) {
    if (auto* sorter = dynamic_cast<Sorter*>(GetNwObj(link)))
        SorterDialog::onPropertyGroupChanged(*sorter);
}

void VantrixAPI::EditCustomAttribute(ObjLink* link, CCustomAttr* page, bool modify) {
    NwIcon* object = iconObject(GetNwObj(link));
    if (object && page)
        UserAttributesPage::edit(*object, *page, modify);
}

void VantrixAPI::OnShowStatsTable(CCustAttrStats* page, NwObj* object) {
    if (object && page)
        FreeAttrDialogPages::showStatisticsTable(*page, *object);
}

void VantrixAPI::OnShowStatsDuration(CCustAttrStats* page, NwObj* object) {
    if (object && page)
        FreeAttrDialogPages::showStatisticsCharts(*page, *object, true);
}

void VantrixAPI::OnShowStatsFrequency(CCustAttrStats* page, NwObj* object) {
    if (object && page)
        FreeAttrDialogPages::showStatisticsCharts(*page, *object, false);
}

QDialog* VantrixAPI::openCurveSegments(CPolyCurveAttr* page, NwObj* object, bool editable) {
    return page && object ? PolyCurvePage::openSegments(*page, *object, editable) : nullptr;
}

// Creates a control method from the text of a dialog field. The typed name, or the field's default
// one, becomes a user-defined method of the object, the field then shows the path to it, and its
// editor opens with a template that suits the control. Nothing further happens if no method was
// created, which an empty name reports.
void VantrixAPI::CreateControlAsFreeAttr(ObjLink* link, CObjectEdit* field) {
    NwIcon* object = iconObject(GetNwObj(link));
    if (!object || !field)
        return;
    std::string typed = field->text().toStdString();
    BaseDLL::CutUtf8(typed, longestControlText);
    std::string name =
        ControlMethodCreation::create(*object, typed, field->getControlDefaultName());
    if (name.empty())
        return;
    field->setText(QString::fromStdString("self." + name));
    // Refreshes the list of user-defined attributes only if the object's dialog is open; without
    // it there is nothing to update.
    if (ObjectDialogs::dialogOf(*object))
        InvokeAttribute(link, userAttributesChanged);
    ZYQ_TableString interned(name.c_str());
    // The attribute is looked up again by its interned name, since create returned just that name.
    // Searching from the end finds the newest match. The interned string is a named variable so
    // that its entry stays valid during the search.
    const std::int32_t index = object->userAttributes().lastIndexOf(interned.getEntry());
    MethodCore* core = index >= 0 ? object->userAttributes().at(index).method() : nullptr;
    if (!core)
        return;
    const std::int32_t kind = field->getMethodType();
    // Only an observer's template mentions a watched attribute, so for the other kinds of control
    // the name is left empty and not analysed.
    const std::string watched = kind == observerControlKind ? observedAttributeName(name) : "";
    ControlTemplates::fillControlTemplate(*core, kind, watched.c_str());
    core->openEditor();
}

// Knows just the four commands below; for another number the answer is false. A link that leads to
// no object also gives false. What has to be true for each command is found in the object and not
// in an open dialog.
bool VantrixAPI::IsCommandUIEnabled(ObjLink* link, int command) {
    // "Show Assigned Objects" of a calendar while it controls objects; routes, blocking lists and
    // services offer their commands with their dialogs.
    constexpr int showShiftObjectsCommand = 3545;
    if (command == showShiftObjectsCommand) {
        const auto* shift = dynamic_cast<const NwShift*>(GetNwObj(link));
        return shift && !shift->controlledObjects().empty();
    }
    // The imported services, exporters and unavailable services of a station's importers.
    constexpr int importedServicesCommand = 3413;
    if (command == importedServicesCommand) {
        const NwObj* object = GetNwObj(link);
        const auto* node = dynamic_cast<const Node*>(object);
        return dynamic_cast<const NwBroker*>(object) || (node && node->importers());
    }
    // An interface shows its external connections once an outer connector meets it, and its
    // forward blocking list while its exit strategy blocks; every other object offers both.
    constexpr int externalConnectionsCommand = 3384;
    constexpr int forwardBlockingListCommand = 3398;
    if (command == externalConnectionsCommand || command == forwardBlockingListCommand) {
        NwObj* object = GetNwObj(link);
        if (!object)
            return false;
        auto* gate = dynamic_cast<Interface*>(object);
        if (!gate)
            return true;
        return command == externalConnectionsCommand ? gate->outerConnectionCount() > 0
                                                     : gate->exitStrategy().blocking();
    }
    return false;
}

bool VantrixAPI::IsModelLanguageGerman() {
    return Palete::modelLanguageCode() == germanModelLanguage;
}

// Returns the choices in the order of their tables, so an entry's position can serve as its index.
// An unknown list id gives an empty list.
std::vector<std::u16string> VantrixAPI::PopUpMenu_entries(int listId) {
    std::vector<std::u16string> texts;
    const auto add = [&texts](std::string_view name) {
        texts.push_back(BaseDLL::toUnicodeString(std::string(name).c_str()));
    };
    if (listId == lineStyleChoices)
        std::ranges::for_each(ChartLineStyles::styleNames(), add);
    else if (listId == lineWeightChoices)
        std::ranges::for_each(ChartLineStyles::weightNames(), add);
    else if (listId == markerChoices)
        for (const ChartLineStyles::Marker& marker : ChartLineStyles::markers())
            add(marker.name);
    return texts;
}

// A null or empty path is not valid. With a type filter the object found must also be of a type
// the filter names; without one it is enough that the path leads to an object. The context is
// where a relative path starts and may be missing.
bool VantrixAPI::IsValidPath(ObjLink* context, const char* path, const char* filter) {
    if (!path || !*path)
        return false;
    NwObj* from = GetNwObj(context);
    if (filter && *filter)
        return NwObj::matchesTypeFilter(from, path, filter) != nullptr;
    PathVar named;
    named.assignText(path);
    return named.resolveObject(from) != nullptr;
}

bool VantrixAPI::IsValidPathAttr(ObjLink* context, const char* path, int, const char* filter,
                                 bool) {
    std::string typeFilter = filter ? filter : "";
    // Brings the type list into the form that the filter takes: "A B" becomes "A;B". A missing
    // filter becomes an empty text, which IsValidPath treats as no restriction.
    std::replace(typeFilter.begin(), typeFilter.end(), ' ', ';');
    return IsValidPath(context, path, typeFilter.c_str());
}

bool VantrixAPI::Is3dStarted() {
    return View3DBinding::bound() != nullptr;
}

void VantrixAPI::submitPolyCurveData(ObjLink* link) {
    NwObj* object = GetNwObj(link);
    if (object && object->isKindOf(NwPolyNode::Class()))
        static_cast<NwPolyNode*>(object)->notify3DEngine();
}

void VantrixAPI::InvokeAttribute(CompTreeEntry* entry, int code) {
    CompTreeView::invoke(entry, code);
}

void VantrixAPI::InvokeAttribute(Hierarchie* hierarchy, int code) {
    if (hierarchy)
        hierarchy->command(code);
}

void VantrixAPI::UpdateCompTreeView() {
    CompTreeView::rebuildItems();
}

NwObj* VantrixAPI::GetCompTreeObject(CompTreeEntry* entry, int& kind) {
    return CompTreeView::objectOf(entry, kind);
}

void VantrixAPI::OpenModel2Compare() {
    if (Palete::modelState() == Palete::modelLoaded)
        ComparisonModel::openModelToCompare({});
}

void VantrixAPI::FindOutdatedFeatures() {
    OutdatedFeaturesList::searchAndShow();
}

const char* VantrixAPI::GetKorscriptFunctionName(int language) {
    return nextBuiltinName(language);
}

// An integer is taken as it stands. Other kinds of number are accepted when they fit: the result
// is then converted to int, and otherwise set to 0 with false returned. A value that is no number
// at all returns false and leaves the caller's variable unchanged.
bool VantrixAPI::readValueFromTransientObject(const TransientObject& value, int& integer) {
    if (value.getKind() == TransientObject::kindInteger) {
        integer = value.getInteger();
        return true;
    }
    if (!TransientObject::isNumberKind(value.getKind()))
        return false;
    bool fits = TransientObject::fitsInteger(value.getNumber());
    integer = fits ? static_cast<int>(value.getNumber()) : 0;
    return fits;
}

const char* VantrixAPI::GetNewKeywords(const OutdatedFeature& feature, const char*& alternative) {
    return OutdatedFeatures::newKeywords(feature, alternative);
}

void VantrixAPI::removeMethodFromOutdatedFeature(const OutdatedFeature& feature, int index) {
    // The test has to come before the cast, because -1 as std::size_t would be a huge position
    // instead of none. The other methods for outdated features and observers that turn an index
    // into a size do the same.
    if (index >= 0)
        OutdatedFeatures::removeOccurrence(feature, static_cast<std::size_t>(index));
}

void VantrixAPI::removeUseFromOutdatedFeature(const OutdatedFeature& feature, int index, int use) {
    if (index >= 0 && use >= 0)
        OutdatedFeatures::removeUse(feature, static_cast<std::size_t>(index),
                                    static_cast<std::size_t>(use));
}

void VantrixAPI::deleteOutdatedFeaturesList() {
    OutdatedFeatures::clear();
}

void VantrixAPI::OpenOutdatedFeature(int index) {
    if (index >= 0)
        OutdatedFeatureReplace::open(static_cast<std::size_t>(index));
}

int VantrixAPI::FindReplaceOutdatedFeature(const char16_t* find, const char16_t* replacement,
                                           const OutdatedFeature& feature, int index, int use) {
    return OutdatedFeatureReplace::findReplace(find, replacement, feature, index, use);
}

void VantrixAPI::deleteOutdatedObserversList() {
    OutdatedObservers::clear();
}

void VantrixAPI::OpenOutdatedObserver(int observer) {
    if (observer >= 0)
        OutdatedObserversList::open(static_cast<std::size_t>(observer));
}

void VantrixAPI::ShowOutdatedObserverAt(int observer, int object) {
    if (observer >= 0 && object >= 0)
        OutdatedObserversList::showAt(static_cast<std::size_t>(observer),
                                      static_cast<std::size_t>(object));
}

void VantrixAPI::ShowSuspended() {
    Debugger::showWatchWindow(Debugger::watchClosedWithDebugger);
}

void VantrixAPI::DelDebugExpressions() {
    Debugger::deleteAllExpressionsAsked();
}

void VantrixAPI::OnShowExpressions() {
    Debugger::refreshPages();
}

void VantrixAPI::OnShowSuspendedPage() {
    SuspendedPageTimer::pageShown();
}

void VantrixAPI::Interpreter_Ictl(int command) {
    Interpreter::executeDebuggerCommand(command);
}

void VantrixAPI::GetDebuggerCommandState(int command, bool& enabled, bool& checked) {
    enabled = Debugger::commandState(command, checked);
}

void VantrixAPI::OnCancel() {
    Interpreter::executeDebuggerCommand(Debugger::commandClose);
}

void VantrixAPI::CloseWatchWindow() {
    Debugger::showWatchWindow(Debugger::watchOpen);
}

void VantrixAPI::EditWatchExpression(int row, const char16_t* text, bool global) {
    if (row < 0)
        return;
    // The method of the frame shown in the debugger goes with the expression. A frame that belongs
    // to something other than a method, or no frame, passes null.
    CallFrame* shown = Debugger::shownFrame();
    NwObj* method =
        shown && shown->kind() == CallFrame::kindMethod ? &shown->method().owner() : nullptr;
    const char* utf8 = BaseDLL::ConvertToUtf8(text ? text : u"");
    WatchExpressions::edit(static_cast<std::size_t>(row), utf8 ? utf8 : "", global, method);
    Debugger::refreshPages();
}

void VantrixAPI::EditWatchVariable(const char16_t* name, const char16_t* text) {
    // Each converted text is copied into a string at once, since two texts are converted one after
    // the other and the first must not depend on what the second conversion does with its memory.
    auto utf8 = [](const char16_t* wide) {
        const char* converted = BaseDLL::ConvertToUtf8(wide ? wide : u"");
        return std::string(converted ? converted : "");
    };
    std::string variable = utf8(name);
    std::string value = utf8(text);
    CallFrame* shown = Debugger::shownFrame();
    // An assignment that fails, or one made while no frame is shown, is answered with a beep only.
    // The pages are refreshed in both cases, so a rejected entry gives way to the value that the
    // variable really has.
    if (!shown || !WatchEvaluation::assign(*shown, variable, value))
        UiApplication::beep();
    Debugger::refreshPages();
}

void VantrixAPI::OnWatchListClick(WatchPageKind page, int row) {
    if (row >= 0)
        WatchListClicks::click(page, static_cast<std::size_t>(row));
}

void VantrixAPI::OnWatchObjectCommand(const char16_t* text, int command) {
    const char* utf8 = BaseDLL::ConvertToUtf8(text ? text : u"");
    WatchObjectCommands::execute(utf8 ? utf8 : "", command);
}

void VantrixAPI::activateProfiler(bool on) {
    Profiler::switchTo(on);
}

bool VantrixAPI::isProfilerActive() {
    return Profiler::isActiveOutOfLine();
}

void VantrixAPI::showProfile(bool withCallCycles) {
    CProfilerWin::show(withCallCycles);
}

void VantrixAPI::resetProfile() {
    Profiler::reset();
}

// Returns a token that belongs to this lock. It has to be kept and given to EnableAllWindows, or
// the windows stay locked. A missing main frame is passed on as null.
int VantrixAPI::DisableAllWindows() {
    return WindowLocks::lock(frame_ ? frame_->mainWindow() : nullptr);
}

void VantrixAPI::EnableAllWindows(int token, QWidget* closing) {
    WindowLocks::unlock(token, closing);
}

int VantrixAPI::DisplayNwMessage(int number, int buttons, int icon) {
    return showMessageId(static_cast<std::uint32_t>(number), buttons, icon);
}

// The argument is put into the numbered text before it is shown, and null counts as an empty
// argument. The result is the button the user chose.
int VantrixAPI::DisplayNwMessageWith(int number, const char16_t* argument, int buttons, int icon) {
    return ResMessage::loadWith1(static_cast<std::uint32_t>(number),
                                 MsgArg::fromWideString(argument ? argument : u""))
        .showBox(buttons, icon);
}

int VantrixAPI::DisplayNwMessage(const char16_t* text, int buttons, int icon) {
    return showMessage(text ? text : u"", buttons, icon);
}

const char16_t* VantrixAPI::CallErrorArgs(int number) {
    return loadResourceStringW(static_cast<std::uint32_t>(number));
}

std::u16string VantrixAPI::CallErrorArgs(int number, const char16_t* argument) {
    const char16_t* text = ResMessage::loadWith1(static_cast<std::uint32_t>(number),
                                                 MsgArg::fromWideString(argument ? argument : u""))
                               .formatWide();
    return text ? text : u"";
}

std::u16string VantrixAPI::GetHelpFilePath() {
    return CoreStartUp::helpPage().u16string();
}

void VantrixAPI::ShowHelp(int command, ObjLink* link) {
    const NwObj* object = GetNwObj(link);
    HtmlHelp::show(command, object ? object->getClass()->name : "");
}

void VantrixAPI::ShowHelp(int command, const char16_t* text) {
    HtmlHelp::show(command, BaseDLL::toUtf8String(text ? text : u""));
}

std::u16string VantrixAPI::GetApplicationDirectory() {
    std::u16string folder = CoreStartUp::coreFolder().u16string();
    // The folder is returned with a slash at its end, so callers can append a file name directly:
    // /opt/x becomes /opt/x/. An empty folder stays empty, because a lone slash would mean the
    // root of the file system.
    if (!folder.empty() && folder.back() != u'/')
        folder += u'/';
    return folder;
}

bool VantrixAPI::MayReachComputer() {
    return !Interpreter::isComputerAccessProhibited();
}

int VantrixAPI::GetUILanguageV() {
    return Preferences::GetUILanguage();
}

std::u16string VantrixAPI::GetTemplateDirectory() {
    return Preferences::templateDirectory();
}

int VantrixAPI::GetModelLanguage2() {
    return Palete::modelLanguageCode();
}

const char16_t* VantrixAPI::GetLanguageString(int index) {
    return Preferences::GetLanguageString(index);
}

// Numbers of 0 and below give an empty text and are not cast, since a negative one would turn into
// a large text number.
std::u16string VantrixAPI::CallLocalizer(int number) {
    return number > 0
               ? BaseDLL::toUnicodeString(ClassKeywords::text(static_cast<std::uint32_t>(number)))
               : std::u16string();
}

void VantrixAPI::GetConsoleFilter(bool& print, bool& info, bool& message, bool& debug) {
    const std::uint32_t filter = getConsoleFilter();
    print = (filter & consolePrint) != 0;
    info = (filter & consoleInfo) != 0;
    message = (filter & consoleMessage) != 0;
    debug = (filter & consoleDebug) != 0;
}

// Builds the whole filter from the four values and replaces the old one, so a bit that is not
// among these four is cleared. To change one kind of output, read the others with GetConsoleFilter
// first and pass them back.
void VantrixAPI::SetConsoleFilter(bool print, bool info, bool message, bool debug) {
    setConsoleFilter((print ? consolePrint : 0u) | (info ? consoleInfo : 0u) |
                     (message ? consoleMessage : 0u) | (debug ? consoleDebug : 0u));
}

void VantrixAPI::InformConsoleVisible(bool visible) {
    setConsoleVisible(visible);
}

void VantrixAPI::WriteToConsole(const char* text, bool debug) {
    consoleWriteLine(text, debug ? consoleDebug : consoleInfo);
}

void VantrixAPI::WriteToConsole(const char16_t* text, bool debug) {
    consoleWriteLineW(text, debug ? consoleDebug : consoleInfo);
}

void VantrixAPI::WriteToReadErrorLog(const char* text) {
    consoleWriteLine(text, consolePrint);
}

// Opens a list inside a dialog page. A list that already has an editor is refused, so two editors
// do not work on one list at the same time. False also covers a missing list, a missing group and
// an editor that could not be opened.
bool VantrixAPI::SetListResources(ObjLink* link, ListViewGroupe* group) {
    List* list = ListEditor::listOf(link);
    if (!list || !group || ListEditor::findForList(list))
        return false;
    return ListEditor::openInDialog(*list, new ListPageWindow(*group)) != nullptr;
}

void VantrixAPI::CloseListEditorPage(ObjLink* link) {
    ListEditor* editor = ListEditor::fromLink(link);
    if (!editor || !editor->inDialogView())
        return;
    // The text still being typed is written to its cell first, as discarding the editor would drop
    // it. Only editors shown in a dialog reach this point; one in a window of its own is left
    // alone.
    editor->commitEdit();
    ListEditor::discard(editor);
}

void VantrixAPI::SetCurrentBoxValue(ObjLink* link, const char16_t* text) {
    if (ListEditor* editor = ListEditor::fromLink(link))
        editor->setEditText(text);
}

void VantrixAPI::MoveBox(ObjLink* link, int key, bool shift, bool ctrl) {
    if (ListEditor* editor = ListEditor::fromLink(link))
        editor->moveBox(key, shift, ctrl);
}

void VantrixAPI::SelectListCell(ObjLink* link, int column, int row) {
    if (ListEditor* editor = ListEditor::fromLink(link))
        editor->moveTo(column, row);
}

void VantrixAPI::ListDraw(ObjLink* link, DeviceContext* context, int x, int y, int width,
                          int height) {
    if (ListEditor* editor = ListEditor::fromLink(link)) {
        const ListEditor::Busy busy;
        editor->paint(context, {x, y, width, height});
    }
}

void VantrixAPI::ListEvent(ObjLink* link, std::uint32_t message, std::uint64_t wParam,
                           std::int64_t lParam) {
    ListEditor* editor = ListEditor::fromLink(link);
    const WindowMessage input{message, wParam, lParam};
    // No editor and a message that is not list input both give a negative kind, so one test ends
    // the call for them before the guard is set.
    const int kind = editor ? ListInput::kindOf(input) : -1;
    if (kind < 0)
        return;
    const ListEditor::Busy busy;
    editor->handleEvent({kind, input});
}

void VantrixAPI::OnVScroll(ObjLink* link, int code, int position) {
    if (ListEditor* editor = ListEditor::fromLink(link)) {
        const ListEditor::Busy busy;
        editor->scrollVertically(code, position);
    }
}

void VantrixAPI::OnHScroll(ObjLink* link, int code, int position) {
    if (ListEditor* editor = ListEditor::fromLink(link)) {
        const ListEditor::Busy busy;
        editor->scrollHorizontally(code, position);
    }
}

namespace {

// The mark tells cells dragged from a list editor from plain text, which comes along as text in
// either case. OnDrop passes the answer on, so the editor can treat its own cells differently.
bool offersOwnCells(const QMimeData& data) {
    return data.hasFormat(QString::fromStdString(ClipboardProvider::markFormat()));
}

} // namespace

int VantrixAPI::OnDragEnter(ObjLink* link, const QMimeData* data) {
    // The two effects that OnDragOver returns, 1 for copy and 2 for move, combined as bits.
    // Entering the window only says what is possible; which of the two applies is decided from the
    // position and the Ctrl key while the pointer moves.
    constexpr int copyOrMove = 3;
    if (!ListEditor::fromLink(link) || !data)
        return 0;
    return offersOwnCells(*data) || data->hasText() ? copyOrMove : 0;
}

int VantrixAPI::OnDragOver(ObjLink* link, const QMimeData* data, int x, int y, bool ctrl) {
    const ListEditor* editor = ListEditor::fromLink(link);
    if (!editor || !data || (!offersOwnCells(*data) && !data->hasText()))
        return 0;
    switch (editor->onDragOver(x, y, ctrl)) {
    case DropEffect::copy:
        return 1;
    case DropEffect::move:
        return 2;
    default:
        return 0;
    }
}

// The text is passed in both cases, and the flag tells the editor whether it came from list cells.
// The result says whether the editor accepted the drop.
bool VantrixAPI::OnDrop(ObjLink* link, const QMimeData* data, int x, int y) {
    ListEditor* editor = ListEditor::fromLink(link);
    if (!editor || !data)
        return false;
    const ListEditor::Busy busy;
    return editor->onDrop(x, y, offersOwnCells(*data), data->text().toStdU16String());
}

void VantrixAPI::SetComment(ObjLink* link, const char* text) {
    if (ListEditor* editor = ListEditor::fromLink(link))
        editor->setComment(text);
}

void VantrixAPI::ResetBoxContents(ObjLink* link) {
    if (ListEditor* editor = ListEditor::fromLink(link))
        editor->resetBoxContents();
}

namespace {

// The list whose menu a table view shows, and the node that carries it (none for a list that
// no node carries).
struct MenuList {
    const List* list = nullptr;
    NwObj* node = nullptr;
};

// Looks for the list in three places in turn: an editor opened for the link, the linked object
// when it is a list, and the carrier of a linked node. In the last case the node is known at once;
// for the others it is worked out from the list's owner.
MenuList menuListOf(const ObjLink* link) {
    OLObject* object = link ? link->getOLObject() : nullptr;
    const List* list = nullptr;
    if (const ListEditor* editor = ListEditor::fromLink(link))
        list = editor->list();
    else if (object && object->isKindOf(List::Class()))
        list = static_cast<const List*>(object);
    else if (object && object->isKindOf(Node::Class())) {
        TolvaneObject* carrier = static_cast<Node*>(object)->getCarrier();
        if (carrier && carrier->isKindOf(List::Class()))
            return {static_cast<const List*>(carrier), static_cast<Node*>(object)};
    }
    if (!list)
        return {};
    NwObj* owner = list->owner();
    // Owning a list is not the same as carrying it. The owner is named as the node only if its
    // carrier is this very list; a list that the owner holds in some other way, for example in an
    // attribute, gets no node.
    const bool carried =
        owner && owner->isKindOf(Node::Class()) && static_cast<Node*>(owner)->getCarrier() == list;
    return {list, carried ? owner : nullptr};
}

} // namespace

void VantrixAPI::GetListContextMenuPos(ObjLink* link, int& x, int& y) {
    x = y = 0;
    if (const ListEditor* editor = ListEditor::fromLink(link))
        editor->contextMenuPosition(x, y);
}

// Adds the list's own entries below those the menu already has, with a separator in between only
// if there is something to add. Without a list or a menu nothing is changed.
void VantrixAPI::ListCreateContextMenu(ObjLink* link, unsigned firstCommand, QMenu* menu) {
    const MenuList shown = menuListOf(link);
    if (!shown.list || !menu)
        return;
    const std::vector<ListContextMenu::Shown> entries =
        ListContextMenu::shownEntries(*shown.list, shown.node);
    if (!entries.empty())
        menu->addSeparator();
    for (const ListContextMenu::Shown& entry : entries) {
        QAction* item =
            entry.text == u"-" ? menu->addSeparator() : menu->addAction(toQString(entry.text));
        // The command number goes with the item as its data, built from the entry's own index and
        // not from its place in the menu. With a first command of 100 the entry with index 2
        // carries 102.
        item->setData(firstCommand + unsigned(entry.index));
    }
}

bool VantrixAPI::ListHandleContextMenu(ObjLink* link, int item) {
    // The item is counted from 1 and the entries from 0, so item 1 runs entry 0. Testing for at
    // least 1 before subtracting keeps 0 from wrapping round to a huge index.
    const MenuList chosen = menuListOf(link);
    return chosen.list && item >= 1 &&
           ListContextMenu::run(*chosen.list, chosen.node, std::size_t(item - 1));
}

namespace {

List* listOf(VantrixAPI& facade, ObjLink* link) {
    OLObject* object = facade.GetOLObject(link);
    return object && object->isKindOf(List::Class()) ? static_cast<List*>(object) : nullptr;
}

// A list with a format has a type for each column; without one, a single type holds for the whole
// list.
std::uint8_t columnDataType(const List& list, std::int32_t column) {
    ListFormat* format = list.format();
    return format ? format->getColumnDataType(column) : list.dataType();
}

} // namespace

// The facade's constant and the list's type code name the same type in two headers. If one of them
// changes alone, the build stops here instead of ListDblClick and its callers disagreeing about
// which columns hold objects.
static_assert(VantrixAPI::objectColumnType == ldtObject);

// A column of the grid need not be the list column of the same number, so it is translated through
// ListGridCell, with row 0 standing for the column. 0 is returned when there is no list or no such
// cell.
std::uint8_t VantrixAPI::GetColumnDataType(ObjLink* link, int column) {
    const List* list = listOf(*this, link);
    const std::optional<ListGridCell> cell =
        list ? ListGridCell::of(*list, column, 0) : std::nullopt;
    return cell ? columnDataType(*list, cell->column) : 0;
}

void VantrixAPI::ListDblClick(ObjLink* link) {
    if (ListEditor* editor = ListEditor::fromLink(link)) {
        const ListEditor::Busy busy;
        editor->openDialogOutsideHiddenColumns();
    }
}

// Opens the dialog of the object that a double-clicked cell names. False means that the click was
// not used, because the column holds no objects, the cell names none or its dialog did not open,
// so the caller can go on with its usual handling.
bool VantrixAPI::ListDblClick(ObjLink* link, int column, int row, int, int) {
    const List* list = listOf(*this, link);
    const std::optional<ListGridCell> cell =
        list ? ListGridCell::of(*list, column, row) : std::nullopt;
    if (!cell || columnDataType(*list, cell->column) != ldtObject)
        return false;
    TransientObject value;
    list->getCell(cell->column, cell->row, value);
    NwObj* object = list->objectNamedBy(value);
    return object && object->openDialog(true);
}

// Closes what belongs to the link, trying a list editor first, then a method's editor, then a
// frame's dialog. The method editor is found through the method if the link leads to one,
// otherwise through the link itself. A method whose editor is not open ends the search, so the
// call does not go on to frames.
void VantrixAPI::OnCancel(ObjLink* link) {
    auto* method = dynamic_cast<Method*>(GetNwObj(link));
    MethodEdit* methodEditor = method ? method->core().findEditor() : MethodEdit::fromLink(link);
    if (ListEditor* editor = ListEditor::fromLink(link)) {
        editor->close();
    } else if (methodEditor || method) {
        // The editor asks whether to apply unapplied changes; Cancel keeps it open.
        if (methodEditor && methodEditor->core() && !methodEditor->queryApplyChanges())
            methodEditor->core()->closeEditor(false);
    } else if (Network* frame = dynamic_cast<Network*>(GetNwObj(link)))
        frame->closeDialog();
}

namespace {

Network* frameOf(VantrixAPI& facade, ObjLink* link) {
    return dynamic_cast<Network*>(facade.GetNwObj(link));
}

// The nearest frame at or above the object; null when a folder comes first.
Network* enclosingFrame(NwObj* object) {
    for (NwObj* at = object; at; at = at->location()) {
        if (auto* frame = dynamic_cast<Network*>(at))
            return frame;
        if (at->isFrameOrFolder())
            return nullptr;
    }
    return nullptr;
}

} // namespace

void VantrixAPI::OnOpenNetwork(ObjLink* link, CNetworkFrame* frame, QWidget*) {
    if (Network* network = frameOf(*this, link); network && frame)
        FrameWindowsUI::windowCreated(*network, *frame);
}

void VantrixAPI::OnNetworkEvent(ObjLink* link, CNetworkFrame* frame, QWidget* window, int event) {
    // The creation event is dealt with before the window record is asked for, because it concerns
    // a window that is only now being announced to the frame. Later events need the record, and
    // are dropped without one.
    if (event == Network::windowCreated) {
        OnOpenNetwork(link, frame, window);
        return;
    }
    Network* network = frameOf(*this, link);
    const FrameWindowRecord* record = network ? network->windowRecord() : nullptr;
    if (!record)
        return;
    // From the frame's own window: the command acts on its selection and context object.
    ObjCommand command;
    command.kind = event;
    command.window = record->view;
    network->executeCommand(command);
}

void VantrixAPI::OnDrawNetwork(ObjLink* link, DeviceContext& dc, int left, int top, int right,
                               int bottom) {
    if (Network* network = frameOf(*this, link))
        network->paintWindow(dc, left, top, right, bottom);
}

namespace {

// The record kind of a window message: buttons and keys are input, the mouse moving and the
// wheel other input; 0 for messages the frame does not edit by.
std::int32_t commandKindOf(std::uint32_t message) {
    if ((message >= WindowMessage::leftButtonDown &&
         message <= WindowMessage::middleButtonDoubleClick) ||
        (message >= WindowMessage::keyDown && message <= WindowMessage::character))
        return ObjCommand::input;
    if (message == WindowMessage::mouseMove || message == WindowMessage::mouseWheel)
        return ObjCommand::otherInput;
    return 0;
}

// The view's pixels become the frame's coordinates through the zoom and the scroll.
DeviceContext::Point logicalPointOf(const FrameWindowRecord& window, int x, int y) {
    // Works on a scratch context, so the window's own settings are not disturbed. The negative
    // scroll position is the origin of the view: at a scale of 1 and a scroll of 40, 30 the pixel
    // 10, 10 becomes the point 50, 40. Drops, tooltips, menus and mouse input share this
    // conversion, so they agree on what lies under the pointer.
    DeviceContext mapping(0, 0, 0);
    mapping.takeSettingsOf(window.deviceContext);
    const DeviceContext::Point scroll = window.view->scrollPosition();
    mapping.setViewportOrigin({-scroll.x, -scroll.y});
    return mapping.toLogical({x, y});
}

bool isMouseMessage(std::uint32_t message) {
    return message >= WindowMessage::mouseMove && message <= WindowMessage::mouseWheel;
}

} // namespace

// Feeds messages of a frame's window into the frame. The result is false only for a message that
// was routed as input; size, destroy, messages the frame does not edit by, and calls without a
// frame or window record give true.
bool VantrixAPI::InvokeNetworkCanvas(ObjLink* link, QWidget*, const WindowMessage& message) {
    Network* network = frameOf(*this, link);
    if (!network)
        return true;
    if (message.message == WindowMessage::size) {
        network->executeWindowCommand(Network::windowResized, nullptr);
        return true;
    }
    const FrameWindowRecord* window = network->windowRecord();
    if (message.message == WindowMessage::destroy) {
        // The router is told before the frame, while the view can still be read from the record
        // that was fetched above; the frame's own handling of the closing window comes afterwards.
        PointerEventRouter::windowClosed(window ? window->view : nullptr);
        network->executeWindowCommand(Network::windowDestroyed, nullptr);
        return true;
    }
    const std::int32_t kind = commandKindOf(message.message);
    if (!kind || !window)
        return true;
    ObjCommand record;
    record.kind = kind;
    record.window = window->view;
    record.message = message.message;
    record.wParam = message.wParam;
    record.lParam = message.lParam;
    // Only mouse messages carry a position. For a key the same bits mean something else, so x and
    // y keep the values the record was created with, while wParam and lParam go along unchanged
    // for both.
    if (isMouseMessage(message.message)) {
        const DeviceContext::Point at = logicalPointOf(*window, message.x(), message.y());
        record.x = at.x;
        record.y = at.y;
    }
    PointerEventRouter::route(record, *network);
    return false;
}

namespace {

// The files of the desktop's drop, as paths.
std::vector<std::string> droppedFiles(const QMimeData& data) {
    // Addresses that are not local files, such as those of web pages, are left out, so a drop made
    // up only of them counts as no file at all.
    std::vector<std::string> files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files.push_back(url.toLocalFile().toStdString());
    return files;
}

} // namespace

namespace {

// The one object dropped when it shows an icon; null otherwise.
NwIcon* droppedIconObject(const QMimeData& data) {
    const CDragDropData dropped = DragDropMime::fromMime(data);
    return dropped.objects().size() == 1 ? dynamic_cast<NwIcon*>(dropped.objects().front())
                                         : nullptr;
}

} // namespace

// Moves the inheritance settings of the icon's structures between the editor and the dialog's
// grid. In fill mode the grid is built from the editor's rows; in another mode the check boxes are
// read back and applied. The link column takes part only if the dialog has one.
void VantrixAPI::IconEditorAniAttribute(int mode, CInheritanceAnimationDialog* dialog) {
    using Dialog = CInheritanceAnimationDialog;
    if (!dialog)
        return;
    ImgEditor& editor = ImgEditor::global();
    CGridCtrl& grid = dialog->getGrid();
    const bool links = dialog->hasLinkColumn();
    const std::vector<int> checkColumns =
        links ? std::vector<int>{Dialog::pointsColumn, Dialog::linkColumn}
              : std::vector<int>{Dialog::pointsColumn};
    auto checkAt = [&](int row, int column) {
        return dynamic_cast<CGridCellCheck*>(grid.GetCell(row, column));
    };
    std::vector<InheritedStructures::Row> rows = editor.inheritedRows();
    if (mode != Dialog::fillMode) {
        // Grid row 0 is the heading, so structure i is found in row i + 1. The loop stops at the
        // shorter of the two, as the number of structures may have changed since the grid was
        // filled. A cell that holds no check box leaves its structure's setting as it was.
        for (std::size_t i = 0; i < rows.size() && int(i) + 1 < grid.GetRowCount(); ++i) {
            const int row = int(i) + 1;
            if (CGridCellCheck* points = checkAt(row, Dialog::pointsColumn))
                rows[i].pointsInherited = points->GetCheck();
            if (CGridCellCheck* link = links ? checkAt(row, Dialog::linkColumn) : nullptr)
                rows[i].linkInherited = link->GetCheck();
        }
        // The whole set is applied at once after the loop, so the editor does not pass through
        // states in which part of the boxes has been read.
        editor.applyInheritedRows(rows);
        return;
    }
    // Own structures show grey, not to be changed.
    constexpr GridColour ownRow = 0x999999;
    // One row more than there are structures, for the heading: 3 structures need 4 rows.
    grid.SetRowCount(int(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = int(i) + 1;
        const InheritedStructures::Row& shown = rows[i];
        grid.SetItemText(row, Dialog::numberColumn, std::to_wstring(row).c_str());
        // The cell type has to be set before the boxes are fetched below, because checkAt finds
        // only cells that are check boxes already.
        for (int column : checkColumns)
            grid.SetCellType(row, column, CGridCellCheck::GetThisClass());
        // Each box has its points or link beside it.
        CGridCellCheck* points = checkAt(row, Dialog::pointsColumn);
        points->SetCheck(shown.pointsInherited);
        points->SetText(QString::fromStdString(shown.points).toStdWString().c_str());
        if (CGridCellCheck* link = links ? checkAt(row, Dialog::linkColumn) : nullptr) {
            link->SetCheck(shown.linkInherited);
            link->SetText(QString::fromStdString(shown.link).toStdWString().c_str());
        }
        if (!shown.own)
            continue;
        for (int column : checkColumns) {
            // ReadOnly is added to the state the cell has, so its other state bits survive.
            grid.SetItemState(row, column, grid.GetItemState(row, column) | GridState::ReadOnly);
            grid.SetItemBkColour(row, column, ownRow);
        }
    }
}

// Accepts dropped files, or exactly one object that is an NwIcon, and either of them only while
// the icon editor is open. OnDropIconEditor repeats this test and depends on it.
bool VantrixAPI::CanDropOnIconEditor(const QMimeData* data) {
    return data && ImgEditor::global().isOpen() &&
           (!droppedFiles(*data).empty() || droppedIconObject(*data));
}

bool VantrixAPI::OnDropIconEditor(const QMimeData* data) {
    if (!CanDropOnIconEditor(data))
        return false;
    // Files come before objects, and just the first of several is imported.
    if (const std::vector<std::string> files = droppedFiles(*data); !files.empty())
        return ImgEditor::global().importPicture(files.front());
    // The icon exists here: the test at the start passed, and with no files in the drop only the
    // object can have satisfied it.
    return ImgEditor::global().open(*droppedIconObject(*data), false);
}

bool VantrixAPI::CanDropOnNetwork(ObjLink* link, const QMimeData* data) {
    Network* network = frameOf(*this, link);
    return network && network->windowRecord() && data &&
           (!DragDropMime::fromMime(*data).objects().empty() || !droppedFiles(*data).empty());
}

QString VantrixAPI::DropHintOnNetwork(ObjLink* link, const QMimeData* data, int x, int y) {
    Network* network = frameOf(*this, link);
    const FrameWindowRecord* window = network ? network->windowRecord() : nullptr;
    if (!window || !data)
        return {};
    const DeviceContext::Point at = logicalPointOf(*window, x, y);
    const std::string hint = network->dropHintAt(DragDropMime::fromMime(*data).objects(), at.x,
                                                 at.y, KeyboardState::altHeld());
    return QString::fromStdString(hint);
}

// Objects take precedence over files if a drop has both. The effect matters only for objects
// dropped without Alt; files and replacing drops ignore it. True means that the drop was handed to
// the frame, not that the frame made use of it.
bool VantrixAPI::OnDropNetwork(ObjLink* link, const QMimeData* data, int x, int y, int effect) {
    Network* network = frameOf(*this, link);
    const FrameWindowRecord* window = network ? network->windowRecord() : nullptr;
    if (!window || !data)
        return false;
    const CDragDropData dropped = DragDropMime::fromMime(*data);
    const std::vector<std::string> files = droppedFiles(*data);
    if (dropped.objects().empty() && files.empty())
        return false;
    const DeviceContext::Point at = logicalPointOf(*window, x, y);
    if (dropped.objects().empty()) {
        network->dropFiles(files, at.x, at.y);
        return true;
    }
    // Alt is the replace key.
    if (KeyboardState::altHeld())
        network->dropReplacing(dropped, at.x, at.y);
    else
        network->dropObjects(dropped, at.x, at.y, static_cast<DropEffect>(effect));
    return true;
}

QString VantrixAPI::NetworkTooltipAt(ObjLink* link, int x, int y) {
    Network* network = frameOf(*this, link);
    const FrameWindowRecord* window = network ? network->windowRecord() : nullptr;
    if (!window)
        return {};
    const DeviceContext::Point at = logicalPointOf(*window, x, y);
    NwObj* object = network->objectAt(at.x, at.y, false, false, nullptr);
    const char16_t* text = object ? buildObjectTooltip(object, true, true) : nullptr;
    return text ? QString::fromUtf16(text) : QString();
}

const char16_t* VantrixAPI::getTooltip(NwObj* object, bool detailed) {
    return buildObjectTooltip(object, true, detailed);
}

bool VantrixAPI::IsNetworkFlagSet(ObjLink* link, int flag) {
    Network* network = frameOf(*this, link);
    return network && network->isNetworkFlagSet(flag);
}

bool VantrixAPI::OnNetworkCommand(ObjLink* link, unsigned command, bool fromAccelerator) {
    Network* network = frameOf(*this, link);
    return network &&
           network->onNetworkCommand(command, fromAccelerator, false, KeyboardState::shiftHeld());
}

// The link may lead to an object inside a frame, and the command goes to the nearest frame around
// it. OnNetworkCommand needs the frame itself. The third argument tells the frame which of the two
// ways the command came.
bool VantrixAPI::OnObjectNetworkCommand(ObjLink* link, unsigned command, bool fromAccelerator) {
    Network* network = enclosingFrame(GetNwObj(link));
    return network &&
           network->onNetworkCommand(command, fromAccelerator, true, KeyboardState::shiftHeld());
}

bool VantrixAPI::IsObjectNetworkFlagSet(ObjLink* link, int flag) {
    Network* network = enclosingFrame(GetNwObj(link));
    return network && network->isNetworkFlagSet(flag);
}

namespace {

constexpr unsigned showStructureCommand = 34162;
constexpr unsigned showInheritanceCommand = 34163;
constexpr unsigned showAttributesCommand = 34164;
constexpr unsigned statisticsCommand = 34167;
constexpr unsigned userAttributesCommand = 34608;

// The menu commands that are dialog events of the object, with or without its dialog open.
struct MenuDialogEvent {
    unsigned command;
    int event;
};
constexpr MenuDialogEvent menuDialogEvents[] = {
    {34205, ObjectDialogs::actionProcesses},
    {34609, ObjectDialogs::actionEditControls},
    {34610, ObjectDialogs::actionObservers},
};

} // namespace

// Runs a context menu command for one object and returns false for a number it does not know.
// Commands with a window of their own have a case; the ones that are plain dialog events are found
// in the table, and go through invokeMarked like actions from the dialog itself.
bool VantrixAPI::ProcessObjectSpecificContextMenuCommand(NwObj* object, unsigned command) {
    if (!object)
        return false;
    // An icon object's own menu may take a number first, as its frame's menu lets it.
    if (object->isKindOf(NwIcon::Class()) &&
        static_cast<NwIcon*>(object)->handleMenuCommand(static_cast<std::int32_t>(command)))
        return true;
    switch (command) {
    case showStructureCommand:
        return HierarchyWindows::openFor(*object, HierarchyWindows::structureTree);
    case showInheritanceCommand:
        return HierarchyWindows::openFor(*object, HierarchyWindows::derivationTree);
    case showAttributesCommand:
        return object->showAttributeDialog();
    case statisticsCommand:
        StatisticsReport::showStatisticsReportFor(std::span<NwObj* const>(&object, 1));
        return true;
    case userAttributesCommand: {
        // Without an installed window service the attributes cannot be shown, and the command
        // counts as not handled.
        ObjectDialogWindows* windows = ObjectDialogWindows::installed();
        return windows && windows->openUserAttributes(*object);
    }
    default:
        for (const MenuDialogEvent& row : menuDialogEvents)
            if (row.command == command) {
                invokeMarked(*object, row.event);
                return true;
            }
        return false;
    }
}

void VantrixAPI::addValidObjectSpecificContextMenuCommands(bool byMouse, const NwObj* object,
                                                           std::vector<int>& commands) {
    if (object)
        ObjectMenuCommands::addValid(byMouse, *object, commands);
}

std::unique_ptr<QMenu> VantrixAPI::createControlsSubContextMenu(const NwObj* object) {
    return object ? ControlsMenu::create(*object) : nullptr;
}

bool VantrixAPI::openControl(NwObj* object, unsigned command) {
    return object && ControlsMenu::open(*object, command);
}

bool VantrixAPI::OnNetworkContextMenu(ObjLink* link, int x, int y, bool& useUserMenu) {
    useUserMenu = false;
    Network* network = frameOf(*this, link);
    const FrameWindowRecord* window = network ? network->windowRecord() : nullptr;
    if (!window)
        return false;
    const DeviceContext::Point at = logicalPointOf(*window, x, y);
    return network->buildContextMenu(at.x, at.y, false, KeyboardState::controlHeld(), useUserMenu);
}

NwObj* VantrixAPI::GetNetworkContextObject() {
    return FrameEditorState::contextObject();
}

namespace {

// The toolbars over a frame window's context menus: generic ribbon commands, 0 a separator.
constexpr unsigned pasteWithoutItems = CPopupMenuToolBar::withoutDropDown | 33229;
constexpr unsigned eventCtlToolbar[] = {33201, 33202, 33203, 0, 33211, 33212,
                                        0,     33227, 33228, 0, 33231};
constexpr unsigned objectToolbar[] = {33211, 33212, 0, 33227, 33228, 0, 33231};
constexpr unsigned frameToolbar[] = {
    33201, 33202, 33203, 0, 33210, 33211, 33212, 0, pasteWithoutItems};
constexpr unsigned methodEditorToolbar[] = {
    33210, 33211, 33212, 0, pasteWithoutItems, 33227, 33228, 0, 33231, 0, 34241};
constexpr unsigned tableEditorToolbar[] = {
    33210, 33211, 33212, 0, pasteWithoutItems, 33227, 33228, 0, 33231, 0, 33226};

// The commands of a frame window by its selection and the object under the menu.
std::span<const unsigned> networkToolbar(const NwObj* frame, const NwObj* object) {
    // The object's own commands appear only if something is selected in the frame; otherwise the
    // frame's toolbar is used even with an object under the menu. An EventCtl that is a class gets
    // the ordinary object toolbar, as its run commands are meant for instances.
    const auto* network = dynamic_cast<const Network*>(frame);
    if (!object || !network || !network->hasSelection())
        return frameToolbar;
    if (object->isKindOf(EventCtl::Class()) && !object->isClass())
        return eventCtlToolbar;
    return objectToolbar;
}

} // namespace

// The window's kind decides which buttons appear above the menu. A window of another kind, or a
// missing menu, returns false before a toolbar is created, so the caller can show the menu alone.
bool VantrixAPI::ShowPopupToolbar(QWidget* window, NwObj* frame, NwObj* object, int x, int y,
                                  QMenu* menu) {
    std::span<const unsigned> commands;
    if (dynamic_cast<CNetworkFrame*>(window))
        commands = networkToolbar(frame, object);
    else if (dynamic_cast<CMethodEditCtrlFrame*>(window))
        commands = methodEditorToolbar;
    else if (dynamic_cast<CListViewFrame*>(window))
        commands = tableEditorToolbar;
    if (!menu || commands.empty())
        return false;
    // The toolbar can be deleted while its menu is open. The QPointer turns null in that case, so
    // the lines below do not touch a toolbar that has gone.
    QPointer<CPopupMenuToolBar> toolbar = new CPopupMenuToolBar(commands.data(), commands.size());
    const bool shown = toolbar->ShowWithContextMenu(x, y, menu, window) != 0;
    // Shown with its menu it goes with it; otherwise it is still ours.
    if (toolbar && !toolbar->testAttribute(Qt::WA_DeleteOnClose))
        delete toolbar.data();
    return shown;
}

bool VantrixAPI::OffersTuggerTrain() {
    return Vehicle::offersTuggerTrain(FrameEditorState::contextObject());
}

// Builds the menu that a frame defines for itself. The class is compared exactly, so an object of
// a class derived from Network gets none. Null means that the frame has no active menu; a menu
// without items is still returned.
std::unique_ptr<QMenu> VantrixAPI::CreateUserDefinedNetworkContextMenu(NwObj* object) {
    if (!object || object->getClass() != Network::Class())
        return nullptr;
    const BaseMenu* entries = static_cast<Network*>(object)->activeContextMenu();
    if (!entries)
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    // The items past the menu's places are left out, and so are entries without text; a text
    // written as a formula shows its value, found anew each time the menu opens.
    const std::size_t shown = std::min(entries->entries().size(), std::size_t(BaseMenu::tableRows));
    for (std::size_t i = 0; i < shown; ++i) {
        const std::u16string text =
            FormulaTexts::computeUiStringFromFormula(entries->entries()[i].text, object);
        if (text.empty())
            continue;
        QAction* item = text == u"-" ? menu->addSeparator() : menu->addAction(toQString(text));
        // The number is the entry's place in the full table, so skipped entries leave gaps. If the
        // second of three entries has no text, the two items carry the first command plus 0 and
        // plus 2, and the subtraction in ProcessUserDefinedNetworkContextMenuCommand finds the
        // right rows again.
        item->setData(userContextMenuFirstCommand + unsigned(i));
    }
    return menu;
}

// The command must lie in the range reserved for these menus before the first number is
// subtracted, as unsigned numbers below it would wrap round. The menu is fetched anew, so the
// entry that runs is the one that stands in that place now.
bool VantrixAPI::ProcessUserDefinedNetworkContextMenuCommand(NwObj* object, unsigned command) {
    if (!object || object->getClass() != Network::Class() ||
        command < userContextMenuFirstCommand ||
        command >= userContextMenuFirstCommand + BaseMenu::tableRows)
        return false;
    const BaseMenu* entries = static_cast<Network*>(object)->activeContextMenu();
    return entries && entries->runEntry(command - userContextMenuFirstCommand, *object, true);
}

bool VantrixAPI::IsNetwork(ObjLink* link) {
    return frameOf(*this, link) != nullptr;
}

bool VantrixAPI::CanHaveTokenOrWorker(NwObj* object) {
    return MatCarrier::carrierOf(object) != nullptr;
}

bool VantrixAPI::CanHaveDashboard(NwObj* object) {
    return DisplayPanelDialog::canEdit(object);
}

bool VantrixAPI::CanHaveCaptions(NwObj* object) {
    return object && Access3D::canHaveCaptions(*object);
}

// Table rows whose station has no path, or an empty one, are left out, so a position in the result
// is not a row of the robot's table. An object that is no NwRoboter gives an empty list.
std::vector<std::string> VantrixAPI::getStationsOfRobot(NwObj* robot) {
    std::vector<std::string> stations;
    const auto* roboter =
        robot && robot->isKindOf(NwRoboter::Class()) ? static_cast<NwRoboter*>(robot) : nullptr;
    const RobotAngleTable* table = roboter ? roboter->angleTable() : nullptr;
    if (!table)
        return stations;
    for (std::int32_t index = 0; index < table->count(); ++index)
        if (std::optional<std::string> path = table->at(index).station.getPath();
            path && !path->empty())
            stations.push_back(std::move(*path));
    return stations;
}

bool VantrixAPI::IsNetworkSelection(ObjLink* link) {
    Network* network = frameOf(*this, link);
    return network && network->hasSelection();
}

// Searches from the last child to the first and lets the first selected NwPolyNode or NwIcon
// decide. The loop starts at 0 without a frame, so the frame is not touched then. With 3 children
// it visits 2, 1 and 0. The node is tested before the icon, so that a node belonging to a curve is
// not taken for an icon.
bool VantrixAPI::IsIcon(ObjLink* link) {
    Network* network = frameOf(*this, link);
    for (std::int32_t i = network ? network->childCount() : 0; i-- > 0;) {
        const NwObj* child = network->childAt(i);
        if (!child->hasFlag(NwObj::flagSelected))
            continue;
        // A node of a curve is drawn by its curve, not by an icon.
        if (child->isKindOf(NwPolyNode::Class()))
            return !static_cast<const NwPolyNode*>(child)->curve();
        if (child->isKindOf(NwIcon::Class()))
            return true;
    }
    return false;
}

// Differs from IsIcon in that a selected NwPolyNode gets no separate treatment: whatever selected
// child is an NwIcon makes the answer true, whether it belongs to a curve or not.
bool VantrixAPI::IsIconOrPolycurve(ObjLink* link) {
    Network* network = frameOf(*this, link);
    for (std::int32_t i = network ? network->childCount() : 0; i-- > 0;) {
        const NwObj* child = network->childAt(i);
        if (child->hasFlag(NwObj::flagSelected) && child->isKindOf(NwIcon::Class()))
            return true;
    }
    return false;
}

// Returns the selected child only if it is the single one. The second selected child ends the
// search with null, so the caller cannot tell several selected objects from none.
NwObj* VantrixAPI::GetTheSelectedObjInNetwork(ObjLink* link, bool) {
    Network* network = frameOf(*this, link);
    NwObj* selected = nullptr;
    for (std::int32_t i = 0; network && i < network->childCount(); ++i) {
        NwObj* child = network->childAt(i);
        if (!child->hasFlag(NwObj::flagSelected))
            continue;
        if (selected)
            return nullptr;
        selected = child;
    }
    return selected;
}

// The three results are 0 for no object, -1 for an object that is no frame and 1 for a frame. 1 is
// returned even if the frame has no window and so showed nothing; ToggleUserMenu hides the menu
// only for negative results.
int VantrixAPI::ShowUserMenu(NwObj* object) {
    if (!object)
        return 0;
    auto* network = dynamic_cast<Network*>(object);
    if (!network)
        return -1;
    if (network->windowRecord())
        network->showUserMenu();
    return 1;
}

// Keeps the same codes, with one addition: a link that exists but leads to no object gives -1 and
// not 0, so the menu of a vanished object is hidden instead of left standing.
int VantrixAPI::ShowUserMenu(ObjLink* link) {
    if (!link)
        return 0;
    NwObj* object = GetNwObj(link);
    return object ? ShowUserMenu(object) : -1;
}

UserMenu* VantrixAPI::GetUserMenu(ObjLink* link) {
    auto* network = dynamic_cast<Network*>(GetNwObj(link));
    return network ? network->userMenu() : nullptr;
}

void VantrixAPI::ToggleUserMenu(QWidget* window) {
    auto* child = dynamic_cast<CNetworkFrame*>(window);
    Network* network = child ? frameOf(*this, child->inqObjLink()) : nullptr;
    if (!network || ShowUserMenu(network) < 0)
        HideUserMenu();
}

void VantrixAPI::HideUserMenu() {
    if (IFrameWindowViewers* shell = IFrameWindowViewers::installed())
        shell->RemoveUserDefinedRibbonTab();
}

std::u16string VantrixAPI::ComputeUIStringFromFormula(const char16_t* text, ObjLink* context) {
    return text ? FormulaTexts::computeUiStringFromFormula(text, GetNwObj(context))
                : std::u16string();
}

// Only square icons of 16 or 32 pixels are offered. The size is set to 0 at the start and changed
// only on success, so it tells a usable picture from an empty one.
ImageFile::Picture VantrixAPI::GetIconFromObject(ObjLink* link, const char* name, int& size) {
    size = 0;
    NwObj* object = GetNwObj(link);
    if (!object || !name || !object->isKindOf(NwIcon::Class()))
        return {};
    const IconTable& icons = static_cast<const NwIcon*>(object)->icons();
    const std::int32_t index = icons.indexOfName(ZYQ_TableString(name).getEntry());
    const IconTable::Icon* icon = index < 0 ? nullptr : &icons.at(index);
    if (!icon || !icon->bitmap || icon->width != icon->height ||
        (icon->width != 16 && icon->width != 32))
        return {};
    size = icon->width;
    return icon->bitmap->toIcon(size);
}

// Icons and names are filled in step, so equal positions belong together. An entry without a
// bitmap is skipped in both, which means that positions need not match those in the object's icon
// table. False means that there was no picture to return.
bool VantrixAPI::GetAllIconsFromObject(ObjLink* link, std::vector<ImageFile::Picture>& icons,
                                       std::vector<std::string>& names) {
    icons.clear();
    names.clear();
    NwObj* object = GetNwObj(link);
    if (!object || !object->isKindOf(NwIcon::Class()))
        return false;
    const IconTable& table = static_cast<const NwIcon*>(object)->icons();
    for (std::int32_t i = 0; i < table.count(); ++i) {
        const IconTable::Icon& icon = table.at(i);
        if (!icon.bitmap)
            continue;
        icons.push_back(icon.bitmap->toIcon(icon.bitmap->width(), icon.bitmap->height()));
        names.emplace_back(icon.name.getText());
    }
    return !icons.empty();
}

// Lets the user choose a picture file and adds it to the object as a new icon with a name not yet
// taken. Null means that the link leads to no NwIcon, the user cancelled or the picture could not
// be read; size is set only on success and may be null.
const char* VantrixAPI::ImportImageFileToObject(ObjLink* link, DeviceContext::Size* size) {
    // Resolves the link afresh at each call. It is used once before the dialogs, so that they do
    // not open in vain, and once after them, because a pointer from before could be out of date.
    const auto iconObject = [this, link]() -> NwIcon* {
        NwObj* found = GetNwObj(link);
        return found && found->isKindOf(NwIcon::Class()) ? static_cast<NwIcon*>(found) : nullptr;
    };
    if (!iconObject())
        return nullptr;
    FileTypeDialog dialog(FileTypeDialog::Mode::open, IconBitmap::pictureFilesFilter);
    if (!dialog.doModal())
        return nullptr;
    bool cancelled = false;
    std::shared_ptr<IconBitmap> picture = importImageFile(dialog.path(), cancelled);
    // The model runs on while the dialogs show: the object may have gone meanwhile.
    NwIcon* shown = picture ? iconObject() : nullptr;
    if (!shown)
        return nullptr;
    NwIcon& object = *shown;
    std::string name = dialog.path().filename().string();
    // Cuts the name at its first dot: pump.v2.png becomes pump. In a name without a dot, find
    // returns npos, which min reduces to the length; erase would throw if given npos itself.
    name.erase(std::min(name.find('.'), name.size()));
    // An icon's name is a name in the method language.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        name.insert(0, "_");
    const auto taken = [&object](const std::string& candidate) {
        return object.icons().indexOfName(ZYQ_TableString(candidate.c_str()).getEntry()) >= 0;
    };
    // The number is always appended to the original name and not to the last attempt: if pump and
    // pump1 are taken, pump2 is tried next, not pump12.
    std::string free = name;
    for (int number = 1; taken(free); ++number)
        free = name + std::to_string(number);
    IconTable::Icon icon;
    icon.name.assign(free.c_str());
    icon.width = picture->width();
    icon.height = picture->height();
    icon.transparent = picture->transparent();
    // The picture is moved last, since the lines above still read its size and transparency from
    // it.
    icon.bitmap = std::move(picture);
    object.addIcon(icon);
    if (size)
        *size = {icon.width, icon.height};
    // The name is kept in the object so that the returned pointer outlives this call. It stays
    // good until the next import replaces it, so a caller that needs it longer has to copy it.
    importedIconName_ = std::move(free);
    return importedIconName_.c_str();
}

// Links are counted by reference. ObjOpen gives up the link it takes from getObjLink with forgetIt
// when it is done, and ForgetObjLink does the same for a link handed out here.
ObjLink* VantrixAPI::GetObjLink(NwObj* object) {
    return object ? object->getObjLink() : nullptr;
}

ObjLink* VantrixAPI::GetObjLink(OLObject* object) {
    return object ? object->getObjLink() : nullptr;
}

ObjLink* VantrixAPI::GetObjLink(TolvaneObject* object) {
    return object ? object->getObjLink() : nullptr;
}

ObjLink* VantrixAPI::GetObjLink(const char* path) {
    return GetObjLink(path ? PathVar::findObjectByPath(path) : nullptr);
}

TolvaneObject* VantrixAPI::GetTolvaneObject(ObjLink* link) {
    return link ? static_cast<TolvaneObject*>(link->getOLObject()) : nullptr;
}

OLObject* VantrixAPI::GetOLObject(ObjLink* link) {
    return link ? link->getOLObject() : nullptr;
}

// The usual way from a link to an object in this code. The kind is tested before the cast, so a
// link to a list or another object that is no NwObj gives null, just as a null link or a vanished
// object does.
NwObj* VantrixAPI::GetNwObj(ObjLink* link) {
    OLObject* object = GetOLObject(link);
    return object && object->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(object) : nullptr;
}

void VantrixAPI::ForgetObjLink(ObjLink* link) {
    if (link)
        link->forgetIt();
}

// The new link is counted before the old one is released. If both are the same link, releasing it
// first could give up its last reference. The holder already has its new value when the old link
// is released, so it does not point to a link that has just gone.
void VantrixAPI::SubstituteObjLink(ObjLink*& holder, ObjLink* replacement) {
    if (replacement)
        replacement->newReference();
    ForgetObjLink(std::exchange(holder, replacement));
}

const ObjLink* VantrixAPI::GetNextObjLink(const ObjLink* link) {
    return link ? link->getNextLink() : nullptr;
}

// Supplies the key for an encrypted file. While tryKnown is true, the model's current key is
// offered first and the last model's second; if there is neither, tryKnown becomes false and the
// user is asked. A call with false asks at once. Null means that the prompt was cancelled or no
// key could be derived.
const AES_Password* VantrixAPI::GetIdentP(bool& tryKnown, const char16_t* fileName) {
    // Static, so that the returned address stays valid after the call. The next password typed
    // overwrites it, so a caller that needs the key for longer must copy it.
    static AES_Password typed;
    if (tryKnown) {
        if (!ModelState::password().isEmpty())
            return &ModelState::password();
        if (!ModelState::lastModelPassword().isEmpty()) {
            // No file name means that the model itself is being opened, so the key that is tried
            // becomes the model's key. For a named file the model's keys stay as they are.
            if (!fileName)
                ModelState::password() = ModelState::lastModelPassword();
            return &ModelState::lastModelPassword();
        }
        tryKnown = false;
    }
    std::string caption = fileName ? std::filesystem::path(fileName).filename().string()
                                   : std::string(openEncryptedModelCaption);
    std::optional<std::string> password = PasswordPrompt::ask(caption.c_str(), false);
    if (!password)
        return nullptr;
    std::optional<AES_Password> key = modelKeyOf(*password);
    if (!key)
        return nullptr;
    typed = *key;
    if (!fileName) {
        // The typed key becomes the model's, and the remembered one of the last model is emptied,
        // as it has served its purpose. This happens only for the model itself and not for a
        // separately named file.
        ModelState::password() = typed;
        ModelState::lastModelPassword() = AES_Password();
    }
    return &typed;
}

bool VantrixAPI::HasModelPassword() {
    return !ModelState::password().isEmpty();
}

// Asks for a new model password until the input is usable or the prompt is cancelled. Cancelling
// changes nothing. If the model has a password, the prompt starts with a placeholder, and that
// placeholder coming back unchanged means that the password is to stay.
void VantrixAPI::EncryptModelFile() {
    const char* preset = currentPasswordPlaceholder(ModelState::password());
    for (;;) {
        std::optional<std::string> password = PasswordPrompt::ask(nullptr, true, preset);
        if (!password)
            return;
        constexpr std::string_view unchanged = "\x01\x01\x01";
        // Separates three cases by the placeholder's mark. Text without a mark is a new password.
        // Text that begins with three marks keeps the old one. A mark elsewhere, for example after
        // a typed letter, means that the placeholder was partly edited, and the user is asked to
        // type the whole password.
        if (password->find('\x01') == std::string::npos) {
            // A password that gives no key leaves the model as it was, never unprotected.
            std::optional<AES_Password> key = modelKeyOf(*password);
            if (!key)
                return;
            ModelState::password() = *key;
        } else if (!password->starts_with(unchanged)) {
            ResMessage::loadUtf8(wholePasswordMessage).showErrorUtf8();
            continue;
        }
        std::fill(password->begin(), password->end(), '\0');
        // The key remembered from the last model is dropped once the prompt has been accepted,
        // whether the password was changed or kept, so GetIdentP no longer offers it.
        ModelState::lastModelPassword() = AES_Password();
        return;
    }
}

namespace {

// The side of the tree's images.
constexpr int treeImageSide = 16;

// The object that the active document window shows, which it offers as a favourite. Document
// windows come with the frame windows; until then none shows an object.
// What the active document window offers as a favourite: the object it shows, or for a list
// editor the list's owner, with the name of the owner's list attribute that holds the list.
struct OfferedFavourite {
    NwObj* object = nullptr;
    const char* member = "";
};

// The list is recognised by its address, not by its content, so two equal lists are not confused.
// An empty text means that the owner has no user-defined attribute that holds this list.
const char* attributeHoldingList(const NwObj& owner, const List& list) {
    const auto* icon = dynamic_cast<const NwIcon*>(&owner);
    if (!icon)
        return "";
    const FreeAttrList& attributes = icon->userAttributes();
    for (std::int32_t i = 0; i < attributes.count(); ++i) {
        const FreeAttr& attribute = attributes.at(i);
        const ListVar* variable = attribute.listVariable();
        if (FreeAttr::isListType(attribute.type()) && variable && variable->list() == &list)
            return attribute.nameText();
    }
    return "";
}

// Asks for the active sub-window, which Qt reports as null when none is active, whereas
// MapRibbonCommandIDs goes by the current one. The object shown by the window is preferred; if the
// link leads to no NwObj, a list editor's list is offered through its owner. An empty result means
// that there is nothing to offer.
OfferedFavourite offeredFavourite() {
    IFrameWindowViewers* frame = VantrixAPI::Vantrix()->mainFrame();
    QWidget* mainWindow = frame ? frame->mainWindow() : nullptr;
    const QMdiArea* area = mainWindow ? mainWindow->findChild<QMdiArea*>() : nullptr;
    const auto* child =
        dynamic_cast<const CViewChildFrame*>(area ? area->activeSubWindow() : nullptr);
    OLObject* shown = child && child->inqObjLink() ? child->inqObjLink()->getOLObject() : nullptr;
    if (auto* object = dynamic_cast<NwObj*>(shown))
        return {object};
    const ListEditor* editor = child ? ListEditor::fromLink(child->inqObjLink()) : nullptr;
    const List* list = editor ? editor->list() : nullptr;
    if (list && list->owner())
        return {list->owner(), attributeHoldingList(*list->owner(), *list)};
    return {};
}

ArrayCarrier* gridCarrierOf(const NwObj* object) {
    MatCarrier* carrier = MatCarrier::carrierOf(object);
    return carrier && carrier->isKindOf(ArrayCarrier::Class()) ? static_cast<ArrayCarrier*>(carrier)
                                                               : nullptr;
}

} // namespace

bool VantrixAPI::HasArrayCarrier(const NwObj* object) {
    return gridCarrierOf(object) != nullptr;
}

bool VantrixAPI::OffersArrayCarrier(const NwObj* object) {
    return object && Access3DPlacement::offersArrayCarrier(*object);
}

void VantrixAPI::GetDimensionOfArrayCarrier(NwObj* object, int& x, int& y) {
    const ArrayCarrier* carrier = gridCarrierOf(object);
    x = carrier ? static_cast<int>(carrier->xDim()) : 0;
    y = carrier ? static_cast<int>(carrier->yDim()) : 0;
}

// Without a grid carrier the message says that the object does not support dimensions. Otherwise
// the carrier checks the values and may put its own reason there. The message is cleared first, so
// it is empty if nothing was reported.
bool VantrixAPI::SetDimensionOfArrayCarrier(NwObj* object, int x, int y, std::string& message) {
    message.clear();
    ArrayCarrier* carrier = gridCarrierOf(object);
    if (!carrier) {
        message = ArrayCarrier::notSupportedText;
        return false;
    }
    return carrier->setDimensions(x, y, message);
}

// Writes at most three letters and a closing zero, so the buffer needs room for 4 characters; its
// size cannot be checked here. ENU is used if the language in use is not in the table, and a
// shorter code ends earlier.
void VantrixAPI::GetLanguageSetting(char16_t* buffer) {
    const int identifier = LanguageResources::uiLanguage();
    const char* code = "ENU";
    for (const LanguageResources::Language& language : LanguageResources::languages())
        if (language.identifier == identifier)
            code = language.code;
    std::size_t i = 0;
    for (; i < 3 && code[i]; ++i)
        buffer[i] = static_cast<char16_t>(code[i]);
    buffer[i] = u'\0';
}

void VantrixAPI::UpdateTreeView() {
    Palete::refreshAll();
}

namespace {

// The object's "ClassLibrary" icon at the tree's size; none when it has no such icon.
std::optional<ImageFile::Picture> classLibraryPicture(const NwObj* object) {
    if (!object || !object->isKindOf(NwIcon::Class()))
        return std::nullopt;
    const IconTable& icons = static_cast<const NwIcon*>(object)->icons();
    const std::int32_t index =
        icons.indexOfName(ZYQ_TableString(ModelTree::classLibraryIconName).getEntry());
    if (index < 0 || !icons.at(index).bitmap)
        return std::nullopt;
    return icons.at(index).bitmap->toIcon(treeImageSide);
}

} // namespace

// The caller's function stores the picture and returns its place in the image list. -1 tells that
// the object has no such icon, and the function is not called then.
int VantrixAPI::AddClassLibraryIconToTreeView(
    const std::function<int(const ImageFile::Picture&)>& append, NwObj* object) {
    const std::optional<ImageFile::Picture> picture = classLibraryPicture(object);
    return picture ? append(*picture) : -1;
}

// The object's own icon takes precedence over the general image for its kind, which the main frame
// keeps. Without a main frame the result is empty, even for an object with an icon of its own.
ImageFile::Picture VantrixAPI::GetIcon(const ObjLink* link) {
    const OLObject* linked = link ? const_cast<ObjLink*>(link)->getOLObject() : nullptr;
    const auto* object =
        linked && linked->isKindOf(NwObj::Class()) ? static_cast<const NwObj*>(linked) : nullptr;
    IFrameWindowViewers* shell = mainFrame();
    if (!object || !shell)
        return {};
    if (std::optional<ImageFile::Picture> own = classLibraryPicture(object))
        return *own;
    return shell->GetTreeImageIcon(ModelTree::imageOf(*object));
}

bool VantrixAPI::SetName(NwObj* object, const char* name) {
    return object && name && object->setName(name, 1);
}

void VantrixAPI::SetSelected(ObjLink* link, bool selected, bool) {
    if (NwObj* object = GetNwObj(link))
        object->setFlag(NwObj::flagSelected, selected);
}

void VantrixAPI::OpenObject(ObjLink* link, bool useControl) {
    NwObj* object = GetNwObj(link);
    if (!object)
        return;
    if (useControl)
        ObjectWindows::open(*object);
    else
        ObjectWindows::showDialog(*object);
}

namespace {

// The method of the user-defined attribute that the path names from the start (null: the root
// folder).
MethodCore* userDefinedMethodAt(NwObj* start, const char* path) {
    // resolveAttributePath splits the path into the object that holds the attribute and the
    // attribute's name. A path that goes on into a part of the attribute does not name a method
    // and is refused.
    NwObj* holder = nullptr;
    std::string attribute;
    std::string subAttribute;
    if (!NwObj::resolveAttributePath(start ? start : NwObjFolder::rootFolder(), holder, path,
                                     attribute, subAttribute) ||
        !subAttribute.empty())
        return nullptr;
    const NwIcon* icon = iconObject(holder);
    const FreeAttr* record =
        icon ? icon->findAttribute(ZYQ_TableString(attribute.c_str()).getEntry()) : nullptr;
    return record ? record->method() : nullptr;
}

} // namespace

// Tries three meanings of the path in turn: an object, a method that resolveMethod finds, and a
// method held in a user-defined attribute. An object is opened and the line ignored. For a method
// the result is false if its editor does not open.
bool VantrixAPI::ObjOpen(ObjLink* context, const char* path, bool useControl, int line) {
    if (!path)
        return false;
    PathVar named;
    named.assignText(path);
    NwObj* start = GetNwObj(context);
    if (NwObj* object = named.resolveObject(start)) {
        ObjLink* link = object->getObjLink();
        OpenObject(link, useControl);
        link->forgetIt();
        return true;
    }
    // A user-defined method is no object of its own: its editor opens, on the line that a
    // console message names (counted from 1).
    MethodCore* method = named.resolveMethod(start ? start->getFrameOrFolder() : nullptr, start);
    if (!method)
        method = userDefinedMethodAt(start, path);
    if (!method || !method->openEditor())
        return false;
    const MethodEdit* editor = method->findEditor();
    if (line > 0 && editor && editor->window())
        editor->window()->setCaretLine(line - 1);
    return true;
}

namespace {

// A model shown in 3D only has no frame windows: the frame opens in a 3D window with the object
// in view, as the frame would open from 3D. A locked folder the user does not unlock, or the
// frame's open control taking the request, opens none.
void showIn3DWindow(VantrixAPI& facade, NwObj& object, NwObj& frame) {
    // The conditions run from the harmless to those with an effect: the password is asked for only
    // if a 3D window can open at all, and the frame's open control is called last, since calling
    // it may already do the opening.
    Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel();
    GraphObject* frame3D = GraphObjectRecord::find(&frame);
    if (!engine || !frame3D || !facade.OpenObjectAllowed(&frame, true) ||
        facade.Start3DOpenIAControl(&frame))
        return;
    // If the object has no counterpart in 3D, the list stays empty and the window opens on the
    // frame alone.
    std::vector<GraphObject*> shown;
    if (GraphObject* object3D = GraphObjectRecord::find(&object))
        shown.push_back(object3D);
    engine->openObjectInNewWindow(frame3D, shown, true);
}

} // namespace

void VantrixAPI::ShowObject(const char16_t* path) {
    if (path)
        ShowObject(PathVar::findObjectByPath(BaseDLL::ConvertToUtf8(path)));
}

void VantrixAPI::ShowObject(NwObj* object) {
    if (!object)
        return;
    NwObj* location = object->getLocation();
    if (location && location->isKindOf(Network::Class()) && is3DOnlyModel()) {
        showIn3DWindow(*this, *object, *location);
        return;
    }
    ObjectNavigation::showInLocation(*object, ObjectNavigation::Selecting::alone);
}

void VantrixAPI::ShowObjects(const std::vector<NwObj*>& objects, bool useControl) {
    for (NwObj* object : objects)
        if (object)
            ObjectNavigation::openLocation(*object, !useControl);
}

// Runs a method by its path. The text in arguments is passed as one string value and is not split;
// null runs the method without arguments, which is different from passing an empty string. The
// path is resolved without a starting object.
void VantrixAPI::ExecuteMethod(const char* path, const char* arguments) {
    if (!path)
        return;
    PathVar named;
    named.assignText(path);
    MethodCore* method = named.resolveMethod(nullptr, nullptr);
    if (!method)
        return;
    Interpreter::Arguments values;
    if (arguments) {
        values.push_back(TransientObject::allocate());
        values.back()->setString(arguments);
    }
    // The call waits until the method has ended. Its return value is not used here and goes back
    // to be used again, as it would otherwise be lost.
    TransientObject::recycle(Interpreter::executeSynchronously(*method, &method->owner(), values));
}

bool VantrixAPI::IsActiveMDIChildFavoritesAware() {
    return offeredFavourite().object != nullptr;
}

// Two sounds tell two failures apart: the error sound when the active window offers nothing, the
// warning when the favourites refuse the entry. A new entry stands at the end, so with 5
// favourites before the call its text is read at index 5. Both failures return an empty text.
std::string VantrixAPI::addToFavorites() {
    const OfferedFavourite offered = offeredFavourite();
    if (!offered.object) {
        UiApplication::beep(UiSound::error);
        return {};
    }
    if (!Favorites::ofModel().add(*offered.object, offered.member)) {
        UiApplication::beep(UiSound::warning);
        return {};
    }
    return Favorites::ofModel().displayText(Favorites::ofModel().count() - 1);
}

void VantrixAPI::rmFromFavorites(unsigned index) {
    Favorites::ofModel().remove(index);
}

bool VantrixAPI::openFavorite(unsigned index) {
    return Favorites::ofModel().open(index);
}

void VantrixAPI::updateFavoritesView() {
    Favorites::ofModel().showInPane();
}

namespace {

List* listOfLink(ObjLink* link) {
    return link ? dynamic_cast<List*>(link->getOLObject()) : nullptr;
}

} // namespace

// Appends the first column of the list to the box, one entry for each row down to the last used
// one. An empty cell adds an empty entry, so that entry i of a box that was empty before matches
// row i + 1, the number getSelectedList writes. Texts are cut after 1024 characters.
void VantrixAPI::displayList(ObjLink* link, QListWidget* box) {
    List* list = listOfLink(link);
    if (!list || !box)
        return;
    constexpr qsizetype longestEntry = 1024;
    const std::int32_t rows = list->lastUsedRow();
    for (std::int32_t row = 1; row <= rows; ++row) {
        List::CellText cell;
        cell.column = 1;
        cell.row = row;
        TransientObject value;
        list->getCellText(cell, false, value);
        box->addItem(QString::fromUtf8(cell.text ? cell.text : "").left(longestEntry));
    }
}

// Writes the positions of the selected entries, counted from 1, into the first column of the list.
// With the second and the fifth entry selected, row 1 gets 2 and row 2 gets 5. Just as many rows
// are written as there are selected entries.
void VantrixAPI::getSelectedList(ObjLink* link, QListWidget* box) {
    List* list = listOfLink(link);
    if (!list || !box)
        return;
    std::int32_t row = 0;
    TransientObject position;
    // In the box's order, not in the order the entries were selected.
    for (int i = 0; i < box->count(); ++i)
        if (box->item(i)->isSelected()) {
            position.setInteger(i + 1);
            list->setCell(1, ++row, position, true);
        }
}
