/*
 * Moves settings between the pages of the preferences dialog and the program, for the preferences
 * themselves or for the model's settings. Opening copies the record, fills the pages through the
 * fill functions and shows the dialog; applying reads them into a new record through the matching
 * read functions and then puts it into effect. Reading is not free of effects:
 * Preferences::live(), the console filter, the delete confirmation, the library folders and a
 * model's visualization change while the pages are read. Tables shared by fill and read pair
 * widgets with settings by position, so table and page order must agree.
 */
#include "KorvantCore/startup/ui/PreferencesDialog.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/api/View3DCloser.h"
#include "KorvantCore/api/View3DStarter.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/objects/ClassLibraryCatalog.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/startup/WinState.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/tooldialogs/CPredest3D.h"
#include "KorvantUI/tooldialogs/CPredestDialog.h"
#include "KorvantUI/tooldialogs/CPredestEditor.h"
#include "KorvantUI/tooldialogs/CPredestGeneral.h"
#include "KorvantUI/tooldialogs/CPredestModeling.h"
#include "KorvantUI/tooldialogs/CPredestSimulation.h"
#include "KorvantUI/tooldialogs/CPredestUI.h"
#include "KorvantUI/tooldialogs/CPredestUnits.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

namespace {

using Live = Preferences::Live;

// The model languages of the list's entries: German, English, Japanese, Chinese, Russian and
// Hungarian.
constexpr std::int32_t listedLanguages[] = {10, 7, 16, 3, 24, 13};
// Taken on reading when the language box has no valid entry selected.
constexpr std::int32_t englishLanguage = 7;
// The visualization of a model shown in 2D only.
constexpr std::uint8_t shownIn2DOnly = 1;

// The frame settings of the "2D" page, in its order.
constexpr bool Live::*shownInFrames[] = {
    &Live::showName,       &Live::showUnitName,  &Live::showLabel,        &Live::showPredecessors,
    &Live::showSuccessors, &Live::showDashboard, &Live::showObjectBorder, &Live::showConnection,
    &Live::showComment,    &Live::showGrid,
};

// The method editor's style bits of the "Editor" page, in its order; an inverted box is
// checked while its bit is clear.
struct StyleBit {
    std::int32_t bit;
    bool inverted;
};
// For the inverted 0x80, a style with that bit clear shows a checked box, and unchecking the box
// sets the bit.
constexpr StyleBit styleBits[] = {
    {0x400, false},  {0x8000, false}, {0x1, false}, {0x10000, false}, {0x4000, false},
    {0x1000, false}, {0x2000, false}, {0x80, true}, {0x40, false},    {0x200, true},
};
// Limits what the page may change: a bit of the table outside this mask would be shown but dropped
// on reading.
constexpr auto styleMask = static_cast<std::int32_t>(MethodEdit::preferenceFlags);

// Ties an edit field to its setting through member pointers, with the limits, both inclusive, that
// reading enforces.
struct IntField {
    QLineEdit* CPredestSimulation::*field;
    std::int32_t PredestSettings::*value;
    std::int32_t lowest;
    std::int32_t highest;
};
// Filling shows the stored value as it is; the limits apply on reading. A 7 entered for the call
// chains becomes 10.
constexpr IntField simulationLimits[] = {
    {&CPredestSimulation::maxCallDepth, &PredestSettings::maxCallDepth, 1, 5000000},
    {&CPredestSimulation::maxCallChains, &PredestSettings::maxCallChains, 10, 5000000},
    {&CPredestSimulation::maxSuspended, &PredestSettings::maxSuspended, 1, 5000000},
    {&CPredestSimulation::maxSamples, &PredestSettings::maxSamples, 1, 100000},
};

// Ties a unit box to the index stored for it and to the function that supplies its units. The
// function is called when the page is filled, not when this table is set up.
struct UnitList {
    QComboBox* CPredestUnits::*list;
    std::uint8_t PredestSettings::*index;
    std::span<const PredestSettings::Unit> (*units)();
    // Leaves out the last unit of the list.
    bool withoutLU;
};
// The first two rows share the length units, and the second drops just the last one, so an index
// stands for the same unit in both boxes.
constexpr UnitList unitLists[] = {
    {&CPredestUnits::length, &PredestSettings::lengthUnit, &PredestSettings::lengthUnits, false},
    {&CPredestUnits::luUnit, &PredestSettings::luUnit, &PredestSettings::lengthUnits, true},
    {&CPredestUnits::speed, &PredestSettings::speedUnit, &PredestSettings::speedUnits, false},
    {&CPredestUnits::acceleration, &PredestSettings::accelerationUnit,
     &PredestSettings::accelerationUnits, false},
    {&CPredestUnits::mass, &PredestSettings::massUnit, &PredestSettings::massUnits, false},
};

// The daylight-saving rule's fields: start month, week, day, hour, then the end's.
constexpr std::int8_t PhysDate::DayLightRule::*dayLightFields[] = {
    &PhysDate::DayLightRule::monthFrom, &PhysDate::DayLightRule::weekFrom,
    &PhysDate::DayLightRule::dayFrom,   &PhysDate::DayLightRule::hourFrom,
    &PhysDate::DayLightRule::monthTo,   &PhysDate::DayLightRule::weekTo,
    &PhysDate::DayLightRule::dayTo,     &PhysDate::DayLightRule::hourTo,
};

// Whole numbers as the fields hold them: at most 349 characters, 0 when malformed.
std::int32_t fieldInt(const QLineEdit* field) {
    // A number too large for an int also gives 0: 5000000000 reads as 0, which a caller's clamp
    // then raises to its lowest value.
    return field->text().left(349).trimmed().toInt();
}

double fieldReal(const QLineEdit* field) {
    return field->text().left(32).trimmed().toDouble();
}

// The format must contain exactly one conversion, and that for a double.
QString formatted(const char* format, double value) {
    return QString::asprintf(format, value);
}

// "%.16f" without its trailing zeros between 1e-14 and 1, otherwise "%G".
QString epsilonText(double epsilon) {
    // Written as a negation so that a NaN also takes the "%G" branch.
    if (!(epsilon >= 1e-14 && epsilon < 1))
        return formatted("%G", epsilon);
    QString text = formatted("%.16f", epsilon);
    // 1e-08 is printed as 0.0000000100000000 and shortened to 0.00000001. The range checked above
    // guarantees a digit other than zero behind the point, so the loop stops before reaching it.
    while (text.endsWith('0'))
        text.chop(1);
    return text;
}

// The model's 3D side starts when it is shown in 3D, and closes, asking first, when it is shown
// in 2D only.
void takeVisualization(std::uint8_t visualization) {
    PredestSettings::setVisualization(visualization);
    // Any value but 1 starts the 3D side; with 1 there is something to close only while a 3D side
    // is bound.
    if (visualization != shownIn2DOnly)
        View3DStarter::start(nullptr, false, false, false);
    else if (View3DBinding::bound())
        View3DCloser::close(true);
}

void fillGeneral(CPredestGeneral& page, const PredestSettings& record, bool modelSettings) {
    const auto* listed =
        std::find(std::begin(listedLanguages), std::end(listedLanguages), record.language);
    // Turns the language number into its position in the list: 16 is the third entry and gives 2,
    // while a number not listed gives -1.
    const int entry = listed == std::end(listedLanguages)
                          ? -1
                          : static_cast<int>(listed - std::begin(listedLanguages));
    page.setLanguageAndDateFormat(entry, record.dateFormat);
    page.savingHistory->setCurrentIndex(record.savingHistory);
    page.SetVisualization(record.visualization, modelSettings);
    // The access box is filled for a model, the library folders for the preferences; readGeneral
    // makes the same distinction.
    if (modelSettings)
        page.prohibitAccess->setChecked(record.prohibitAccess);
    else
        page.SetUserLibDirs(Preferences::joinLibraryFolders());
    page.autoConnect->setChecked(record.autoConnect);
    page.positioning->setCurrentIndex(record.connectorDrawing ? 1 : 0);
}

// Besides filling the record, this already acts on two settings: a model's visualization, or the
// preferences' library folders.
void readGeneral(const CPredestGeneral& page, PredestSettings& record, bool modelSettings) {
    const int entry = page.language->currentIndex();
    record.language = entry >= 0 && entry < static_cast<int>(std::size(listedLanguages))
                          ? listedLanguages[entry]
                          : englishLanguage;
    record.dateFormat = page.dateFormat->currentIndex();
    record.savingHistory = page.savingHistory->currentIndex();
    record.visualization = page.GetVisualization();
    if (modelSettings) {
        record.prohibitAccess = page.prohibitAccess->isChecked();
        // Takes effect here, before applyPreferencesDialog applies the rest of the model's
        // settings.
        takeVisualization(record.visualization);
        return;
    }
    std::u16string folders;
    // When the page returns false, the present folders stay and the catalogue is not told.
    if (page.GetUserLibDirs(folders)) {
        // At most the first 1024 UTF-16 units are parsed. The catalogue is notified afterwards,
        // when the new folders are in place.
        Preferences::parseLibraryFolders(folders.substr(0, 1024).c_str());
        ClassLibraryCatalog::instance().libraryFoldersChanged();
    }
}

void fillModeling(CPredestModeling& page, const PredestSettings& record) {
    const Live& live = Preferences::live();
    // Box i of the page shows member i of the table. These flags live in Preferences::live(),
    // whereas the grid and the transparent-area setting below belong to the record.
    for (std::size_t i = 0; i < std::size(shownInFrames); ++i)
        page.show[i]->setChecked(live.*shownInFrames[i]);
    page.ignoreTransparentArea->setChecked(record.ignoreTransparentArea);
    page.gridX->setText(QString::number(record.gridX));
    page.gridY->setText(QString::number(record.gridY));
}

void readModeling(const CPredestModeling& page, PredestSettings& record) {
    Live& live = Preferences::live();
    for (std::size_t i = 0; i < std::size(shownInFrames); ++i)
        live.*shownInFrames[i] = page.show[i]->isChecked();
    record.ignoreTransparentArea = page.ignoreTransparentArea->isChecked();
    // An empty or malformed field reads as 0 and so becomes 2, the smallest grid.
    record.gridX = std::clamp(fieldInt(page.gridX), 2, 200);
    record.gridY = std::clamp(fieldInt(page.gridY), 2, 200);
}

void fillUnits(CPredestUnits& page, const PredestSettings& record) {
    for (const UnitList& list : unitLists) {
        QComboBox* box = page.*list.list;
        std::span<const PredestSettings::Unit> units = list.units();
        // Needs a list with at least one unit, since the size is unsigned. Entries are appended,
        // so filling the same page a second time would list them twice.
        for (std::size_t i = 0; i < units.size() - (list.withoutLU ? 1 : 0); ++i)
            box->addItem(QString::fromUtf8(units[i].name));
        // Follows the loop because a box can select only an entry it already holds.
        box->setCurrentIndex(record.*list.index);
    }
    for (const char16_t* symbol : PredestSettings::currencySymbols())
        page.currency->addItem(toQString(symbol));
    // Set as text, not as an index, so a currency outside the list can be shown too.
    page.currency->setEditText(toQString(record.currency.data()));
    page.luFactor->setText(formatted("%f", record.luFactor));
    page.dayLight->setChecked(record.withDayLight);
    // The eight table entries fall into two groups of four: entry 5, weekTo, goes to
    // dayLightEnd[1]. QString::number takes the int8_t as an int and so writes digits, not a
    // character.
    for (std::size_t i = 0; i < std::size(dayLightFields); ++i)
        (i < 4 ? page.dayLightStart[i] : page.dayLightEnd[i - 4])
            ->setText(QString::number(record.dayLight.*dayLightFields[i]));
    page.timeScale->setText(formatted("%lf", record.timeScale));
    page.hoursPerDay->setText(QString::number(record.hoursPerDay));
    page.minutesPerHour->setText(QString::number(record.minutesPerHour));
    page.secondsPerMinute->setText(QString::number(record.secondsPerMinute));
}

void readUnits(const CPredestUnits& page, PredestSettings& record) {
    // A box without a selection has index -1, which is stored as 0, the first unit.
    for (const UnitList& list : unitLists)
        record.*list.index =
            static_cast<std::uint8_t>(std::max((page.*list.list)->currentIndex(), 0));
    record.setCurrency(fromQString(page.currency->currentText()));
    record.luFactor = fieldReal(page.luFactor);
    record.withDayLight = page.dayLight->isChecked();
    for (std::size_t i = 0; i < std::size(dayLightFields); ++i)
        record.dayLight.*dayLightFields[i] = static_cast<std::int8_t>(
            fieldInt(i < 4 ? page.dayLightStart[i] : page.dayLightEnd[i - 4]));
    record.timeScale = fieldReal(page.timeScale);
    record.hoursPerDay = fieldInt(page.hoursPerDay);
    record.minutesPerHour = fieldInt(page.minutesPerHour);
    record.secondsPerMinute = fieldInt(page.secondsPerMinute);
}

void fillSimulation(CPredestSimulation& page, const PredestSettings& record) {
    for (const IntField& limit : simulationLimits)
        (page.*limit.field)->setText(QString::number(record.*limit.value));
    page.epsilon->setText(epsilonText(record.epsilon));
    page.setAniEventLoopTime(record.animationInterval);
    page.setDashboardFPSDivider(record.displayPanelDivider);
}

void readSimulation(const CPredestSimulation& page, PredestSettings& record) {
    // The clamp also covers malformed input: an empty call depth reads as 0 and becomes 1.
    for (const IntField& limit : simulationLimits)
        record.*limit.value = std::clamp(fieldInt(page.*limit.field), limit.lowest, limit.highest);
    const double epsilon = fieldReal(page.epsilon);
    // Zero, a negative number, a NaN or malformed text falls back to 1e-08, so the stored epsilon
    // is greater than zero.
    record.epsilon = epsilon > 0 ? epsilon : 1e-08;
    record.animationInterval = page.getAniEventLoopTime();
    record.displayPanelDivider = page.getDashboardFPSDivider();
}

void fillUserInterface(CPredestUI& page) {
    const Live& live = Preferences::live();
    page.debug->setChecked((getConsoleFilter() & consoleDebug) != 0);
    page.confirmDelete->setChecked(DeleteConfirmation::askForInstances());
    page.transparentDialogs->setChecked(live.transparentDialogs);
    // Kept as a fraction and shown as a percentage: 0.85 appears as 85.
    page.windowCoverage->setText(formatted("%.4g", live.windowCoverage * 100));
    // An opacity of 245 shows as 0 and each step below it adds one half, so 225 shows as 10.
    // Reading reverses this: 245 - 2 * 10 = 225.
    page.transparency->setText(formatted("%.3g", (245 - live.opacity) * 0.5));
    page.listboxLanguage->setChecked(live.listboxLanguage);
    page.objectNameTooltips->setChecked(live.activeHelp);
    // In Qt setChecked emits no clicked signal, so the page's click handler is called by hand once
    // the box has its state.
    page.OnClickTranspCheck();
}

void readUserInterface(const CPredestUI& page) {
    Live& live = Preferences::live();
    const std::uint32_t filter = getConsoleFilter();
    // Changes the debug bit alone; the filter's other bits stay as they were.
    setConsoleFilter(page.debug->isChecked() ? filter | consoleDebug : filter & ~consoleDebug);
    DeleteConfirmation::setAskForInstances(page.confirmDelete->isChecked());
    live.transparentDialogs = page.transparentDialogs->isChecked();
    const double coverage = fieldReal(page.windowCoverage) * 0.01;
    // Keeps the fraction strictly between 0 and 1: an entry of 0 gives 0.001 and one of 100 gives
    // 0.999.
    live.windowCoverage = coverage <= 0 ? 0.001 : coverage >= 1 ? 0.999 : coverage;
    const long opacity = 245 - std::lround(2 * fieldReal(page.transparency));
    live.opacity = static_cast<std::uint8_t>(opacity & 0xFF);
    live.listboxLanguage = page.listboxLanguage->isChecked();
    live.activeHelp = page.objectNameTooltips->isChecked();
}

void fillEditor(CPredestEditor& page) {
    const Live& live = Preferences::live();
    // Comparing with the inverted flag flips the box where needed: with 0x200 set, the last box is
    // unchecked.
    for (std::size_t i = 0; i < std::size(styleBits); ++i)
        page.style[i]->setChecked(((live.displayStyle & styleBits[i].bit) != 0) !=
                                  styleBits[i].inverted);
    page.tabSize->setText(QString::number(live.tabSize));
    // A reference to the shared list, not a copy, so that an inserted size is kept. A size of 13
    // lands between 12 and 14; 0 or less is not added.
    std::vector<int>& sizes = PreferencesDialog::editorFontSizes();
    // A size missing from the list joins it in its order and stays for later openings.
    if (auto place = std::lower_bound(sizes.begin(), sizes.end(), live.fontSize);
        live.fontSize > 0 && (place == sizes.end() || *place != live.fontSize))
        sizes.insert(place, live.fontSize);
    // Each entry carries its size as item data next to the visible text.
    for (int size : sizes)
        page.font->addItem(QStringLiteral("Consolas %1").arg(size), size);
    page.setEditorFont(live.fontBold, live.fontSize);
    page.templateDirectory->setText(toQString(live.templateDir));
}

void readEditor(const CPredestEditor& page) {
    Live& live = Preferences::live();
    // Starts from zero, so a bit of the table that no box asks for ends up clear.
    std::int32_t style = 0;
    for (std::size_t i = 0; i < std::size(styleBits); ++i)
        if (page.style[i]->isChecked() != styleBits[i].inverted)
            style |= styleBits[i].bit;
    // Bits outside the mask keep their live value; those inside are replaced by what the boxes
    // say.
    live.displayStyle = (live.displayStyle & ~styleMask) | (style & styleMask);
    // An empty or malformed field gives 0 and therefore a tab size of 1.
    live.tabSize = std::clamp(fieldInt(page.tabSize), 1, 16);
    live.fontBold = page.fontBold();
    live.fontSize = page.fontSize();
    live.templateDir = fromQString(page.templateDirectory->text().trimmed());
}

void fill3D(CPredest3D& page, const PredestSettings& record, bool modelSettings) {
    // For the preferences the page also shows the live 3D modes and graphics interface version;
    // the record's 3D settings are shown in both cases.
    if (!modelSettings) {
        const Live& live = Preferences::live();
        page.fillWithPreferences(Predest3D{live.modes3D, live.graphicsApiVersion});
    }
    page.fillWithModelSettings(record.settings3D);
}

void read3D(const CPredest3D& page, PredestSettings& record, bool modelSettings) {
    if (!modelSettings) {
        Live& live = Preferences::live();
        // Begins with the live values, so anything the page does not write is put back unchanged.
        Predest3D preferences{live.modes3D, live.graphicsApiVersion};
        page.writeIntoPreferences(preferences);
        live.modes3D = preferences.flags;
        live.graphicsApiVersion = preferences.openGLVersion;
    }
    page.writeIntoModelSettings(record.settings3D);
}

// Values shown in the open dialogs of objects other than frames and methods may be stale.
void warnOfOpenDialogs() {
    const std::vector<NwObj*> open = WinState::openWindows();
    // One such object is enough for the message, so the search ends at the first found.
    const bool stale = std::any_of(open.rbegin(), open.rend(), [](NwObj* object) {
        return !object->isKindOf(Network::Class()) && !object->isKindOf(Method::Class());
    });
    if (stale)
        ResMessage::loadUtf8(PreferencesDialog::unitsChangedMessage)
            .showBoxUtf8(buttonsOk, iconWarning);
}

} // namespace

// Opens at most one dialog for the preferences and one for the model's settings. If the wanted one
// is already open, it is brought to the front with its present contents, and the page argument is
// not used.
void PreferencesDialog::openPreferencesDialog(bool modelSettings, int page) {
    // Shows nothing while message boxes are off or when no UI application can be had.
    if (CommandLineOptions::noMessageBox() || !UiApplication::ensure())
        return;
    if (CPredestDialog* open = CPredestDialog::GetDialog(modelSettings)) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new CPredestDialog(modelSettings);
    // A copy, so that capturing the model's settings into it leaves the stored preferences
    // untouched. Fields the capture does not set still hold the preferences' values.
    PredestSettings record = Preferences::record();
    if (modelSettings)
        PredestSettings::captureModelSettings(record);
    fillPreferencesDialog(*dialog, record);
    dialog->tabs()->setCurrentIndex(page);
    dialog->show();
}

// The user interface, editor and modeling pages may be null and are then passed over. The other
// pages are used without a check, so both kinds of dialog must have them.
void PreferencesDialog::fillPreferencesDialog(CPredestDialog& dialog,
                                              const PredestSettings& record) {
    const bool modelSettings = dialog.IsModelOptions();
    fillGeneral(*dialog.GetPredestGeneralPage(), record, modelSettings);
    fillSimulation(*dialog.GetPredestSimulationPage(), record);
    fillUnits(*dialog.GetPredestUnitsPage(), record);
    if (CPredestUI* page = dialog.GetPredestUIPage())
        fillUserInterface(*page);
    if (CPredestEditor* page = dialog.GetPredestEditorPage())
        fillEditor(*page);
    if (CPredestModeling* page = dialog.GetPredestModelingPage())
        fillModeling(*page, record);
    fill3D(*dialog.GetPredest3DPage(), record, modelSettings);
}

// Visits the same pages as filling does. The record receives its share, but live settings are
// overwritten directly, so a caller that needs their old values must save them first.
void PreferencesDialog::readPreferencesDialog(CPredestDialog& dialog, PredestSettings& record) {
    const bool modelSettings = dialog.IsModelOptions();
    readGeneral(*dialog.GetPredestGeneralPage(), record, modelSettings);
    readSimulation(*dialog.GetPredestSimulationPage(), record);
    readUnits(*dialog.GetPredestUnitsPage(), record);
    if (const CPredestUI* page = dialog.GetPredestUIPage())
        readUserInterface(*page);
    if (const CPredestEditor* page = dialog.GetPredestEditorPage())
        readEditor(*page);
    if (const CPredestModeling* page = dialog.GetPredestModelingPage()) {
        readModeling(*page, record);
    } else {
        // Without a modeling page these three would keep whatever the caller's record held, so
        // they are taken from the stored preferences.
        const PredestSettings& preferences = Preferences::record();
        record.ignoreTransparentArea = preferences.ignoreTransparentArea;
        record.gridX = preferences.gridX;
        record.gridY = preferences.gridY;
    }
    read3D(*dialog.GetPredest3DPage(), record, modelSettings);
}

// Reads the pages once and then splits: a model's settings are applied to the model, while the
// preferences are stored and saved.
void PreferencesDialog::applyPreferencesDialog(CPredestDialog& dialog) {
    // Fields no page shows keep these.
    PredestSettings record;
    // readGeneral overwrites this for a model only, so the preferences keep true.
    record.prohibitAccess = true;
    record.loopInterval = PredestSettings::inEffect().loopInterval;
    const Live& live = Preferences::live();
    // Copied before the read, because live refers to the very object that readEditor changes.
    const std::int32_t styleBefore = live.displayStyle;
    const std::int32_t tabSizeBefore = live.tabSize;
    readPreferencesDialog(dialog, record);
    // Open method editors show a changed Editor page at once.
    if (live.displayStyle != styleBefore || live.tabSize != tabSizeBefore)
        MethodEdit::takePreferences(static_cast<std::uint32_t>(live.displayStyle), live.tabSize);
    if (dialog.IsModelOptions()) {
        // Comes before the question whether units changed, which decides on the warning about open
        // dialogs. This path leaves without saving the preferences.
        PredestSettings::applyModelSettings(record);
        if (PredestSettings::unitsChanged())
            warnOfOpenDialogs();
        return;
    }
    // An unchanged record skips both the message and the resetting of the defaults.
    if (!(record == Preferences::record())) {
        Preferences::record() = record;
        // While a model is loaded the user gets a message and the defaults are not reset;
        // otherwise they take the new record at once.
        if (Palete::modelState() == Palete::modelLoaded) {
            ResMessage::loadUtf8(newModelsOnlyMessage).showBoxUtf8(buttonsOk, iconInformation);
        } else {
            PredestSettings::resetModelDefaults(Preferences::record());
        }
    }
    // Runs even when the record is unchanged, since live settings such as the editor style or tab
    // size may differ without showing in that comparison.
    Preferences::savePreferences();
}

// Returns the one list shared by all openings during the run. It must stay in ascending order,
// because fillEditor looks for the place of a size by binary search.
std::vector<int>& PreferencesDialog::editorFontSizes() {
    static std::vector<int> sizes = {6,  7,  8,  9,  10, 11, 12, 14, 16, 18,
                                     20, 22, 24, 26, 28, 32, 40, 48, 56, 72};
    return sizes;
}
