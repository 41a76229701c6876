// The core's one door for the main program and the other libraries: one instance, reached
// through Vantrix(), started once through Start, with statics for the main program and
// virtual operations for the user-interface library.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/BreakpointFields.h"
#include "KorvantCore/api/ProductVersion.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/ImageFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMethodEditCtrlView;
class CNetworkFrame;
class CNwGraphicDisplay;
class COpenModelFromDorvDialog;
class CObjectEdit;
class CompTreeEntry;
class DialogElement;
class DialogItem;
class QComboBox;
class CInheritanceAnimationDialog;
class QMimeData;
class CDashboardDialog;
class CFailureDialog;
class CInteractionDialog;
class CRepresentationDialog;
class CSearchNwObjDialog;
class CPredestDialog;
class CTestCmdUI;
class CVantrixDialog;
class CCustAttrStats;
class CPolyCurveAttr;
class QDialog;
class CCustomAttr;
class CheckChCtrl;
class CValue;
class EventCtl;
class GraphObject;
class GridConfigurationData;
class Hierarchie;
struct DCoordinate3d;
struct FillingInformation;
struct FCoordinate3D;
struct MatTokenTransformation;
struct TokenMeasurements;
struct FCoordinate3DPair;
struct HeightAndContours;
class IFrameWindowViewers;
class IntActList;
class ListViewGroupe;
class NwObj;
class ObjLink;
struct FindReplaceValues;
struct OutdatedFeature;
class OLObject;
class PathExtensionList;
class PolycurveData;
class ShowAttrListView;
struct PathExtensionFilter;
struct ShowAttrListFilter;
class Table;
class TolvaneObject;
class QFont;
class QFontMetrics;
class QMenu;
class QPrinter;
class QString;
class QListWidget;
class QWidget;
class BaseMenu;
class Sensor;
class UserMenu;
class Vantrix3dAPI;
class TransientObject;
struct AES_Password;
struct DisplayData;
struct WindowMessage;
enum class WatchPageKind;

class KORVANT_CORE_API VantrixAPI {
public:
    VantrixAPI(const VantrixAPI&) = default;
    virtual ~VantrixAPI() = default;
    VantrixAPI& operator=(const VantrixAPI&) = default;

    // One entry of the method editor's completion list as the editor control keeps it.
    class PathExtensionUI;

    // The one instance, from load time on.
    static VantrixAPI* Vantrix();
    // The facade handed to the windows, which a test may replace; the one instance before that.
    static VantrixAPI& windowsFacade();
    // Keeps the main window, installs its shell services and the core's windows, hands the
    // services and the facade to the user-interface library and, the first time only, makes the
    // core's mailbox and runs the core start-up with the process's arguments.
    static void Start(IFrameWindowViewers* frame, int argc, const char* const* argv);
    // The shell services kept by Start; null before it and in a batch run.
    virtual IFrameWindowViewers* mainFrame() const { return frame_; }
    // Keeps the shell services whose main window owns the library's dialogs; null: none.
    static void setMainFrame(IFrameWindowViewers* frame);

    // The simulation and its animations.
    static bool IsEventCtlRunning(const EventCtl* controller);
    // A controller was made active and still exists.
    static bool IsSimulationStarted();
    static EventCtl* getActiveEventCtl();
    // Opens the controller of the object's frame, or with no object the one last made active.
    static void OpenEventCtl(NwObj* object);
    // The object's origin, the class it was derived from; null for an object without one.
    static NwObj* inqOrigin(NwObj* object);
    // Number 0: the object itself; else the unit of that instance number of a moving-unit
    // class, null when the object numbers no units or none has the number.
    static NwObj* getMUInstance(NwObj* object, std::int32_t number);
    // A moving unit's length, width and height with its booking points along them: the unit's
    // own record, valid while the unit exists; null for an object that is no moving unit.
    static const TokenMeasurements* getMUMeasurements(NwObj* unit);
    // The object's state bits while icons are animated (else none), and the bits it can show.
    static std::uint32_t getStates(const NwObj* object);
    static std::uint32_t getAvailableStates(const NwObj* object);
    // Sensors sit on the line of a poly-node object, but not on a turnplate, corner, converter,
    // pipe or foot path.
    static bool canHaveSensors(const NwObj* object);
    // The dialog of the object's sensor with the id, lane A searched first; nothing for an
    // object that has no sensors or none with the id.
    virtual void openSensor(NwObj* object, int id);
    // The other sensor operations find the sensor by id in the same way; each answers false,
    // nothing or an empty text for an object without sensors and for an id it lacks.
    // The user removes the sensor, asked as the confirmation state (DeleteConfirmation's)
    // says, which keeps the answer; an inherited one is refused in a message box, and a pair
    // goes with both halves. True when it went.
    static bool removeSensor(NwObj* object, std::int32_t id, int& confirmation);
    // A sensor for the lane nearest to the point (metres in the object's frame, y upwards), at
    // the point's distance along the line's curve in steps of 0.1 m, opened in its dialog: it
    // joins the line when the dialog is applied, and goes when the dialog is closed unapplied.
    // Null when none was made, as for a line without a curve or outside a frame.
    static Sensor* createSensor(NwObj* object, const DCoordinate3d& point);
    // Along its lane by the distance, kept on the lane (lane B runs the other way). False for
    // a distance that is no number.
    static bool moveSensorBy(NwObj* object, std::int32_t id, double distance);
    static std::string getSensorTooltip(NwObj* object, std::int32_t id);
    static bool isSensorOnValidPosition(NwObj* object, std::int32_t id);
    // The 3D view is told of every sensor of the object's line, a pair once.
    static void createAllSensorsIn3D(NwObj* object);
    // The walking network as the 3D engine draws it (the network's barredAreas,
    // workplaceCoordinates and workerAreaPaths); the flags are not read.
    static void getBarredAreas(NwObj* frame, std::vector<HeightAndContours>& out,
                               const std::vector<FCoordinate3DPair>*& stairs);
    static const std::vector<FCoordinate3D>&
    getWorkplaceCoordsAndBarredAreaLevels(NwObj* frame, std::vector<std::int32_t>& levels);
    static void getWorkerAreaPaths(NwObj* frame, std::vector<float>& out,
                                   const std::vector<char>* flags);
    static bool IsMUAnimation();
    // The animation of moving units in 3D: the controller that drives the object's frame (null
    // for none), its simulation time in seconds (0 without controller), and where the core
    // holds a unit. A unit held nowhere leaves the record as it is; the selector is filled only
    // when the holder changed.
    static EventCtl* inqEventCtl(const NwObj* object);
    static double GetSimulationTime(const EventCtl* controller);
    static void getMatTokenTransformation(NwObj* unit, MatTokenTransformation& transformation);
    static bool IsIconAnimation();
    static bool IsAnyAnimation();
    static void ToggleMUAnimation();
    static void ToggleIconAnimation();
    // The test-animation mode of the core (TestAnimationClock).
    static void startTestAnimation();
    static void stopTestAnimation();
    // A 3D video recording runs, one frame per interval in seconds (VideoFrameClock), or none
    // (off, 0).
    static void setRecordingVideo(bool on, double interval);

    // Model and program.
    static constexpr const char16_t* versionString =
        u"" KORVANT_PRODUCT_NAME ", Version " KORVANT_VERSION_TEXT;
    virtual bool IsModelLoaded() const;
    // A new model may be made: none is loaded or being loaded.
    virtual bool IsNewModelEnable();
    // A new model with the basic objects chosen for new models; false while one is loaded.
    virtual bool NewModel();
    // With a model loaded, the file is read into it as an object file and the object selected.
    // Otherwise the model file opens; a file that holds an object instead goes, when the user
    // agrees, into a new empty model, and the answer is then whether that gave a folder.
    virtual bool OpenModel(const char16_t* path, bool quiet);
    // Under the model's file, or with saveAs into a file the user chooses; true when saved.
    static bool SaveModel(bool saveAs);
    // Asks as a user's close does; true when the model is closed now.
    virtual bool CloseModel();
    // The start page in front, filling the main window while no model is loaded.
    virtual void OpenStartPage();
    // The start page's tile of the last model looks at its file again.
    virtual void UpdateStartPage();
    // Whether the model's file holds a history of its saves.
    virtual bool HasModelSavingHistory();
    // The model actions of the product-data-management link.
    enum DorvEnum : int {
        dorvOpenModel,
        dorvAddModel,
        dorvCheckIn,
        dorvCheckOut,
        dorvCancelCheckOut
    };
    virtual void DoDorhavenAction(DorvEnum action);
    // A choice of the open-model dialog changed (1 only the user's own models, 2 every
    // revision): the dialog's names are listed anew; a failure is shown.
    virtual void DorhavenAttribute(COpenModelFromDorvDialog* dialog, int choice);
    // 0 when the model is not kept in the product-data-management system.
    static int GetDorhavenState();
    // The model has a file, is loaded and is not yet kept in the system.
    static bool CanAddModelToDorhaven();
    // Hands the model file to the desktop's mail program, after the user may save it first.
    virtual bool SendModelAsEMail();
    // Whether the program may end: the root's "onclosemodel" decides, else the user is asked
    // whether to save; then the libraries' "onclosemodel" methods run with true.
    static bool CanExit();
    // The core's share of the program's end.
    static void OnExit();
    static const char16_t* GetVersionString();
    // The seed numbers and info texts of the method language's random streams in a table
    // editor; the table takes effect when the editor closes. An open one comes to the front.
    static void OpenSeedValuesTable();
    // The five summary texts of the model file (title, subject, author, keywords, comments) in
    // their dialog; they change only on OK. Without boxes nobody can answer, and nothing shows.
    static void OpenFilePropertiesDialog();
    // The preferences, or with modelSettings the open model's settings, at the first page or
    // with unitsPage at "Units"; modeless, one of each kind. Nothing shows with boxes off.
    virtual void OpenPredestDialog(bool modelSettings, bool unitsPage);
    // The dialog was confirmed: its pages take effect.
    virtual void OnApplyPredestDialog(CPredestDialog* dialog);
    // The method editors' font while the preferences show a new one (a size in points).
    virtual void OnPredestChangeFont(bool bold, int size);
    // The model is shown in 3D only.
    virtual bool is3DOnlyModel();
    // The name of the length unit in effect, as the unit settings show it.
    virtual std::u16string GetLengthUnitString();
    // A moving unit's length, width and height, then its booking points along them (fractions),
    // each through the unit's checked setter: the first refusal stops the rest, leaves its text
    // in `errorText` and answers false. False, with no text, for an object that is no unit.
    virtual bool setMUMeasurementsAndBookingPoint(NwObj* unit, double length, double width,
                                                  double height, double bookingX, double bookingY,
                                                  double bookingZ, std::string& errorText);
    // Where a frame's 2D network lies in metres: its smallest x and its largest y (the drawing
    // origin scaled); for anything else the smallest positive double and the largest double.
    virtual void GetNetworkMinXMaxY(NwObj* frame, double& minX, double& maxY);
    // The model's 3D side: started (the engine loaded by name the first time) and closed, with
    // the user asked first when `ask` is set; see View3DStarter and View3DCloser.
    static bool Start3d(const char16_t* path, bool checkConsistency, bool quiet, bool openWindow);
    static bool Close3d(bool ask);
    // A 3D view stopped showing the frame: unless a 2D window shows it, its charts are drawn
    // again, the 3D pictures of them too.
    static void OnClose3DNetwork(NwObj* frame);
    // A model is loaded that is not shown in 3D only.
    static bool canToggle3D();
    // The engine while the model's 3D side runs; null otherwise.
    virtual Vantrix3dAPI* GetVantrix3dAPI();
    virtual void update3DViews();
    // True until the engine is loaded; then the engine's answer.
    virtual bool canOpenNew3DWindow() const;
    // The 3D views are not brought up to date by a run: none runs, or the debugger halted it.
    virtual bool isExplicit3DViewsUpdateNeeded() const;
    // The default 3D grid of new models in the engine's grid dialog, edited in place; the
    // engine is loaded for it when it is not yet (without one the grid stays as it is).
    virtual void editDefault3DGridSettings(GridConfigurationData& grid);
    // The user renames the object: a folder by editing its label in the model tree (while the
    // tree shows), any other object in its rename dialog. Null is ignored.
    virtual void openRenameDialog(NwObj* object);
    // Shows or hides every open dialog of the user-interface library; false when none is open.
    static bool HideAllDialogs(bool hide);
    // More than 15 dialogs of the user-interface library exist (a dialog just made counts);
    // the user is told so.
    static bool checkTooManyPropertyDialogs();
    // The kinds of files the user interface picks through the core's file dialog.
    enum FileTypeSelection : int { textFiles, htmlFiles, xmlFiles, threeDFiles, jtFiles };
    // The file dialog; on OK the path, the chosen filter's index and the preview choice come
    // back and the answer is true. An unknown file type answers false without a dialog.
    virtual bool OpenFileSelectBox(bool open, bool previewOption, FileTypeSelection type,
                                   std::u16string& path, unsigned long* filterIndex, bool* preview);
    virtual bool OpenFileSelectBox(bool open, bool previewOption, const char16_t* filter,
                                   const char16_t* defaultExtension, std::u16string& path,
                                   unsigned long* filterIndex, bool* preview);
    virtual void GetVersion(int& major, int& minor, int& patch, int& build);
    virtual bool IsEventControllerRunning();
    virtual bool IsMUAnimationOn();
    virtual bool IsStartStopChecked();
    virtual bool IsFastForwardChecked();

    // Event-controller commands of the frame windows, the ribbon and the 3D views. The
    // controller of a request is the one of the frame that holds the link's object, else the
    // one last made active. Runs the command of that id (reset 34217, start or stop 34218,
    // without animation 34219, step 1728, step into methods 3342, 1729, 1733, 1746; 34216 opens
    // the controller's dialog, with Shift held its event debugger); false for another id or
    // without a controller.
    virtual bool OnObjectEventCtlCommand(ObjLink* link, unsigned command, bool fromAccelerator);
    virtual void ToggleEventCtlRealTime(ObjLink* link);
    // False without a controller.
    virtual bool IsEventCtlRealTime(ObjLink* link);
    // 0 without a controller.
    virtual double GetEventCtlRealTimeScale(ObjLink* link);
    virtual void SetEventCtlRealTimeScale(ObjLink* link, double scale);
    // The speed position 0 to 100; 100 without a controller.
    virtual int GetEventCtlSimSpeed(const ObjLink* link);
    // The breakpoint list dialog of the request's controller: new 223, edit 224 and delete 225
    // on the selected row (from 1; 0 none), refresh -3, close -2. False when the command did
    // nothing or there is no controller.
    virtual bool BreakPointListAttribute(ObjLink* link, int command, int selectedRow);
    // The breakpoint edit form of that controller: fill -3 gives the fields, accept -2 takes
    // them, cancel -1. False when the form is not open on that controller's list.
    virtual bool BreakPointAttribute(ObjLink* link, int operation, BreakpointFields& fields);
    // The list dialog's rows of that controller, one per breakpoint (none without a list);
    // false without a controller.
    virtual bool BreakPointListRows(ObjLink* link, std::vector<BreakpointRow>& rows);
    // An action of the event debugger of the link's controller: -2 takes the trace file, 23
    // closes the debugger, 220 toggles the breakpoint of the selected event, 229 takes the
    // switches for breakpoints and tracing. Nothing for another object.
    virtual void EventDebuggerAttribute(ObjLink* link, int action);
    // "Time: %" with the exact current time of the link's controller, or "Date: %" with its
    // date; empty without a controller.
    virtual std::u16string getExactSimTimeString(ObjLink* link, bool asDate);

    // The ribbon's generic commands 33200 to 33239: the command and the window that handle one
    // for the active document window (bit 30 cleared), the main window for the event
    // controller's commands; false for another id, without main window, or when the command
    // means nothing now. A frame window has its column (with selection when selectionKnown),
    // and so has a 3D window (with selection also when the 3D window has one); windows of a
    // kind without a table of their own answer as "no document window".
    static bool MapRibbonCommandIDs(unsigned generic, unsigned& command, QWidget*& target,
                                    bool selectionKnown);
    // The string of a ribbon command's tool tip: an id outside the generic range gives itself;
    // a generic one its mapped command, or itself with ownToolTip set where the ribbon keeps
    // the generic text; false when nothing maps.
    static bool MapRibbonToolTipIDs(unsigned id, unsigned& textId, bool& ownToolTip);
    virtual bool InExecution();
    virtual bool IsProtectedExecution();

    // The debugger's stop switches.
    static void ToggleStopOnBreakpnt();
    static void ToggleStopOnError();
    static void ToggleStopOnFormulaError();
    static void ToggleStopOnControl();
    static void ToggleStopOnFormula();
    static void ToggleStopOnErrorHandler();
    static void ToggleStopOnWakeup();
    static bool IsStopOnBreakpnt();
    static bool IsStopOnError();
    static bool IsStopOnFormulaError();
    static bool IsStopOnControl();
    static bool IsStopOnFormula();
    static bool IsStopOnErrorHandler();
    static bool IsStopOnWakeup();
    static bool HasSuspended();
    // Asks, then ends the methods suspended by "waituntil" or "stopuntil"; with only methods
    // waiting for their time, tells that a reset of the controller ends those.
    static void DiscardSuspended();
    // Asks, then removes the breakpoints of every method of the model.
    virtual void RemoveAllBreakpoints(bool unused);
    // The debugger's windows.
    virtual bool IsDebuggerOpen();
    // Brings the open debugger forward.
    static void OpenDebugger();
    // Refreshes and raises the list of methods with errors, or collects them over the whole
    // model and opens it.
    virtual void ShowErrorMeth();
    // An action of the dialog of the object behind the link: a control's id, or -1 discard,
    // -2 apply, -3 fill, -4 close. Nothing for a null or empty link.
    virtual void InvokeAttribute(ObjLink* link, int code);
    // The controls dialog of an object's control list: -3 fills its fields from the list, -2
    // takes them back into it; other codes do nothing.
    virtual void InvokeAttribute(IntActList* controls, CInteractionDialog* dialog, int code);
    // An action of the window of the link's sensor or sensor list, of a line or of a tank: the
    // window's controls go to the sensor's editor, which then acts (-2 apply, -3 fill, -4 close;
    // a sensor's 11, 391 and 392; a list's 700 new, 701 delete, 702 edit). Nothing for another
    // object or one without an open editor. False when the editor refused the dialog's values
    // (it said why), so that the window keeps what was typed.
    virtual bool SensorAttribute(ObjLink* link, int action);
    // A link to the model object that carries the link's sensor or sensor list, for the caller
    // to give back; null for another object.
    virtual ObjLink* GetNwObjLinkFromSensorObjLink(ObjLink* link);
    // Whether the object behind the link is created in 3D, with whether that is its own setting:
    // read into the inheritable check box, or written from it (an inherited one takes the
    // origin's value again) and passed to the derived objects. Nothing for another object.
    virtual void ReadWriteCreateIn3D(ObjLink* link, CheckChCtrl& box, bool read);
    // The user dialog editors' structural actions ("SHOW", "CHANGE", "erase", "insert_text" …
    // "insert_menu", "TREE_MOVE_UP", "TREE_MOVE_DOWN", "DROP_ITEM_ON_TREE"; any case) for the
    // dialog object, with the item they concern or null. Nothing for another object or an item
    // that is not the dialog's.
    virtual void UserDialogFunction(NwObj* dialog, const char* action, DialogItem* item,
                                    bool firstGeneration);
    // The same for a dialog with elements ("SHOW", "INSERT", "CHANGE", "ERASE"; any case), the
    // flag false; the index names the element counted from 1, 0 none.
    virtual void UserDialogFunction(NwObj* dialog, const char* action, int index,
                                    bool firstGeneration);
    // An event of the running item dialog of the item: -3 fill, -2 OK (true takes the values
    // and lets the dialog close), -1 Cancel (true lets it close). False for any other item.
    virtual bool InvokeAttribute(DialogItem* item, int code);
    // The running item dialog's Items dialog: -3 fills its list, -2 takes the list back.
    virtual void PopTextFunction(DialogItem* item, int code);
    // An event of the open element dialog of the element: -3 fill, -2 OK (the values are
    // taken), -1 Cancel; nothing for an element whose dialog is not open.
    virtual void InvokeAttribute(DialogElement* element, int code);
    // The open element dialog's Items dialog: -3 fills its list, -2 takes the list back.
    virtual void PopTextFunction(DialogElement* element, int code);
    // False and 0 for a null item.
    virtual bool DialogItemIsInherited(DialogItem* item);
    virtual bool DialogItemHasChildren(DialogItem* item);
    virtual int getTypeOfDialogItem(DialogItem* item);
    // Whether the failure profile of that index is the object's own, so that its dialog may
    // delete it; false for an inherited one and for an index or object without profile.
    virtual bool IsFailureProfileDeletable(ObjLink* link, int index);
    // Whether the object's user-defined attribute at the position in name order was created
    // here; false beyond the last one and for an empty link.
    virtual bool IsCustomAttrDeletable(ObjLink* link, int index);
    // A code of a failure profile's dialog: -2 apply, -3 fill, -4 closed, 447 remove the
    // profile made for it. Nothing for an index outside the object's profiles.
    virtual void FailureAttribute(CFailureDialog* dialog, int code);
    // An event of a frame's representation dialog: -8 preview, -3 fill, -2 apply, -1 cancel.
    // Nothing when the dialog's object is no frame.
    // False when the frame refused the dialog's values.
    virtual bool RepresentationAttribute(CRepresentationDialog* dialog, int code);
    // An action of an icon's display panel dialog (the codes of DisplayPanelDialog). Nothing
    // when the dialog's object is gone or no icon, or its working table was deleted.
    virtual void DashboardAttribute(CDashboardDialog* dialog, int code);
    // The graphic settings dialog's Apply: the selected vector graphics of the edited frame
    // take its values.
    virtual void SetVectorGraphicAttributes(CNwGraphicDisplay& dialog);
    // What the exit strategy of the object behind the link uses beside its kind: 1 a list
    // (kinds 3 to 6), 2 an attribute and a default successor (kind 23), 3 kind 7's, else 0.
    virtual int GetTypeOfAdditionalDataOfExitStrategy(ObjLink* link);
    // The dialog's Apply: the object takes the values and fills the dialog again.
    virtual void OnApply(ObjLink* link);
    // The dialog became the active window: it loses a transparency it may carry.
    virtual void OnActivate(CVantrixDialog* dialog);
    // The dialog's name field changed: in a frame whose structure is locked the field gets the
    // object's name back and the lock is reported.
    virtual void OnEditName(CVantrixDialog* dialog);
    // A list command of a table window or a dialog, by its code for the list's table editor,
    // and the state the editor gives it; nothing while the list has no open editor.
    virtual void OnListCommand(ObjLink* link, int code);
    virtual void OnListUpdateMenu(ObjLink* link, int code, CTestCmdUI* probe);
    // The statistics report of the link's object (of nothing when it is no model object); a
    // report already open takes the object in.
    virtual void ShowStatisticsreport(ObjLink* link);
    // The same for the objects.
    virtual void ShowStatisticsreport(const std::vector<NwObj*>& objects);
    // The object's open control, asked from a 3D view, runs in the nearest frame or folder that
    // holds the object; true when it took the opening. False for none and for an object
    // without controls.
    virtual bool Start3DOpenIAControl(NwObj* object);
    // The statistic table types for the report dialog, numbered from 0: their captions in
    // order, the keyword of one in the model's language (null outside the types), the types
    // the object offers (false when it offers none) and its default type (-1 for an object
    // that stands in no statistics table).
    virtual void GetHtmlReportStatisticTableCaptions(std::vector<std::string>& captions);
    virtual const char* GetHtmlReportStatisticTableTypeSpec(int index);
    virtual bool GetValidHtmlReportStatisticTableTypes(ObjLink* link, std::vector<int>& types);
    virtual int GetHtmlReportDefaultStatisticTableType(ObjLink* link);
    // A frame whose attribute "StatisticsObject" names at least one object.
    virtual bool HasNetworkStatistics(ObjLink* link);
    // What an extended report's placeholder makes of the object the path names from the base
    // (the base itself when the path names nothing): -1 nothing, 0 an image (any icon object
    // when only images are asked for; else a frame or a file link other than SVG), 1 a fixed
    // drawing (a chart, an SVG file link), 2 an object with statistics tables, 3 a list, 4 a
    // display, 5 a check box. `object` gets the found object's link, null for a base that is
    // no model object.
    virtual int GetHtmlReportObjectType(bool image, ObjLink* base, const char* path,
                                        ObjLink*& object);
    // The nearest frame or folder above the linked object; null when none.
    virtual NwObj* GetParentNetwork(ObjLink* link);
    // The object's path as seen from itself: its name, "~." and the name for a frame or
    // folder; "" for null. Valid until the next call.
    virtual const char* GetRelObjPath(NwObj* object);
    // The merge report for the 3D engine's merges: a new report, anything left over dropped,
    // whose page opens with the title; lines of plain text (UTF-8, escaped here); the page
    // closed and shown in a window of its own titled "Merge Report", an empty one not at all.
    static void startMergeReport(const char* title);
    static void addMergeReportLine(const char* text);
    static void finishMergeReport();
    // A copy of the icon editor's colours (red lowest), valid until the next call; count is
    // set to their number.
    virtual const std::uint32_t* IconEditorGetColorPalette(int& count);
    // A command of the icon editor's window (Shift held with Apply Changes applies and
    // closes); false for one the editor does not know.
    virtual bool OnIconEditorCommand(int command, bool shift);
    // Paints the icon editor's canvas part in the rectangle (canvas pixels).
    virtual void OnDrawIconEditorGrid(DeviceContext& dc, int left, int top, int right, int bottom);
    // A mouse message of one of the icon editor's surfaces (0 the pixel canvas, 1 the preview,
    // 2 the palette, 3 the transparency swatch, 4 the current colours): 512 move, 513 to 515 the
    // left button down, up and double click, 516 to 518 the right one's, at a point of the
    // surface (on the canvas with its scroll position added).
    virtual void InvokeIconEditorCanvas(int canvas, int message, int x, int y);
    // Paints one of the icon editor's small surfaces (1 to 4).
    virtual void OnDrawIconEditorCanvas(int canvas, DeviceContext& dc);
    // The replace-colour tool waits for its colour.
    virtual bool IsIconEditorReplaceColorActive();
    // The icon editor's window chose a tool.
    virtual void IconEditorToolChosen(int tool);
    // The icon editor's name field was edited (UTF-8).
    virtual void IconEditorNameTyped(const char* name);
    // The icon editor's window is to close: after asking about unapplied changes, unless the
    // user cancels.
    virtual void OnIconEditorCancel();
    // Whether the icon editor's canvas takes the dragged content: a file, or one object that
    // shows an icon.
    virtual bool CanDropOnIconEditor(const QMimeData* data);
    // A file dropped onto the icon editor's canvas becomes the icon's picture; an object shown
    // with an icon is edited instead of the one being edited.
    virtual bool OnDropIconEditor(const QMimeData* data);
    // The icon editor's dialog for inherited animation structures: -3 fills its grid, any
    // other mode applies what the grid shows.
    virtual void IconEditorAniAttribute(int mode, CInheritanceAnimationDialog* dialog);
    // True for null; else whether the object may be opened now.
    virtual bool OpenObjectAllowed(NwObj* object, bool interactive);
    // The object's origin, or null.
    virtual NwObj* GetOrigin(ObjLink* link);
    // Locks or unlocks the linked library folder with the password (UTF-8); true for null and
    // for an object that is no folder, false when the password is wrong.
    virtual bool LockLibrary(ObjLink* link, bool lock, const char* password);
    // What the class-library manager asks of the core.
    enum LibMgrMessage : int {
        libMgrOpen = 0,
        libMgrApply = 1,
        libMgrApplyToNewModels = 2,
        libMgrOpenLibraries = 3,
        libMgrUpdateAll = 4,
        libMgrToggleNewModelDialog = 5,
    };
    // Apply the manager's choices to the model or to new models, choose the newest versions,
    // toggle the preference "NewModelDialog"; any other message opens the manager (at its
    // libraries page unless 0), or tells that no model is loaded.
    virtual void SendLibraryManagerMessage(LibMgrMessage message);
    virtual bool IsClass(ObjLink* link);
    // Whether the object is a frame.
    virtual bool IsNetwork(ObjLink* link);
    // The object carries an icon and user-defined attributes.
    virtual bool IsNwIcon(ObjLink* link);
    // Units or workers can stand on the object: it has a material carrier.
    virtual bool CanHaveTokenOrWorker(NwObj* object);
    // The object's 3D object shows captions: every model object but folders, data, comments
    // and buttons.
    virtual bool CanHaveCaptions(NwObj* object);
    // The object's display panel can be edited: an icon object that is no unit and no
    // connector; false for none.
    virtual bool CanHaveDashboard(NwObj* object);
    // The type tests of the class library's context menu; false for null.
    // Exactly a folder.
    virtual bool IsFolder(NwObj* object);
    // Walking up from the object while the objects are folders, the first folder with a lock of
    // its own is locked and not unlocked since the program started.
    virtual bool IsLockedFolder(NwObj* object);
    // Exactly a connector.
    virtual bool IsNwArc(NwObj* object);
    // Exactly a toolbar of the toolbox, and whether the toolbox shows it.
    virtual bool IsNwToolbar(NwObj* object);
    virtual bool IsToolbarVisible(NwObj* object);
    // A folder that carries a library record.
    virtual bool IsLibrary(NwObj* object);
    // A frame or a folder: an object with objects of its own to show.
    virtual bool HasStructure(NwObj* object);
    // A model object with at least one derived object.
    virtual bool HasDerivates(ObjLink* link);
    // The object's location; null for the root folder and for null.
    virtual NwObj* inqParent(NwObj* object);
    // A command of the class library's context menu (ClassLibraryContextMenuActionEnum) on the
    // linked object; nothing without an object or for an action it does not know.
    virtual void ClassLibraryContextMenuAction(ObjLink* link, int action);
    // The keys held at a drop on the model tree.
    enum TreeDropKey : int { treeDropShift = 4, treeDropCtrl = 8, treeDropAlt = 0x20 };
    // Objects of the model tree dropped on the target's item, one after the other, until one
    // ends the drop. A model's object dropped on a folder becomes a class there, made from it,
    // and leaves the model at the drop's end unless Ctrl is held; a connector never does. A
    // class dropped on a toolbar with Shift or Ctrl gets a button there; on a folder with Ctrl
    // it is copied into it, with Ctrl and Shift a class derived from it goes there, with Shift
    // alone it moves there. Without these keys, once its folder is open or unlocked now: with
    // Alt it replaces the target, with everything derived from it, or joins the two folders,
    // once the user agrees; beside the target in the same folder it moves to the target's
    // place. False after an error message, which ends the drop: a copy the class does not
    // make, a name the folder holds already. A lock the user keeps ends it without a message.
    virtual bool DropOnTreeView(NwObj* target, const std::vector<NwObj*>& dragged, int keys);
    // The paths of the stations a robot serves, as its angle table names them relative to the
    // robot's frame, in the table's order; none for an object that is no robot.
    virtual std::vector<std::string> getStationsOfRobot(NwObj* robot);
    // Makes the control method that the path field names, or that its default name proposes,
    // as a user-defined method of the link's object and writes its path into the field.
    virtual void CreateControlAsFreeAttr(ObjLink* link, CObjectEdit* field);
    // The value page of a user-defined attribute is set up, and the user picked a type on it.
    virtual void OnInitValueDialog(CValue* page);
    virtual void OnFreeAttrDialogChanged(CValue* page);
    // The sorter's Attributes page, after its criterion or its property's group changed: the
    // property list or the attribute's field follows the group chosen.
    virtual void OnSorterDialogChanged(ObjLink* link);
    // The attribute dialog of the link's object, run from its "User-defined" page: a new
    // attribute, or with `modify` the one selected on the page.
    virtual void EditCustomAttribute(ObjLink* link, CCustomAttr* page, bool modify);
    // The statistics table of the attribute a statistics page shows, in a window of its own.
    virtual void OnShowStatsTable(CCustAttrStats* page, NwObj* object);
    // Its pies of durations and of frequencies, or its frequency histogram, each in a chart
    // window of its own; nothing while the attribute keeps no statistics.
    virtual void OnShowStatsDuration(CCustAttrStats* page, NwObj* object);
    virtual void OnShowStatsFrequency(CCustAttrStats* page, NwObj* object);
    // Whether the object offers the menu command now.
    virtual bool IsCommandUIEnabled(ObjLink* link, int command);
    // The 3D view runs.
    virtual bool Is3dStarted();
    // The modeless segments table of the object's curve, the curve page its parent, editable
    // unless the segments are the class's; null when the object lies along no curve.
    virtual QDialog* openCurveSegments(CPolyCurveAttr* page, NwObj* object, bool editable);
    // The 3D engine takes the curve of the linked object, its width and its base height.
    virtual void submitPolyCurveData(ObjLink* link);
    virtual bool IsModelLanguageGerman();
    // The path names an object seen from the link's object (absolute without one), passing the
    // type filter when one is given (words separated by ";").
    virtual bool IsValidPath(ObjLink* context, const char* path, const char* filter);
    // The texts of one of the core's choice lists, in their order: 0 a chart's line styles, 1
    // its line weights, 2 its marker kinds; none for any other list.
    static constexpr int lineStyleChoices = 0, lineWeightChoices = 1, markerChoices = 2;
    virtual std::vector<std::u16string> PopUpMenu_entries(int listId);
    // The core's value lists of the 3D pages, each entry a keyword's text and a token: 8 to 12
    // how a graphic stands in a worker's way, 13 the state displays, 14 the forms of a store.
    // The combo box shows the list's texts and selects the entry of the token, none when no
    // entry has it; an unknown list leaves the box empty.
    static void PopUpMenu_fill(int listId, QComboBox& combo, int token);
    // The token of the selected entry: with no selection the first entry's; 0 for an empty
    // list.
    static int PopUpMenu_inqActiveToken(int listId, const QComboBox& combo);
    // The path names an attribute passing the attribute filter (blank-separated words): for
    // now the attributes that are objects of their own, such as methods.
    virtual bool IsValidPathAttr(ObjLink* context, const char* path, int editType,
                                 const char* filter, bool startsInObjectItself);
    // The container of what an absolute path names, for the pickers: the text (at most 2047
    // characters) without a final dot and without its last name; "." for a name right below
    // the root and for a text without dots. Valid until the next call.
    virtual const char* CutObjPath(const char* path);
    // The absolute path of an object or attribute as the owner keeps it: in mode 2 an object's
    // path from the owner's location ("" for anything else), in mode 4 an attribute path from
    // the owner ("~" its location, the attribute alone for its own), in other modes as a
    // method writes it ("self" the owner). A table of an object stands for the object; without
    // owner the path stays as it is. Valid until the next call.
    virtual const char* MakeRelativeAttrPath(ObjLink* owner, const char* path, char mode);
    // The path of what the link names: a table editor's table, or a model object, with
    // `isContainer`, when given, telling whether the object is a frame or folder; "" for
    // anything else. Valid until the next call.
    virtual const char* GetPathFromObjectPtr(ObjLink* link, bool* isContainer);
    // The absolute path of the object a path names from the base: the object itself (not in
    // mode 4), else the object of the attribute it names; "" for neither or without a base.
    // `isContainer`, when given, tells whether that object is a frame or folder. Valid until
    // the next call.
    virtual const char* GetStartObjPath(ObjLink* base, const char* path, bool* isContainer,
                                        char mode);
    // The attribute picker's names of an object: built-in members that hold a value of their
    // own (no arguments, no methods, no lists) and, for icons, user-defined attributes, each
    // kept when a data-type word fits ("?Name" for a value that is an object of that class),
    // with only watchable ones when asked. Appended to `names`.
    virtual void ReadAttributes(NwObj* object, bool builtIn, bool userDefined, const char* words,
                                bool onlyWatchable, std::vector<std::string>& names);
    // The same for the object under an absolute path ("" or "." the root folder, a final
    // ".self" ignored); nothing when the path names no object.
    virtual void ReadAttributes(const char* path, bool builtIn, bool userDefined, const char* words,
                                bool onlyWatchable, std::vector<std::string>& names);
    // Whether ReadAttributes would name at least one attribute of the object.
    virtual bool NodeHasValidAttribute(NwObj* object, bool builtIn, bool userDefined,
                                       const char* words, bool onlyWatchable);
    // The item data of an object picker's entry, one bit each.
    enum PickedNode : int {
        pickedFits = 1,           // passes the class filter, or there is none
        pickedEnterableFrame = 2, // a frame whose opening no open control takes over
        pickedFolder = 4,
        pickedHoldsAttribute = 8, // holds an attribute of the wanted types
    };
    // The object picker's entries: the named objects of the frame or folder under the path
    // (a final ".self" ignored), in their order, each with the bits of PickedNode as its
    // item data (Qt::UserRole). Option 4 marks the objects that hold a fitting attribute,
    // option 2 offers every object to the class filter, otherwise only those and the frames
    // and folders. The filter's ";"-separated entries: a class or pseudo-class adds what it
    // matches, "&" lets on only what matches it or carries another bit, "!" drops what only
    // matches it.
    virtual void ReadNodes(QListWidget* box, const char* framePath, const char* classFilter,
                           const char* words, bool builtIn, bool userDefined, char options,
                           bool onlyWatchable);
    // The names of the fitting sub-attributes of the attribute that the path names from the
    // base: the members of an object value, the parameters of a random time's distribution,
    // the sub-members of a user-defined attribute; each kept as ReadAttributes keeps a
    // member, a "?Name" word reading the sub-attribute itself. Nothing when the path names
    // a sub-attribute already, a method or no attribute. Appended to `names`.
    virtual void ReadSubAttributes(ObjLink* base, const char* attributePath, const char* words,
                                   bool onlyWatchable, std::vector<std::string>& names);

    // An object's attribute list window, served through its view. The typed text written as
    // the row's value (a number alone into an attribute of type any as a real), a refusal
    // shown, then the value and its inheritance marker read back into the row.
    virtual void EditShowAttributList(const char* text, ShowAttrListView* view, int row);
    // The editor of an in-place edit of the row's value: its data type's name ("string" with
    // the member's allowed values as choices, when it offers them); "" when the cell is not
    // edited in place: a locked folder that stays locked, a member that is no value of its
    // own, or a user-defined list or method, whose own editor opens instead.
    virtual const char* EditAttributListAllowed(ShowAttrListView* view, int row,
                                                std::vector<std::string>& choices);
    // The listed object's link (no new use); null for no view.
    virtual ObjLink* GetShowAttributListObjLink(ShowAttrListView* view);
    // The rows filled anew with the filter; nothing for no view.
    virtual void RefreshShowAttributList(ShowAttrListView* view, const ShowAttrListFilter* filter);
    // Orders two rows by their item data under a sort key: 1 names, 4 kinds, 5 signatures
    // from their argument list on; a negative key reverses, any other key keeps the order.
    using AttributeListCompare = int (*)(std::uintptr_t first, std::uintptr_t second, int key);
    virtual AttributeListCompare GetShowAttributListSortFunc();
    // The window closes: the view gives up its link and its rows.
    virtual void DeleteShowAttributList(ShowAttrListView* view);
    // Whether a dialog action is under way (InvokeAttribute runs), which tells changes the
    // user makes in a dialog from others.
    static bool isInvokingAttribute();
    // The model comparison: a command of its window for an entry of its tree; the tree's items
    // again after the window's filter changed; an entry's object in the open model (null for
    // the compared model's only) and its kind.
    virtual void InvokeAttribute(CompTreeEntry* entry, int code);
    // A structure or inheritance window's command for the hierarchy it shows (-1: the window
    // closes, and the hierarchy goes with it).
    virtual void InvokeAttribute(Hierarchie* hierarchy, int code);
    virtual void UpdateCompTreeView();
    virtual NwObj* GetCompTreeObject(CompTreeEntry* entry, int& kind);
    // With a model loaded, asks for a second model file and compares the two; otherwise
    // nothing.
    static void OpenModel2Compare();
    // Searches the model's methods for outdated language features and lists them.
    static void FindOutdatedFeatures();
    // One name of a built-in function per call for the user interface's lists: the next of the
    // language code (7 English, 10 German, 30 every name offered); null after the last, and
    // the walk starts again.
    virtual const char* GetKorscriptFunctionName(int language);
    // An integer value, or a number within the 32-bit range cut toward zero; false for another
    // number (the integer then 0) and for any other value (the integer unchanged).
    static bool readValueFromTransientObject(const TransientObject& value, int& integer);

    // The method language's tables for the 3D engine. Types are the tables' data-type codes,
    // 0 for none; columns and rows count from 1, column 0 and row 0 are the index lines.
    // A new table of the type for all columns, named, which the caller holds; with `out` the
    // value holds it instead, through a list variable of the same name.
    static Table* createTable(std::uint8_t type, const char* name, TransientObject* out);
    // The type of the column (every column for -1) unless 0, and the name in its header cell.
    static void setTableColumnFormat(Table* table, int column, std::uint8_t type, const char* name);
    // Whether the table has these column types (one for all, or one per column; 0 takes any,
    // a length takes a real) and, with `columns` not 0, that many columns; an index mode above
    // 0 expects row names, below 0 none, 0 does not care, and above 0 an empty table passes.
    // A mismatch is told in `error`, which a pass makes void.
    static bool checkTableFormat(const Table* table, int columns,
                                 const std::vector<std::uint8_t>& types, int indexMode,
                                 TransientObject* error);
    // The fixed counts; 0 or less fixes none.
    static void setTableDimensions(Table* table, int columns, int rows);
    // Every row goes, with its name; the column names stay.
    static void clearTable(Table* table);
    static void setTableHeadersActive(Table* table, bool columnIndex, bool rowIndex);
    // A cell as the method language reads it; false for an empty cell, one of another kind
    // and an integer read of a number beyond the 32-bit range (which gives 0).
    static bool readValueFromTable(Table* table, int column, int row, int& value);
    static bool readValueFromTable(Table* table, int column, int row, double& value);
    static bool readValueFromTable(Table* table, int column, int row, std::string& value);
    static bool readValueFromTable(Table* table, int column, int row, Table*& value);
    // A cell converted to its column's type; a table goes in held by a list variable, which
    // takes over the caller's hold on it.
    static void writeValueToTable(Table* table, int column, int row, int value);
    static void writeValueToTable(Table* table, int column, int row, double value);
    static void writeValueToTable(Table* table, int column, int row, const char* value);
    static void writeValueToTable(Table* table, int column, int row, Table* value);
    static void writeVoidToTable(Table* table, int column, int row);
    // The refusals of a table a method passed.
    static void setAmbiguousIndexErrorToTransientObject(TransientObject* value, int row);
    static void setEmptyIndexErrorToTransientObject(TransientObject* value, int row);
    static void setNoValidTableErrorToTransientObject(TransientObject* value, const Table* table);
    static void setWrongTableFormatErrorToTransientObject(TransientObject* value,
                                                          const Table* table);
    // An animation path of curve segments and their times from a table of their rows; false,
    // told in `error`, for a table of another shape.
    static bool setAnimationPolycurveFromTable(Table* table, PolycurveData& curve,
                                               std::vector<double>& times, TransientObject* error);
    static void getAnimationPolycurveAsTable(Table* table, const PolycurveData& curve,
                                             const std::vector<double>& times);
    // The text that replaces a feature the search found, and a second choice or null.
    virtual const char* GetNewKeywords(const OutdatedFeature& feature, const char*& alternative);
    // The method of that index leaves the feature's list.
    virtual void removeMethodFromOutdatedFeature(const OutdatedFeature& feature, int index);
    // The use of that index leaves the lines of the feature's method of that index.
    virtual void removeUseFromOutdatedFeature(const OutdatedFeature& feature, int index, int use);
    virtual void deleteOutdatedFeaturesList();
    // The feature of that index in the features window was chosen: its find-and-replace dialog
    // shows its methods. Nothing for an index past the features.
    virtual void OpenOutdatedFeature(int index);
    // Shows the find text at the use of that index in the feature's method of that index in the
    // method editor, after replacing a selection that is the find text when a replacement is
    // given; a negative use replaces every use. 0 shown (every use replaced), 1 replaced, 16
    // no method or editor, 48 not found.
    virtual int FindReplaceOutdatedFeature(const char16_t* find, const char16_t* replacement,
                                           const OutdatedFeature& feature, int index, int use);
    virtual void deleteOutdatedObserversList();
    // The observer of that index in the outdated observers window was chosen, or the object of
    // that index in the window of its objects: the object's dialog shows its observers.
    virtual void OpenOutdatedObserver(int observer);
    virtual void ShowOutdatedObserverAt(int observer, int object);
    // The watch window with the suspended methods.
    static void ShowSuspended();
    // Asks, then deletes the watch expressions of every method and the global ones.
    static void DelDebugExpressions();
    virtual void OnShowExpressions();
    // A Suspended page came to the front: it refreshes itself while it is shown.
    virtual void OnShowSuspendedPage();
    // A command of the debugger's windows by its id; whether it applies and its switch is on.
    virtual void Interpreter_Ictl(int command);
    virtual void GetDebuggerCommandState(int command, bool& enabled, bool& checked);
    // The user closed the debugger window.
    virtual void OnCancel();
    virtual void CloseWatchWindow();
    // The user edited or checked the expression in that row of the expressions page.
    virtual void EditWatchExpression(int row, const char16_t* text, bool global);
    // The user edited the value of a variable row: "name := text" runs in the shown frame; a
    // beep when it fails.
    virtual void EditWatchVariable(const char16_t* name, const char16_t* text);
    // The user clicked the row of a list page (call stack, call chains, suspended).
    virtual void OnWatchListClick(WatchPageKind page, int row);
    // A context command (show 34118, open 34381) on the object that the name or expression of a
    // grid page's row gives in the shown frame.
    virtual void OnWatchObjectCommand(const char16_t* text, int command);

    // The profiler.
    static void activateProfiler(bool on);
    static bool isProfilerActive();
    static void resetProfile();
    // The report in a new window.
    static void showProfile(bool withCallCycles);
    // Languages and folders.
    virtual int GetUILanguageV();
    virtual std::u16string GetTemplateDirectory();
    // The model language's code (7 English, 10 German).
    virtual int GetModelLanguage2();
    virtual const char16_t* GetLanguageString(int index);
    // The localised keyword of the number (a class's display name) in the user-interface
    // language; empty for a number without one.
    virtual std::u16string CallLocalizer(int number);
    // Console: the categories print, info, message and debug.
    virtual void GetConsoleFilter(bool& print, bool& info, bool& message, bool& debug);
    virtual void SetConsoleFilter(bool print, bool info, bool message, bool debug);
    virtual void InformConsoleVisible(bool visible);
    // A line in the category debug, else info; a null text writes nothing.
    virtual void WriteToConsole(const char* text, bool debug);
    virtual void WriteToConsole(const char16_t* text, bool debug);
    // A line of a problem met while a model is read: on the console and, during a load, in its
    // protocol, as the file readers print their notes.
    virtual void WriteToReadErrorLog(const char* text);

    // Table windows. Each names its editor by the window's link; a link that names no editor
    // does nothing. The text typed for the current cell, which the list gets when the cell is
    // left or the window closes.
    virtual void SetCurrentBoxValue(ObjLink* link, const char16_t* text);
    // A key that moves the current cell: Return down, Tab right, the arrow keys; Shift turns
    // Return and Tab back.
    virtual void MoveBox(ObjLink* link, int key, bool shift, bool ctrl);
    // The user picked a cell of the grid (columns and rows from 1).
    virtual void SelectListCell(ObjLink* link, int column, int row);
    // The table view paints the rectangle of its client area (a width or height of 0: all of
    // it) into the device context.
    virtual void ListDraw(ObjLink* link, DeviceContext* context, int x, int y, int width,
                          int height);
    // A window message of the table view: keys, characters, buttons, mouse moves, its size.
    virtual void ListEvent(ObjLink* link, std::uint32_t message, std::uint64_t wParam,
                           std::int64_t lParam);
    // The scroll bars and the wheel, with the platform's codes (0 a line up, 1 a line down,
    // 2 a page up, 3 a page down, 5 the thumb at the position).
    virtual void OnVScroll(ObjLink* link, int code, int position);
    virtual void OnHScroll(ObjLink* link, int code, int position);
    // What a drop of the data would do on a table view: 3 (copy or move) for the process's
    // own cells or a text, else 0.
    virtual int OnDragEnter(ObjLink* link, const QMimeData* data);
    // What the data dragged over the point of a table view would do there: 1 copy (Ctrl held),
    // 2 move, 0 nothing.
    virtual int OnDragOver(ObjLink* link, const QMimeData* data, int x, int y, bool ctrl);
    // The data dropped at the point of a table view; true when its editor took it.
    virtual bool OnDrop(ObjLink* link, const QMimeData* data, int x, int y);
    // A dialog's group view shows the list the link names (or that the node it names carries)
    // through a new editor, whose calls name it by that link; false when the list has an
    // editor already or the link names none.
    virtual bool SetListResources(ObjLink* link, ListViewGroupe* group);
    // The dialog's group view goes: its editor writes a pending edit into the list and closes.
    // An editor of a table window stays.
    virtual void CloseListEditorPage(ObjLink* link);
    // The text of a table window's comment box, which becomes the list's own comment.
    virtual void SetComment(ObjLink* link, const char* text);
    // Escape in an edit box: the typing is dropped.
    virtual void ResetBoxContents(ObjLink* link);
    // Where in the table view a menu opened by the keyboard shows (a corner of the marked
    // block or of the current cell); (0, 0) while the list has no open editor.
    virtual void GetListContextMenuPos(ObjLink* link, int& x, int& y);
    // The entries that users gave the menu of the list behind the link (its editor, the list,
    // or a node carrying a list) go at the end of the table view's context menu, after a
    // separator: entry i with the command firstCommand + i as its data, "-" as a separator.
    virtual void ListCreateContextMenu(ObjLink* link, unsigned firstCommand, QMenu* menu);
    // Runs the entry of the list's menu that the table view's menu item, counted from 1,
    // stands for; false when the list has no menu or no such entry.
    virtual bool ListHandleContextMenu(ObjLink* link, int item);
    // The data type of a grid column of the list behind the link, the column taken as the
    // list's; 0 when the link names no list.
    virtual std::uint8_t GetColumnDataType(ObjLink* link, int column);
    // The data type of columns whose cells name objects.
    static constexpr std::uint8_t objectColumnType = 5;
    // A double click on a grid cell of the list behind the link: a cell of an object column
    // opens the dialog of the object it holds; true when one opened. `screenX` and `screenY`
    // are where the pointer was.
    virtual bool ListDblClick(ObjLink* link, int column, int row, int screenX, int screenY);
    // F2 or a double click with Shift in an edit box of a table window: what the current cell
    // of the editor behind the link holds opens, unless the pointer last rested on the border
    // of a hidden column.
    virtual void ListDblClick(ObjLink* link);
    // The user closes the window of the object behind the link; the core decides whether and
    // how it closes.
    virtual void OnCancel(ObjLink* link);

    // Windows of the user-interface library. Disables every shown, enabled main window and
    // dialog; when the main window was already disabled (a modal state in force), the windows it
    // disables are recorded under the token it answers (1 upwards), else the token is 0.
    virtual int DisableAllWindows();
    // Enables the windows again: token 0 every main window and dialog, a token exactly those it
    // recorded. A closing window that another token recorded enables nothing: that token takes
    // over the windows instead.
    virtual void EnableAllWindows(int token, QWidget* closing);
    // Shows text `number` of the core's string table and waits for the user; answers the button.
    virtual int DisplayNwMessage(int number, int buttons, int icon);
    // The same with the text's "%" filled by the argument.
    virtual int DisplayNwMessageWith(int number, const char16_t* argument, int buttons, int icon);
    // A text the caller made, shown as the core's texts are.
    virtual int DisplayNwMessage(const char16_t* text, int buttons, int icon);
    // Text `number` of the core's string table, valid until the message ring comes round.
    virtual const char16_t* CallErrorArgs(int number);
    // The same with the text's "%" filled by the argument.
    virtual std::u16string CallErrorArgs(int number, const char16_t* argument);
    // The page of the installed HTML help; empty when no help is installed.
    virtual std::u16string GetHelpFilePath();
    // A help command of the windows (contents 301, index 302, the object's class 304) for the
    // linked object; the class topic of none or of no model object is the empty one.
    virtual void ShowHelp(int command, ObjLink* link);
    // The same with the topic or keyword given; null is the empty one.
    virtual void ShowHelp(int command, const char16_t* text);
    // The installation folder, ending in a separator.
    virtual std::u16string GetApplicationDirectory();
    // The model may reach the computer (files, processes, the desktop's handlers, URLs).
    virtual bool MayReachComputer();

    // Counted links to model objects for the user interface; null stands for none throughout.
    virtual ObjLink* GetObjLink(NwObj* object);
    // The link of an object that is no model object, such as a sensor.
    virtual ObjLink* GetObjLink(OLObject* object);
    // The link of a model object or of a list.
    virtual ObjLink* GetObjLink(TolvaneObject* object);
    // The link of the object the path names.
    virtual ObjLink* GetObjLink(const char* path);
    virtual TolvaneObject* GetTolvaneObject(ObjLink* link);
    virtual OLObject* GetOLObject(ObjLink* link);
    // The object when it is a model object.
    virtual NwObj* GetNwObj(ObjLink* link);
    virtual void ForgetObjLink(ObjLink* link);
    // The holder takes the new link (counted) and lets the old one go.
    virtual void SubstituteObjLink(ObjLink*& holder, ObjLink* replacement);
    virtual const ObjLink* GetNextObjLink(const ObjLink* link);

    // Model protection. The key for an encrypted model stream: with tryKnown the model's or
    // the last closed model's key (tryKnown is cleared when there is neither), else one the
    // user types; null when the user cancels. Without a file name the key becomes the model's.
    virtual const AES_Password* GetIdentP(bool& tryKnown, const char16_t* fileName);
    static bool HasModelPassword();
    // Asks for the model's new password; an empty one removes it.
    static void EncryptModelFile();

    // Stations whose places lie in a grid. Without a grid carrier the dimensions are 0 and a
    // change is refused with a message that says so.
    virtual bool HasArrayCarrier(const NwObj* object);
    // A transporter, or a station whose carrier is exactly a grid carrier (a worker's is not):
    // its units may stand in an animation area.
    virtual bool OffersArrayCarrier(const NwObj* object);
    virtual void GetDimensionOfArrayCarrier(NwObj* object, int& x, int& y);
    // Takes the new columns and rows as the grid's own; on refusal `message` says why.
    virtual bool SetDimensionOfArrayCarrier(NwObj* object, int x, int y, std::string& message);

    // The main window's panes.
    // The three-letter code of the user-interface language ("ENU") and its end, into at least
    // four units.
    static void GetLanguageSetting(char16_t* buffer);
    // The class-library tree again from the model, through the shell services.
    virtual void UpdateTreeView();
    // The small icon of the object's windows: its "ClassLibrary" icon at the tree's size when it
    // has one, else its model-tree image from the shell services; empty for no object or
    // without shell services.
    virtual ImageFile::Picture GetIcon(const ObjLink* link);
    // The object's "ClassLibrary" icon handed to `append`, which answers its index among the
    // tree's images; -1 when the object has no such icon.
    virtual int
    AddClassLibraryIconToTreeView(const std::function<int(const ImageFile::Picture&)>& append,
                                  NwObj* object);
    // Renames as the user does; false when the name is refused.
    virtual bool SetName(NwObj* object, const char* name);
    virtual void SetSelected(ObjLink* link, bool selected, bool unused);
    // The object's window or dialog; with useControl its open control runs instead when it has
    // one.
    virtual void OpenObject(ObjLink* link, bool useControl);
    // The object at the path (seen from the link's object, or absolute without one) opened as
    // OpenObject does; a method would open at the line. False when the path names nothing.
    virtual bool ObjOpen(ObjLink* context, const char* path, bool useControl, int line);
    // The object at the path shown where it lies: in a folder alone selected in the model tree
    // brought up to date; in a frame selected alone and the frame's window opened (in a model
    // shown in 3D only, selected alone). Nothing when the path names nothing or an object
    // without location.
    virtual void ShowObject(const char16_t* path);
    // Each object that has a location selected there and its location opened: through the
    // location's open control with useControl, else its dialog.
    virtual void ShowObjects(const std::vector<NwObj*>& objects, bool useControl);
    // Runs the method at the (UTF-8) path at once to its end: with the text as its one string
    // argument, or with none for null. Nothing when the path names no method.
    virtual void ExecuteMethod(const char* path, const char* arguments);
    // The favourites: whether the active document window offers one, adding it (its text, empty
    // after the error sound when there is none, the warning when it is listed), removing,
    // opening and showing them.
    virtual bool IsActiveMDIChildFavoritesAware();
    virtual std::string addToFavorites();
    virtual void rmFromFavorites(unsigned index);
    virtual bool openFavorite(unsigned index);
    virtual void updateFavoritesView();
    // A list's column 1 in a list box: the text of every row, and the other way the positions
    // (from 1) of the box's selected entries written into rows 1, 2, ... Both do nothing for a
    // link to no list.
    virtual void displayList(ObjLink* list, QListWidget* box);
    virtual void getSelectedList(ObjLink* list, QListWidget* box);

    // Method editors, each named by the link to its editor. A method editor's view was made
    // for the core left in CMethodEditCtrlView::s_pCoreToOpen: the core's editor binds to it.
    virtual void OnEditorCreate(CMethodEditCtrlView* view);
    // A command of the editor; true when the core handled it (also for a link to no editor).
    virtual bool OnEditorCommand(ObjLink* editor, unsigned command);
    // The state of a command's attribute as the core decides it; false when it leaves it to the
    // control.
    virtual bool OnEditorUpdateCommandUI(ObjLink* editor, unsigned attribute, bool& enabled,
                                         bool& checked, bool& hasText, std::u16string& text);
    // Whether the caret stands on the name of an object that the open commands would open:
    // directly (mode 0) or through what it refers to (mode 2).
    virtual bool IsEditorOpenObjCmdVisible(ObjLink* editor, int mode);
    // The window's title from the editor, with the change mark when modified.
    virtual void OnEditorUpdateTitle(ObjLink* editor, QWidget* window, bool modified);
    // The core's breakpoint at or before the control's line (from 0), or -1.
    virtual int EditorFindBreakPoint(ObjLink* editor, int line, bool instance);
    // Sets or removes a breakpoint at the line, which comes back where it landed; false when
    // nothing changed.
    virtual bool OnEditorToggleBreakPoint(ObjLink* editor, int& line, bool instance, bool flag);
    // Moves the breakpoint at `from` to the line `to`, which comes back where it landed; false,
    // with a beep, when it stays.
    virtual bool OnEditorChangeBreakPoint(ObjLink* editor, int from, int& to, bool instance);
    // The path of the method an editor shows, or of the model object the link names; null for
    // neither. Valid until the next call.
    virtual const char* GetObjPath(ObjLink* link);
    // The window's caption: the title, then " - " and the path when there is one; with
    // pathFirst the path, then " - " and the title. Set only when it differs.
    virtual void SetWindowTitle(QWidget* window, const char16_t* title, const char* path,
                                bool pathFirst);
    // Replaces the dialog's text in the source of the method at the absolute path; the number of
    // replacements, 0 when the path names no method. `compileFailed` is raised when the method no
    // longer compiles.
    virtual int ReplaceInMethod(const char16_t* path, const FindReplaceValues& values,
                                bool& compileFailed);
    // The Find Object window's search from its frame (its settings and the shared ones): one
    // line per hit into its result list. A regular expression that does not compile is
    // reported and searches nothing; so does a start path that names nothing, silently.
    virtual void SearchNwObj(CSearchNwObjDialog* dialog);
    // Opens what a result line's path names (percent-encoded): a method in its editor, where
    // the window's attribute and source searches go on with its text and options (upwards
    // with Shift held), an object's window, or the editor of an object's list or table. With
    // openClass the class it is inherited from. Nothing for a path that names nothing.
    virtual void DlgOpenNwObj(const char16_t* path, bool openClass, bool shiftHeld,
                              CSearchNwObjDialog* dialog);

    // The printer the core uses: the one the user chose last (its name), kept until another
    // is chosen.
    virtual void PrinterSetDevModeAndNames(const QString& printerName);
    // The printer chosen, or the system's default printer when none was, goes into the print
    // dialog's printer; false, with the printer left as it was, when there is no printer.
    virtual bool PrinterFillDlgCfg(QPrinter& printer);
    // A printer of the name (letter case aside; else the last whose name contains it), or the
    // default printer for an empty name; null when there is none. The caller owns it; the
    // choice made before is forgotten.
    virtual QPrinter* PrinterCreateDC(const QString& name);
    // The path of the method an editor shows, empty without one.
    virtual std::u16string EditorGetMethodPath(ObjLink* editor);
    // The names the text declares, for the editor's colours: the method language collects the
    // parameters and locals (with the counters of for loops) in the editor's syntax.
    virtual void EditorGetMethodSymbols(ObjLink* editor, const std::u16string& text);
    // A method's printed page: 72 dots per inch and the margins left, top, right and bottom.
    virtual void EditorGetPrintParameters(int& resolution, int& left, int& top, int& right,
                                          int& bottom);
    // The font methods are printed in at the vertical resolution; the caller owns it.
    virtual std::unique_ptr<QFont> EditorGetPrintFont(int verticalResolution);
    // The editor font's height one zoom step from the current height (0 keeps it, -32768 the
    // smallest size, 32767 the last): the standard sizes and those of the font's family.
    virtual int EditorGetAdjustedFontSize(short step, const QFont& current, int resolution);
    // The method text laid out for printing: numbered lines, a line too wide for the width
    // (measured with the metrics; none measures nothing) cut into pieces that fit.
    virtual std::u16string EditorFormatForPrinting(const std::u16string& text, int width,
                                                   const QFontMetrics* metrics);
    // The value tooltip at the cursor: the expression there, " = " and its value; false when
    // it has none.
    virtual bool EditorUpdateTooltip(ObjLink* editor, int cursor, std::u16string& text);
    // The method editor's completion list for the path that ends at the cursor (an index into
    // the editor's text) and the length of the name typed after its last dot; null, with
    // length 0, inside a string or where nothing continues the path.
    virtual void EditorGetPathExtensionList(ObjLink* editor, int cursor, int& prefixLength,
                                            PathExtensionList*& list);
    // The editor's current list stays valid, or is fetched anew at the next keystroke.
    virtual void EditorSetPathExtensionListValidity(ObjLink* editor, bool valid);
    // Whether typing the character at the cursor opens the completion tooltip, with its text
    // and where the name ends in it.
    virtual bool EditorIsTooltipToBeOpened(ObjLink* editor, int cursor, char16_t character,
                                           std::u16string& text, int& nameEnd);
    // The method editor's completion list. A record of its own, empty; the caller owns it.
    virtual std::unique_ptr<PathExtensionUI> EditorCreatePathExtensionUI() const;
    // The number of entries; 0 without a list.
    virtual int EditorGetPathExtensionListSize(const PathExtensionList* list) const;
    // The entries less the method's variables not valid at the line.
    virtual int GetNumVisiblePathExtensions(const PathExtensionList* list, int line) const;
    // Decides every entry's visible flag at the line and adds the display text of each visible
    // one to the list box's texts, in list order.
    virtual void EditorFillPathExtensionListbox(PathExtensionList* list,
                                                const PathExtensionFilter& filter, int line,
                                                std::vector<std::u16string>& listBox);

    // Frame windows, each named by its link to the frame. The window's view was made.
    virtual void OnOpenNetwork(ObjLink* link, CNetworkFrame* frame, QWidget* view);
    // A window event of that number (5: the view was made), or a command of the window's context
    // menu on the object under the menu.
    virtual void OnNetworkEvent(ObjLink* link, CNetworkFrame* frame, QWidget* window, int event);
    // The view's pixels (left, top) to (right, bottom) painted into the context.
    virtual void OnDrawNetwork(ObjLink* link, DeviceContext& dc, int left, int top, int right,
                               int bottom);
    // A message of the view; false when the core took it (the view then does nothing more).
    virtual bool InvokeNetworkCanvas(ObjLink* link, QWidget* view, const WindowMessage& message);
    // Whether the frame's window takes the dragged data: objects of the model, or a text naming
    // some.
    virtual bool CanDropOnNetwork(ObjLink* link, const QMimeData* data);
    // What dropping the dragged objects at the pixel would do, said by the node there (with Alt
    // held, what replacing it would do); empty when it says nothing.
    virtual QString DropHintOnNetwork(ObjLink* link, const QMimeData* data, int x, int y);
    // The data dropped at the pixel of the frame's view with the effect (1 copy, 2 move, 4
    // link); with Alt held a class dropped on an object replaces it. False when the frame's
    // window took nothing of it.
    virtual bool OnDropNetwork(ObjLink* link, const QMimeData* data, int x, int y, int effect);
    // The hover text of the object at the pixel of the frame's view, with its name and its
    // class's details; empty when the pixel shows no object or the object has nothing to say.
    virtual QString NetworkTooltipAt(ObjLink* link, int x, int y);
    // The object's hover text (the 3D view's question); null when it is empty. Valid until the
    // next call.
    virtual const char16_t* getTooltip(NwObj* object, bool detailed);
    // The 3D object the engine made for the core object; null when it has none. The engine
    // records its object and, when the object goes, records none.
    virtual GraphObject* inqGraphObject(const NwObj* object);
    virtual void setGraphObject(const NwObj* object, GraphObject* graphObject);
    // Displays and controls in the 3D view: what the object shows (a record overwritten by the
    // next question); a chart's picture with its width and height in metres (false without a
    // picture or for no chart); a click on the object's control in the window, between the two
    // corners of its place there.
    virtual const DisplayData& getDisplayData(const NwObj* object);
    virtual bool getChartBitmap(NwObj* chart, ImageFile::Picture& picture, double& width,
                                double& height);
    // A list with items opens its choice in the window over that place.
    virtual void handleClickOnObject(NwObj* object, QWidget* window,
                                     const DeviceContext::Point& first,
                                     const DeviceContext::Point& second);
    // Fluids in the 3D view: whether the object shows what it holds (pipes, tanks and mixers)
    // and the portions it holds now (a list overwritten by the next question).
    virtual bool CanVisualizeFluids(NwObj* object);
    virtual const std::vector<FillingInformation>& getFluidFilling(const NwObj* object);
    // Connectors as the 3D engine draws them: the width and colour of a connector (false, both
    // left alone, for anything else) and whether units pass it one way only. Every connector
    // at the node that has a 3D object follows the node's moved 3D object.
    virtual bool getArcWidthAndColor(const NwObj* connector, std::int32_t& width,
                                     std::uint32_t& color);
    virtual bool isArcDirected(const NwObj* connector);
    virtual void redrawAdjacentConnectors(const NwObj* node);
    virtual bool IsNetworkFlagSet(ObjLink* link, int flag);
    // A command of the frame's window; false for one the frame does not know.
    virtual bool OnNetworkCommand(ObjLink* link, unsigned command, bool fromAccelerator);
    // The same for the nearest frame at or above the object; false when a folder comes first.
    virtual bool OnObjectNetworkCommand(ObjLink* link, unsigned command, bool fromAccelerator);
    // The flag of the nearest frame at or above the object; false when a folder comes first.
    virtual bool IsObjectNetworkFlagSet(ObjLink* link, int flag);
    // A command of the object's own menu, as a window other than its frame's sends it: the
    // object's own handling first, then the structure (34162) and inheritance (34163) windows
    // and the list of attributes and methods (34164), the statistics report (34167) and an icon
    // object's user-defined attributes (34608). False for none or when nothing opened.
    virtual bool ProcessObjectSpecificContextMenuCommand(NwObj* object, unsigned command);
    // The object-specific commands of an object's context menu that apply to it now, appended;
    // with byMouse an event controller leaves its run commands to the pop-up toolbar.
    virtual void addValidObjectSpecificContextMenuCommands(bool byMouse, const NwObj* object,
                                                           std::vector<int>& commands);
    // The sub-menu of the controls the object has set (commands 34477 to 34553, by their
    // names); null for none. The caller owns it.
    virtual std::unique_ptr<QMenu> createControlsSubContextMenu(const NwObj* object);
    // Opens what the control of the sub-menu's command names: an object's dialog or a method in
    // its editor; false for no such command or when nothing opened (after saying so).
    virtual bool openControl(NwObj* object, unsigned command);
    // Prepares the context menu of the frame's window at the view's pixel; false when none is
    // to be shown. With `useUserMenu` the window shows the clicked frame's own context menu
    // (CreateUserDefinedNetworkContextMenu), else its standard one.
    virtual bool OnNetworkContextMenu(ObjLink* link, int x, int y, bool& useUserMenu);
    // The object the last prepared context menu is for; null when none or when it went.
    virtual NwObj* GetNetworkContextObject();
    // Shows the context menu of a document window at the point (screen pixels) with the
    // ribbon's toolbar above it. A frame window's commands go with its selection and the
    // object under the menu (more for an event controller), the method and table editors have
    // theirs. False for another window or when nothing was shown.
    virtual bool ShowPopupToolbar(QWidget* window, NwObj* frame, NwObj* object, int x, int y,
                                  QMenu* menu);
    // Whether that menu offers "Create Tugger Train" (34384): a transporter is under it, no
    // node of its frame is selected, and two transporters are.
    virtual bool OffersTuggerTrain();
    // The popup of a frame's active context menu: its entries as items from
    // userContextMenuFirstCommand on, "-" as a separator; null for anything else.
    static constexpr unsigned userContextMenuFirstCommand = 34406;
    virtual std::unique_ptr<QMenu> CreateUserDefinedNetworkContextMenu(NwObj* object);
    // Runs the entry of a frame's own context menu that the command chose; false when it is
    // no such entry.
    virtual bool ProcessUserDefinedNetworkContextMenuCommand(NwObj* object, unsigned command);
    // The selection in a frame's window, for the states of its commands: whether a child (or a
    // child frame's child) is selected; whether the last selected child is an icon object;
    // whether any selected child is one.
    virtual bool IsNetworkSelection(ObjLink* link);
    virtual bool IsIcon(ObjLink* link);
    virtual bool IsIconOrPolycurve(ObjLink* link);
    // The one selected child; null when none or several are.
    virtual NwObj* GetTheSelectedObjInNetwork(ObjLink* link, bool deep);

    // The user-defined tab of the ribbon. The frame's user menu shown as the tab while its
    // window is open: 0 for no object, -1 for one that is no frame, else 1.
    virtual int ShowUserMenu(NwObj* object);
    // The same for the object a link names: 0 for no link, -1 for one to no model object.
    virtual int ShowUserMenu(ObjLink* link);
    // The user menu of the frame a link names; null for no link, no frame or no menu.
    virtual UserMenu* GetUserMenu(ObjLink* link);
    // The menu definition dialog being edited takes the menu's commands (toDialog) or gives
    // them back to the menu; nothing for null or while no such dialog is open.
    virtual void MenuDefinitionDlg(BaseMenu* menu, bool toDialog);
    // A window became active: a frame window shows its frame's user menu; any other window, or
    // a frame without an active user menu, removes the tab.
    virtual void ToggleUserMenu(QWidget* window);
    virtual void HideUserMenu();
    // A caption text with the linked object as "?": a formula text's value, any other text
    // itself (see FormulaTexts).
    virtual std::u16string ComputeUIStringFromFormula(const char16_t* text, ObjLink* context);
    // The linked object's icon of that name when it is square with a side of 16 or 32, the side
    // set; else an empty picture and 0.
    virtual ImageFile::Picture GetIconFromObject(ObjLink* link, const char* name, int& size);
    // Every icon of the linked object in its order, each in the size of its picture, with its
    // name; false, and nothing, for an object without icons.
    virtual bool GetAllIconsFromObject(ObjLink* link, std::vector<ImageFile::Picture>& icons,
                                       std::vector<std::string>& names);
    // A picture file the user picks becomes a new icon of the linked icon object, named after
    // the file (up to its first dot, "_" before a leading digit, a number after a name in use);
    // its size goes to `size` when given. The name, valid until the next call; null when
    // cancelled, unreadable or for an object without icons.
    virtual const char* ImportImageFileToObject(ObjLink* link, DeviceContext::Size* size = nullptr);

protected:
    // The one instance, and test doubles that record what the library asks.
    VantrixAPI() = default;

private:
    IFrameWindowViewers* frame_ = nullptr;
    std::string importedIconName_;
};
