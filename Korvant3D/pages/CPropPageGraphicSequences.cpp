/*
 * Edits two lists of graphic group names, one per column, and stores each in its own string array
 * attribute of the picked object. A static table ties a sequence number to its control ids and
 * attribute, so the same handlers serve both columns. LoadValues fills the grids; adding,
 * inserting, deleting and moving change the grid alone and set that column's change flag, and
 * CommitValues hands flag and names to the attributes. The names on offer come from the dialog's
 * graphics page once that is created, so purge drops outdated names when this page is activated
 * and again before a commit.
 */
#include "Korvant3D/pages/CPropPageGraphicSequences.h"

#include "Korvant3D/dialogs/CPropertiesTabArea.h"
#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/objects/Worker.h"
#include "Korvant3D/pages/CPropPageGraphics.h"
#include "Korvant3D/pages/GraphicGroupPrompts.h"
#include "Korvant3D/pages/GraphicSequenceGridCtrl.h"
#include "Korvant3D/pages/PagePlaceholders.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvObject.h"

#include <QPushButton>
#include <QStyle>

namespace {

using Kind = DialogControlKind;
using Q = CPropPageGraphicSequences;

// The two sequences side by side, each a group over its grid and its buttons below.
constexpr DialogControlRow sequenceGroup(int id, int column, const char16_t* title) {
    // Column 0 spans 7 to 137 and column 1 spans 143 to 273: the step of 136 leaves a gap of 6,
    // and the layout's width of 280 a right margin of 7.
    return {id, Kind::placeholder, 0, 7 + 136 * column, 7, 130, 180, title};
}
constexpr DialogControlRow sequenceGrid(int id, int column) {
    return {id, Kind::placeholder, 0, 14 + 136 * column, 22, 96, 140};
}
constexpr DialogControlRow sequenceButton(int id, int column, int line, const char16_t* text) {
    return {id, Kind::button, 0, 114 + 136 * column, 22 + 18 * line, 18, 14, text};
}
constexpr DialogControlRow wideButton(int id, int column, int place, const char16_t* text) {
    // Places 0 to 2 of column 0 start at 14, 54 and 94; the last button ends at 132, inside the
    // group's edge at 137.
    return {id, Kind::button, 0, 14 + 136 * column + 40 * place, 166, 38, 14, text};
}

// The four rows with empty text are the move buttons, which get arrow icons in OnInitDialog.
constexpr std::array<DialogControlRow, 14> sequenceRows = {{
    sequenceGroup(5176, 0, u"Walk without part"),
    sequenceGrid(5177, 0),
    wideButton(5178, 0, 0, u"Add..."),
    wideButton(5179, 0, 1, u"Insert Before..."),
    wideButton(5180, 0, 2, u"Delete"),
    sequenceButton(5181, 0, 0, u""),
    sequenceButton(5182, 0, 1, u""),
    sequenceGroup(5183, 1, u"Walk and carry part"),
    sequenceGrid(5184, 1),
    wideButton(5185, 1, 0, u"Add..."),
    wideButton(5172, 1, 1, u"Insert Before..."),
    wideButton(5173, 1, 2, u"Delete"),
    sequenceButton(5174, 1, 0, u""),
    sequenceButton(5175, 1, 1, u""),
}};
constexpr DialogTemplate sequencesLayout{Q::templateId, 0, 280, 194, sequenceRows};

} // namespace

// Indexed by Sequence, and buttonIds by Button. The enum values serve as plain indices here, so a
// change of order has to be made in both places.
const std::array<Q::SequenceIds, 2> Q::sequenceIds = {{
    {5176, 5177, {5178, 5179, 5180, 5181, 5182}, Worker::graphicsWhenEmptyAttribute},
    {5183, 5184, {5185, 5172, 5173, 5174, 5175}, Worker::graphicsWhenCarryingAttribute},
}};

CPropPageGraphicSequences::CPropPageGraphicSequences(DlgObjProperties& host)
    : PropPageBase(templateId, host) {
    DialogTemplates::add(sequencesLayout);
    setWindowTitle(QStringLiteral("Graphic Sequences"));
}

CPropPageGraphicSequences::~CPropPageGraphicSequences() = default;

// Runs once per column and fails as soon as a group cannot be created. A missing push button is no
// failure: it is skipped and stays without a handler.
bool CPropPageGraphicSequences::OnInitDialog() {
    for (int sequence : {walking, carrying}) {
        const SequenceIds& ids = sequenceIds[static_cast<std::size_t>(sequence)];
        Part& part = parts_[static_cast<std::size_t>(sequence)];
        if (!part.group.createControl(*this, ids.groupId, 0))
            return false;
        // Sent behind its siblings, or the group box would cover the buttons that lie within its
        // frame.
        part.group.group().lower();
        part.grid = replacePlaceholder<GraphicSequenceGridCtrl>(*this, ids.gridId);
        QObject::connect(part.grid, &GraphicSequenceGridCtrl::selectionChangedByUser, this,
                         [this, sequence] { updateButtons(sequence); });
        // In the order of the Button enum, since the loop below pairs entry i with buttonIds[i].
        const std::array<std::function<void()>, 5> actions = {
            [this, sequence] { onAdd(sequence); },
            [this, sequence] { onInsertBefore(sequence); },
            [this, sequence] { onDelete(sequence); },
            [this, sequence] { onMove(sequence, -1); },
            [this, sequence] { onMove(sequence, 1); },
        };
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (auto* pushed = dynamic_cast<QPushButton*>(control(ids.buttonIds[i])))
                QObject::connect(pushed, &QPushButton::clicked, this, actions[i]);
        if (QPushButton* up = button(sequence, upButton))
            up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
        if (QPushButton* down = button(sequence, downButton))
            down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    }
    return true;
}

QPushButton* CPropPageGraphicSequences::button(int sequence, Button which) const {
    return dynamic_cast<QPushButton*>(
        control(sequenceIds[static_cast<std::size_t>(sequence)].buttonIds[which]));
}

// Null without a picked object; the callers' dynamic_cast passes that null on, so they need a
// single test.
Attribute* CPropPageGraphicSequences::sequenceAttribute(int sequence) const {
    GraphObject* object = GetGraphObject();
    return object
               ? object->attribute(sequenceIds[static_cast<std::size_t>(sequence)].attributeIndex)
               : nullptr;
}

// The names can be ahead of the object: an uncommitted new group is offered already, a renamed one
// under its new name, and a deleted one no more. The scene node is asked when the graphics page
// has not been created.
std::vector<std::string> CPropPageGraphicSequences::offeredNames() const {
    // The graphics page of the dialog holds the groups as the user is changing them.
    if (const auto* graphics = host().tabArea().findPage<CPropPageGraphics>();
        graphics && graphics->isCreated())
        return graphics->groupNames();
    GraphObject* object = GetGraphObject();
    KvObject* node = object ? object->sceneNode() : nullptr;
    return node ? listGraphicGroupNames(*node) : std::vector<std::string>();
}

void CPropPageGraphicSequences::LoadValues() {
    for (int sequence : {walking, carrying}) {
        auto* names = dynamic_cast<AttrStringArray*>(sequenceAttribute(sequence));
        Part& part = parts_[static_cast<std::size_t>(sequence)];
        if (!names || !part.grid)
            continue;
        // The flag shows whether the attribute is the object's own or inherited; CommitValues
        // reads it back from here.
        part.group.SetChangeFlag(names->hasFlag(Attribute::owned));
        part.grid->setSequence(names->value());
        updateButtons(sequence);
    }
}

void CPropPageGraphicSequences::OnPageActivated() {
    purge();
}

void CPropPageGraphicSequences::purge() {
    const std::vector<std::string> offered = offeredNames();
    for (int sequence : {walking, carrying}) {
        Part& part = parts_[static_cast<std::size_t>(sequence)];
        // The flag is raised only if keepOnly reports a change. Raising it regardless would turn
        // an inherited sequence into an own one by a mere visit to the page.
        if (part.grid && part.grid->keepOnly(offered)) {
            part.group.SetChangeFlag(true);
            updateButtons(sequence);
        }
    }
}

void CPropPageGraphicSequences::CommitValues() {
    // Groups may have been deleted or renamed on the graphics page since this page was last
    // activated.
    purge();
    for (int sequence : {walking, carrying}) {
        auto* names = dynamic_cast<AttrStringArray*>(sequenceAttribute(sequence));
        Part& part = parts_[static_cast<std::size_t>(sequence)];
        if (names && part.grid)
            commitSetting(*names, part.group.GetChangeFlag(), part.grid->sequence());
    }
}

void CPropPageGraphicSequences::onAdd(int sequence) {
    const std::optional<std::string> name =
        GraphicGroupPrompts::chooseName(offeredNames(), addPrompt);
    // No name chosen: leave before the flag is set, so an inherited sequence stays inherited.
    if (!name)
        return;
    Part& part = parts_[static_cast<std::size_t>(sequence)];
    part.group.SetChangeFlag(true);
    part.grid->append(*name);
    updateButtons(sequence);
}

void CPropPageGraphicSequences::onInsertBefore(int sequence) {
    Part& part = parts_[static_cast<std::size_t>(sequence)];
    // Checked before the prompt, so the user is not asked for a name that has no place to go.
    if (part.grid->selectedEntries().empty())
        return;
    const std::optional<std::string> name =
        GraphicGroupPrompts::chooseName(offeredNames(), insertPrompt);
    if (!name)
        return;
    part.group.SetChangeFlag(true);
    part.grid->insertBeforeSelection(*name);
    updateButtons(sequence);
}

void CPropPageGraphicSequences::onDelete(int sequence) {
    Part& part = parts_[static_cast<std::size_t>(sequence)];
    // Nothing removed means nothing to own, so the flag stays as it was.
    if (part.grid->removeSelected())
        part.group.SetChangeFlag(true);
    updateButtons(sequence);
}

// A step of -1 moves the entry up and 1 moves it down; a move the grid refuses leaves the flag
// alone.
void CPropPageGraphicSequences::onMove(int sequence, int step) {
    Part& part = parts_[static_cast<std::size_t>(sequence)];
    if (part.grid->moveSelected(step))
        part.group.SetChangeFlag(true);
    updateButtons(sequence);
}

void CPropPageGraphicSequences::updateButtons(int sequence) {
    const GraphicSequenceGridCtrl* grid = parts_[static_cast<std::size_t>(sequence)].grid;
    if (!grid)
        return;
    const std::vector<int> selected = grid->selectedEntries();
    const int count = static_cast<int>(grid->sequence().size());
    const bool one = selected.size() == 1;
    // Indexed by Button. With three entries and only the first selected, insert, delete and down
    // are enabled and up is not (0 > 0 fails); with only the last selected, down is off, since 2 <
    // 2 fails. Several selected entries can be deleted but neither moved nor inserted before.
    const bool states[] = {
        true,
        count > 0 && one,
        count > 0 && !selected.empty(),
        count > 0 && one && selected.front() > 0,
        count > 0 && one && selected.front() < count - 1,
    };
    for (int which = addButton; which <= downButton; ++which)
        if (QPushButton* pushed = button(sequence, static_cast<Button>(which)))
            pushed->setEnabled(states[which]);
}

// The carrying group is the right one of two equally tall columns, so its far corner bounds the
// whole page.
QSize CPropPageGraphicSequences::GetMinimumSize() const {
    const QWidget* frame = nullptr;
    for (QWidget* child : findChildren<QGroupBox*>())
        if (DialogTemplates::controlId(*child) == sequenceIds[carrying].groupId)
            frame = child;
    // Without the group the result is a default QSize, which Qt treats as invalid.
    if (!frame)
        return {};
    // QRect::right() is left + width - 1, so 1 is added to reach the full extent; the same goes
    // for bottom().
    return {frame->geometry().right() + 1, frame->geometry().bottom() + 1};
}
