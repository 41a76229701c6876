/*
 * Lists the controls an object has set as a menu and opens what a chosen one refers to. A fixed
 * table ties together the bit the object reports, the command its menu item carries and the
 * attribute to read. create goes from bits to rows to items; open goes back from the command to
 * the row, reads the attribute through the object's member access and hands the value to
 * openValue. The order of the table must therefore agree with the bits getControlsState sets.
 */
#include "KorvantCore/api/ControlsMenu.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"

#include <QAction>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// One control by its index in the objects' set of controls in use.
struct ControlRow {
    // Not in index order: 34542 stands between 34489 and 34490, so a row is found by search and
    // not by subtraction.
    unsigned command;
    const char* control;
    // The part of the object that holds the control; null for the object itself.
    const char* member;
};

// By control index.
constexpr ControlRow controlRows[] = {
    {34477, "AvailableCtrl", nullptr},
    {34478, "BatChargeCtrl", nullptr},
    {34479, "BwEntranceCtrl", nullptr},
    {34480, "BwExitCtrl", nullptr},
    {34481, "CallbackMethod", nullptr},
    {34482, "ChangePathCtrl", nullptr},
    {34483, "ChangerEndCtrl", nullptr},
    {34484, "ChangerStartCtrl", nullptr},
    {34485, "CloseCtrl", nullptr},
    {34486, "CollisionCtrl", nullptr},
    {34487, "ConnectCtrl", nullptr},
    {34488, "ConstructorCtrl", nullptr},
    {34489, "Control", nullptr},
    // The control of a sensor, which the 3D view's menus do not offer.
    {34542, "Ctrl", nullptr},
    {34490, "DestCtrl", nullptr},
    {34491, "DestructorCtrl", nullptr},
    {34551, "DistanceCtrl", nullptr},
    {34492, "DragDropCtrl", nullptr},
    {34493, "DriveCtrl", nullptr},
    {34494, "DurationCtrl", nullptr},
    {34495, "EntranceCtrl", nullptr},
    {34496, "EntranceCtrl", "A"},
    {34497, "EntranceCtrl", "B"},
    {34498, "EntrySelectionMethod", nullptr},
    {34499, "ErrorCtrl", nullptr},
    {34500, "evaluationCtrl", nullptr},
    {34501, "ExitCtrl", nullptr},
    {34502, "ExitCtrl", "A"},
    {34503, "ExitCtrl", "B"},
    {34504, "ExitSelectionMethod", nullptr},
    {34505, "expRequestCtrl", nullptr},
    {34506, "FailCtrl", nullptr},
    {34507, "generationChangeCtrl", nullptr},
    {34508, "impRequestCtrl", nullptr},
    {34509, "ImportMethod", nullptr},
    {34553, "IngredientCompleteCtrl", nullptr},
    {34510, "InitCtrl", nullptr},
    {34511, "IntervalCtrl", nullptr},
    {34512, "MoveInFrameCtrl", nullptr},
    {34513, "MoveToFolderCtrl", nullptr},
    {34514, "NotAvailableCtrl", nullptr},
    {34515, "OpenCtrl", nullptr},
    {34516, "OrderCtrl", nullptr},
    {34517, "PauseCtrl", nullptr},
    {34518, "PermitDeleteCtrl", nullptr},
    {34519, "PlausibilityCtrl", nullptr},
    {34520, "PullCtrl", nullptr},
    {34521, "PullCtrl", "A"},
    {34522, "PullCtrl", "B"},
    {34523, "ReceiveCtrl", "FailImp"},
    {34524, "ReceiveCtrl", "SetupImp"},
    {34525, "ReceiveCtrl", "Imp"},
    {34526, "ReceiveCtrl", "TransportImp"},
    {34527, "RelabelCtrl", nullptr},
    {34528, "ReleaseCtrl", nullptr},
    {34529, "ReleaseCtrl", "FailImp"},
    {34530, "ReleaseCtrl", "SetupImp"},
    {34531, "ReleaseCtrl", "Imp"},
    {34532, "ReleaseCtrl", "TransportImp"},
    {34533, "RenameCtrl", nullptr},
    {34534, "RequestCtrl", "FailImp"},
    {34535, "RequestCtrl", "SetupImp"},
    {34536, "RequestCtrl", "Imp"},
    {34537, "RequestCtrl", "TransportImp"},
    {34538, "ResetCtrl", nullptr},
    {34539, "ResumeCtrl", nullptr},
    {34540, "RoutingCtrl", nullptr},
    {34541, "SelectCtrl", nullptr},
    {34543, "SetupCtrl", nullptr},
    {34544, "SortMethod", nullptr},
    {34545, "SpeedCtrl", nullptr},
    {34546, "StartStopCtrl", nullptr},
    {34547, "StopCtrl", nullptr},
    {34552, "StrategyCtrl", nullptr},
    {34548, "TargetCtrl", nullptr},
    {34549, "TerminationCtrl", nullptr},
    {34550, "UnplannedCtrl", nullptr},
};
static_assert(std::size(controlRows) == 77);

// Index of the plain Ctrl row. It has to move along when a row is inserted before it, because
// create and open both leave that row out by this number.
constexpr std::size_t sensorControl = 13;

const ControlRow* rowOf(unsigned command) {
    const auto found =
        std::find_if(std::begin(controlRows), std::end(controlRows),
                     [command](const ControlRow& row) { return row.command == command; });
    return found == std::end(controlRows) ? nullptr : found;
}

// The member of the object read as the method language reads it.
void readMember(TolvaneObject& object, const char* name, TransientObject& value) {
    const ZYQ_TableString member(name);
    // The name entry is taken from member, which therefore stays alive until accessMember has
    // returned; the answer arrives in value through request.result.
    MemberAccess request;
    request.result = &value;
    request.name = member.getEntry();
    object.accessMember(request);
}

// What the control's value names opens: a method in its editor, any other object its dialog.
bool openValue(const TransientObject& value) {
    if (value.getKind() == TransientObject::kindMethod) {
        MethodCore* method = value.getCore();
        return method && method->openEditor();
    }
    NwObj* named = value.getObjectInContext();
    if (named && named->isKindOf(Method::Class()))
        return static_cast<Method*>(named)->core().openEditor();
    return named && named->open();
}

} // namespace

// Answers for the sensor's row too, which create and open leave out. member may be null when the
// caller does not need the part.
const char* ControlsMenu::controlOf(unsigned command, const char** member) {
    const ControlRow* row = rowOf(command);
    if (member)
        *member = row ? row->member : nullptr;
    return row ? row->control : nullptr;
}

// The caller owns the menu and has to pass the chosen action's data to open, as no action is
// connected here.
std::unique_ptr<QMenu> ControlsMenu::create(const NwObj& object) {
    std::uint64_t inUse[2] = {};
    const_cast<NwObj&>(object).getControlsState(inUse);
    std::vector<const ControlRow*> present;
    // The bits run on over both words: index 70, for example, is bit 6 of the second word.
    for (std::size_t index = 0; index < std::size(controlRows); ++index)
        if (index != sensorControl && (inUse[index / 64] >> (index % 64) & 1) != 0)
            present.push_back(&controlRows[index]);
    if (present.empty())
        return nullptr;
    // Compares the attribute alone and not the text shown, so A.EntranceCtrl sorts under E. The
    // sort is stable, which keeps rows of the same name in table order: the object's own
    // EntranceCtrl, then A's, then B's.
    std::stable_sort(present.begin(), present.end(), [](const ControlRow* a, const ControlRow* b) {
        return QString::compare(QString::fromUtf8(a->control), QString::fromUtf8(b->control),
                                Qt::CaseInsensitive) < 0;
    });
    auto menu = std::make_unique<QMenu>();
    for (const ControlRow* row : present) {
        const QString text = row->member
                                 ? QStringLiteral("%1.%2").arg(QString::fromUtf8(row->member),
                                                               QString::fromUtf8(row->control))
                                 : QString::fromUtf8(row->control);
        menu->addAction(text)->setData(row->command);
    }
    return menu;
}

bool ControlsMenu::open(NwObj& object, unsigned command) {
    const ControlRow* row = rowOf(command);
    // These commands end without a message; only a control that was really tried reports that
    // nothing opened.
    if (!row || row == &controlRows[sensorControl])
        return false;
    TransientObject value;
    TolvaneObject* holder = &object;
    // Declared outside the branch so that it lives as long as holder, which is taken from it.
    TransientObject part;
    if (row->member) {
        readMember(object, row->member, part);
        holder = part.getTargetInContext();
    }
    // A part that gives no target leaves value as constructed, and openValue decides on it like on
    // any other.
    if (holder)
        readMember(*holder, row->control, value);
    if (openValue(value))
        return true;
    ResMessage::loadUtf8With2(cannotOpenMessage, MsgArg::fromString(row->control),
                              MsgArg::fromString(object.getName()))
        .showErrorUtf8();
    return false;
}
