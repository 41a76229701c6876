/*
 * Runs the install functions of the window classes one after the other, which ties the dialogs and
 * editors to the core. Nothing is passed in or handed back, so the work lies wholly in the classes
 * called. Two patterns can be seen in this folder: FileLinkDialog registers an object class with
 * its create and event functions, while NewNameQuestionUI hands over a static object that answers
 * a question. Preferences have no entry, since PreferencesDialog::openPreferencesDialog is called
 * directly.
 */
#include "KorvantCore/startup/ui/CoreWindows.h"

#include "KorvantCore/attributes/ui/AttributeExplorerDialog.h"
#include "KorvantCore/attributes/ui/FAStatisticsWindows.h"
#include "KorvantCore/attributes/ui/Hierarchie.h"
#include "KorvantCore/blocks/ui/AssemblerDialog.h"
#include "KorvantCore/blocks/ui/ConverterDialog.h"
#include "KorvantCore/blocks/ui/CornerDialog.h"
#include "KorvantCore/blocks/ui/CrossingDialog.h"
#include "KorvantCore/blocks/ui/FlowCtrlDialog.h"
#include "KorvantCore/blocks/ui/NwCycleDialog.h"
#include "KorvantCore/blocks/ui/SorterDialog.h"
#include "KorvantCore/blocks/ui/TrackDialog.h"
#include "KorvantCore/blocks/ui/TurnTableDialog.h"
#include "KorvantCore/blocks/ui/TurnplateDialog.h"
#include "KorvantCore/blocks/ui/TwoLaneTrackDialog.h"
#include "KorvantCore/broker/ui/BrokerDialog.h"
#include "KorvantCore/carriers/ui/FailureDialogCommands.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/comm/ui/NwOPCInterfaceDialog.h"
#include "KorvantCore/comm/ui/NwOPC_UADialog.h"
#include "KorvantCore/comm/ui/NwOleDialog.h"
#include "KorvantCore/comm/ui/NwPlcemuDialog.h"
#include "KorvantCore/comm/ui/NwSimbrookDialog.h"
#include "KorvantCore/dataio/ui/DatabaseDialog.h"
#include "KorvantCore/dataio/ui/NwXMLDialog.h"
#include "KorvantCore/dataio/ui/SQLiteIFDialog.h"
#include "KorvantCore/displays/ui/ChartWindows.h"
#include "KorvantCore/displays/ui/CommentDialog.h"
#include "KorvantCore/displays/ui/CommentWindowsUI.h"
#include "KorvantCore/displays/ui/DashboardWindowsUI.h"
#include "KorvantCore/displays/ui/DropDownListWindowsUI.h"
#include "KorvantCore/displays/ui/NwButtonDialog.h"
#include "KorvantCore/displays/ui/NwChartDialog.h"
#include "KorvantCore/displays/ui/NwCheckboxDialog.h"
#include "KorvantCore/displays/ui/NwDigitDpyDialog.h"
#include "KorvantCore/displays/ui/NwDropDownListDialog.h"
#include "KorvantCore/displays/ui/NwSankeyDialog.h"
#include "KorvantCore/displays/ui/NwXYPlotterDialog.h"
#include "KorvantCore/displays/ui/PlotWindowsUI.h"
#include "KorvantCore/displays/ui/StatisticsWizardUI.h"
#include "KorvantCore/elements/ui/LineDialog.h"
#include "KorvantCore/events/ui/EventCtlDialog.h"
#include "KorvantCore/fluids/ui/FluidDePortionerDialog.h"
#include "KorvantCore/fluids/ui/FluidDrainDialog.h"
#include "KorvantCore/fluids/ui/FluidMixerDialog.h"
#include "KorvantCore/fluids/ui/FluidPipeDialog.h"
#include "KorvantCore/fluids/ui/FluidPortionerDialog.h"
#include "KorvantCore/fluids/ui/FluidSensorDialogs.h"
#include "KorvantCore/fluids/ui/FluidSourceDialog.h"
#include "KorvantCore/fluids/ui/FluidTankDialog.h"
#include "KorvantCore/frames/ui/FrameWindowsUI.h"
#include "KorvantCore/frames/ui/NwArcDialog.h"
#include "KorvantCore/graphics/ui/GraphicDialogsUI.h"
#include "KorvantCore/graphics/ui/IconEditorWindowUI.h"
#include "KorvantCore/infoflow/ui/FileSSDialog.h"
#include "KorvantCore/infoflow/ui/GeneratorDialog.h"
#include "KorvantCore/infoflow/ui/NwDataDialog.h"
#include "KorvantCore/infoflow/ui/NwLockoutZoneDialog.h"
#include "KorvantCore/infoflow/ui/NwSocketDialog.h"
#include "KorvantCore/infoflow/ui/NwTriggerDialog.h"
#include "KorvantCore/infoflow/ui/PassiveTimeSequenceDialog.h"
#include "KorvantCore/infoflow/ui/ShiftDialog.h"
#include "KorvantCore/infoflow/ui/TimeSequenceDialog.h"
#include "KorvantCore/links/ui/CompTreeView.h"
#include "KorvantCore/links/ui/DorhavenActionDialogs.h"
#include "KorvantCore/links/ui/DorhavenLoginDialog.h"
#include "KorvantCore/links/ui/NwDorhavenDialog.h"
#include "KorvantCore/links/ui/NwGanttDialog.h"
#include "KorvantCore/methods/ui/MethodEditorFrames.h"
#include "KorvantCore/methods/ui/MethodPromptsUI.h"
#include "KorvantCore/methods/ui/ObjectSelectionBox.h"
#include "KorvantCore/objects/ui/LibraryManager.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/optimizer/ui/GaCodingDialog.h"
#include "KorvantCore/optimizer/ui/GaOptimizationDialog.h"
#include "KorvantCore/reports/ui/HtmlReportDialog.h"
#include "KorvantCore/reports/ui/MenuDefinitionEditorUI.h"
#include "KorvantCore/reports/ui/NwHtmlReportEXDialog.h"
#include "KorvantCore/reports/ui/ReportWindowList.h"
#include "KorvantCore/reports/ui/StatisticsReportWindowList.h"
#include "KorvantCore/script/ui/DebuggerDialogs.h"
#include "KorvantCore/startup/ui/FileLinkDialog.h"
#include "KorvantCore/startup/ui/NewNameQuestionUI.h"
#include "KorvantCore/startup/ui/StartPageWindowUI.h"
#include "KorvantCore/startup/ui/ToolboxPages.h"
#include "KorvantCore/startup/ui/WinStateDialogs.h"
#include "KorvantCore/tableedit/ui/ListEditorFrame.h"
#include "KorvantCore/transport/ui/FootPathDialog.h"
#include "KorvantCore/transport/ui/VehicleDialog.h"
#include "KorvantCore/transport/ui/WorkerDialog.h"
#include "KorvantCore/transport/ui/WorkerPoolDialog.h"
#include "KorvantCore/transport/ui/WorkplaceDialog.h"
#include "KorvantCore/units/ui/GoodsDialog.h"
#include "KorvantCore/units/ui/MatTokenDialog.h"
#include "KorvantCore/userdialogs/ui/CUserDialog.h"
#include "KorvantCore/userdialogs/ui/CUserDlg.h"
#include "KorvantCore/userdialogs/ui/NwDialogEditor.h"
#include "KorvantCore/userdialogs/ui/UserDialogEditor.h"
#include "KorvantCore/util/ui/ChoicePromptUI.h"
#include "KorvantCore/util/ui/PasswordPromptUI.h"
#include "KorvantUI/framework/CObjLinkHTMLWindow.h"

// Keeps no guard against a second run: calling it again repeats every install. An exception
// leaving one of the calls would skip all those after it, so a window class late in the list also
// depends on the earlier ones getting through. A new window class with an install of its own needs
// both its include above and a line here.
void CoreWindows::install() {
    // In the order of the subsystems.
    ObjectDialogs::install();
    LibraryManager::install();
    FrameWindowsUI::install();
    IconEditorWindowUI::install();
    EventCtlDialog::install();
    // This and the next two belong to the blocks folder, whose other dialogs follow much further
    // down, from the sorter on. Search the whole list before adding a line, as a folder's classes
    // need not stand together.
    FlowCtrlDialog::install();
    CrossingDialog::install();
    TwoLaneTrackDialog::install();
    FileSSDialog::install();
    GeneratorDialog::install();
    NwDataDialog::install();
    // The four prompts from here on ask the user something in the middle of an operation. They
    // come from the methods, startup and util folders, but are kept side by side.
    MethodPromptsUI::install();
    NewNameQuestionUI::install();
    PasswordPromptUI::install();
    ChoicePromptUI::install();
    NwLockoutZoneDialog::install();
    NwSocketDialog::install();
    NwTriggerDialog::install();
    TimeSequenceDialog::install();
    // A class of its own beside TimeSequenceDialog; both lines are needed.
    PassiveTimeSequenceDialog::install();
    HtmlReportDialog::install();
    MenuDefinitionEditorUI::install();
    ReportWindowList::install();
    // Separate from ReportWindowList above, with its own header and its own install.
    StatisticsReportWindowList::install();
    // The one entry whose class comes from the UI library's framework instead of the core's ui
    // folders, and whose function is not called plain install.
    CObjLinkHTMLWindow::installAsHtmlWindows();
    ShiftDialog::install();
    AttributeExplorerDialog::install();
    Hierarchie::install();
    CommentDialog::install();
    // Comments have two entries: CommentDialog above and these windows, each installed for itself.
    CommentWindowsUI::install();
    DashboardWindowsUI::install();
    DropDownListWindowsUI::install();
    NwButtonDialog::install();
    NwChartDialog::install();
    NwCheckboxDialog::install();
    NwDigitDpyDialog::install();
    NwDropDownListDialog::install();
    NwSankeyDialog::install();
    NwXYPlotterDialog::install();
    PlotWindowsUI::install();
    StatisticsWizardUI::install();
    MatTokenDialog::install();
    GoodsDialog::install();
    MatCarrierDialog::install();
    FailureDialogCommands::install();
    LineDialog::install();
    // The blocks folder resumes here and runs to the turntable, with the arc dialog of the frames
    // folder in between.
    SorterDialog::install();
    AssemblerDialog::install();
    NwArcDialog::install();
    NwCycleDialog::install();
    TrackDialog::install();
    ConverterDialog::install();
    CornerDialog::install();
    TurnplateDialog::install();
    TurnTableDialog::install();
    VehicleDialog::install();
    FootPathDialog::install();
    WorkerDialog::install();
    // Comes from the broker folder, though it stands among the transport dialogs for workers and
    // their pools.
    BrokerDialog::install();
    WorkerPoolDialog::install();
    WorkplaceDialog::install();
    // The second entry of the methods folder, whose prompts were installed further up;
    // ObjectSelectionBox is its third.
    MethodEditorFrames::install();
    ObjectSelectionBox::install();
    // The fluids folder forms one unbroken run in alphabetical order, from here to the tank.
    FluidDePortionerDialog::install();
    FluidDrainDialog::install();
    FluidMixerDialog::install();
    FluidPipeDialog::install();
    FluidPortionerDialog::install();
    FluidSensorDialogs::install();
    FluidSourceDialog::install();
    FluidTankDialog::install();
    GaCodingDialog::install();
    GaOptimizationDialog::install();
    // From here the three dataio dialogs, then those of the comm folder as far as NwOleDialog.
    NwXMLDialog::install();
    SQLiteIFDialog::install();
    DatabaseDialog::install();
    NwSimbrookDialog::install();
    NwOPCInterfaceDialog::install();
    // Independent of NwOPCInterfaceDialog above: each of the two has its own header and its own
    // install.
    NwOPC_UADialog::install();
    NwPlcemuDialog::install();
    NwOleDialog::install();
    DebuggerDialogs::install();
    WinStateDialogs::install();
    CompTreeView::install();
    ListEditorFrame::install();
    ToolboxPages::install();
    // Calls ObjectDialogs::registerClass, and comes after ObjectDialogs::install, which heads the
    // list. Keep that order when moving lines.
    FileLinkDialog::install();
    StartPageWindowUI::install();
    CUserDialog::install();
    // The charts' windows stand apart from the other classes of the displays folder, which end
    // with StatisticsWizardUI. The next line likewise belongs to the attributes folder further up.
    ChartWindows::install();
    FAStatisticsWindows::install();
    // Not a repetition of CUserDialog a few lines above: the names differ by a few letters, but
    // the classes and headers are different.
    CUserDlg::install();
    NwDialogEditor::install();
    // Likewise a second editor class next to NwDialogEditor, not another name for it.
    UserDialogEditor::install();
    DorhavenActionDialogs::install();
    DorhavenLoginDialog::install();
    NwDorhavenDialog::install();
    NwGanttDialog::install();
    // Installed in addition to HtmlReportDialog, which has its line much further up.
    NwHtmlReportEXDialog::install();
    // The graphics folder's other class, IconEditorWindowUI, is installed near the top.
    GraphicDialogsUI::install();
}
