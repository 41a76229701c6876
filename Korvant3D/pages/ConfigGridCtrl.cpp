/*
 * Shows the extrusion page's segments as an editable grid, one row per segment below a fixed title
 * row. The page holds the list, and a segment's index is its row minus the fixed row count, so
 * rows and segments must be added and removed in step. A name goes into the segment while the edit
 * is validated; type, offsets, interval and group stay as cell text until readGridIntoSegments
 * copies them. Profile and material are changed through dialogs. setUp has to run before fillGrid,
 * which keeps only the fixed rows.
 */
#include "Korvant3D/pages/ConfigGridCtrl.h"

#include "Korvant3D/dialogs/DlgCreateExtrusionConfiguration.h"
#include "Korvant3D/dialogs/DlgEditProfile.h"
#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/pages/CMaterialButton.h"
#include "Korvant3D/pages/CPropPageExtrusion.h"
#include "Korvant3D/pages/GridColumnScale.h"
#include "Korvant3D/pages/MaterialDialog.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantUI/grid/CGridCellCombo.h"

#include <QAbstractButton>

#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace {

// The title is an EngineStrings number, not text, and the width passes through
// GridColumnScale::pixels before the grid gets it.
struct ConfigColumnLook {
    std::uint32_t title;
    std::uint32_t format;
    int width;
};

constexpr std::uint32_t configLeft = 0x0000;
constexpr std::uint32_t configCentred = 0x0001;
constexpr std::uint32_t configRight = 0x0002;
constexpr std::uint32_t configEditText = 6035;

// Indexed by column number, so the order must follow the column constants. A missing last entry
// would still compile and be filled with zeros.
constexpr ConfigColumnLook configColumnLooks[ConfigGridCtrl::columnCount] = {
    {5686, configLeft, 80},    {5702, configLeft, 100}, {6034, configCentred, 60},
    {5120, configCentred, 60}, {5115, configRight, 70}, {5116, configRight, 70},
    {5117, configRight, 70},   {5119, configRight, 70},
};

// The character sets of the typed columns, from the start offset on.
constexpr std::uint8_t configTypedCharSets[] = {1, 1, 6, 3};

std::wstring configTextOf(std::uint32_t number) {
    return QString::fromStdU16String(EngineStrings::text(number)).toStdWString();
}

// Fifteen significant digits show 0.1 as 0.1 rather than 0.10000000000000001. The text is also
// what gets read back, so one third returns as 0.333333333333333.
std::wstring configNumberText(double value) {
    return QString::number(value, 'g', 15).toStdWString();
}

} // namespace

ConfigGridCtrl::ConfigGridCtrl(CPropPageExtrusion& page) : page_(page) {}

std::vector<std::wstring> ConfigGridCtrl::typeTexts() {
    // The core offers no texts for the placement types: each shows its token.
    std::vector<std::wstring> texts;
    // Tokens count from 1 but list positions from 0, so configurationType 0 shows "1", and "1"
    // reads back as 0.
    for (int token = 1; token <= ExtrusionConfiguration::typeCount; ++token)
        texts.push_back(std::to_wstring(token));
    return texts;
}

void ConfigGridCtrl::setUp() {
    SetColumnCount(columnCount);
    SetRowCount(0);
    SetFixedRowCount(1);
    for (int column = 0; column < columnCount; ++column) {
        const ConfigColumnLook& look = configColumnLooks[column];
        SetItemText(0, column, configTextOf(look.title).c_str());
        SetItemFormat(0, column, look.format);
        SetColumnWidth(column, GridColumnScale::pixels(look.width));
    }
    SetEditable(true);
    refreshDeleteButton();
}

void ConfigGridCtrl::showSegment(int gridRow, const ExtrusionConfiguration& segment) {
    // A segment without a name shows an empty cell. Reading the grid back leaves names alone, so
    // the name stays unset.
    SetItemText(gridRow, nameColumn,
                QString::fromStdString(segment.name.value_or("")).toStdWString().c_str());
    const std::vector<std::wstring> types = typeTexts();
    // A type beyond the list shows the last text instead of reading out of bounds. With four
    // types, a stored 9 would show "4" and be stored as 3 at the next read-back.
    SetItemText(gridRow, typeColumn,
                types[std::min<std::size_t>(segment.configurationType, types.size() - 1)].c_str());
    SetItemText(gridRow, profileColumn, configTextOf(configEditText).c_str());
    SetItemBkColour(gridRow, materialColumn, Material::colourOf(segment.material.diffuse));
    SetItemText(gridRow, startOffsetColumn, configNumberText(segment.startOffset).c_str());
    SetItemText(gridRow, endOffsetColumn, configNumberText(segment.endOffset).c_str());
    SetItemText(gridRow, intervalColumn, configNumberText(segment.repetitionInterval).c_str());
    SetItemText(gridRow, groupColumn, std::to_wstring(segment.graphicGroupId).c_str());
}

int ConfigGridCtrl::addGridRow(const ExtrusionConfiguration& segment) {
    const int row = GetRowCount();
    SetRowCount(row + 1);
    // The cell must become a combo before it can take options; if the cast fails, the row simply
    // gets no choices.
    if (auto* type = dynamic_cast<CGridCellCombo*>(
            SetCellType(row, typeColumn, CGridCellCombo::GetThisClass())))
        type->SetOptions(typeTexts());
    for (int column : {profileColumn, materialColumn}) {
        // The flag is added to the existing state so that other state bits survive. These two
        // cells are changed through handleClick.
        SetItemState(row, column, GetItemState(row, column) | GridState::ReadOnly);
        SetItemFormat(row, column, configCentred);
    }
    for (int column = startOffsetColumn; column < columnCount; ++column) {
        // The start offset column uses entry 0 of the four character sets, so another typed column
        // needs another entry, or this reads past the array.
        SetItemCharset(row, column, configTypedCharSets[column - startOffsetColumn]);
        SetItemFormat(row, column, configRight);
    }
    showSegment(row, segment);
    SetFocusCell({row, nameColumn});
    return row;
}

void ConfigGridCtrl::fillGrid() {
    SetRowCount(GetFixedRowCount());
    for (const ExtrusionConfiguration& segment : page_.segments())
        addGridRow(segment);
    // Selecting the first segment refreshes the delete button through the override below; an empty
    // list has nothing to select and needs the direct call.
    if (page_.segments().empty())
        refreshDeleteButton();
    else
        SetSelectedRange(1, 0, 1, 0, false, true);
}

void ConfigGridCtrl::readGridIntoSegments() {
    ExtrusionConfigurationList& segments = page_.segments();
    const std::vector<std::wstring> types = typeTexts();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const int row = static_cast<int>(i) + GetFixedRowCount();
        // The list can be longer than the grid, as in addSegment before the new row is added.
        // Segments without a row keep their values.
        if (row >= GetRowCount())
            break;
        ExtrusionConfiguration& segment = segments[i];
        // A type cell without a known text reads as the first entry.
        const auto type = std::find(types.begin(), types.end(), GetItemText(row, typeColumn));
        segment.configurationType =
            type == types.end() ? 0 : static_cast<std::uint8_t>(type - types.begin());
        // Text that does not start with a number reads as 0, and "12abc" reads as 12.
        segment.startOffset = std::wcstod(GetItemText(row, startOffsetColumn).c_str(), nullptr);
        segment.endOffset = std::wcstod(GetItemText(row, endOffsetColumn).c_str(), nullptr);
        segment.repetitionInterval = std::wcstod(GetItemText(row, intervalColumn).c_str(), nullptr);
        // A typed -5 becomes 0, and a number just above the maximum becomes the maximum.
        segment.graphicGroupId =
            std::clamp(static_cast<std::int32_t>(
                           std::wcstol(GetItemText(row, groupColumn).c_str(), nullptr, 10)),
                       0, ExtrusionConfiguration::maxGraphicGroupId);
    }
}

// A row counts as selected if one of its cells is. The button needs both a selected and an
// unselected row, so deleting through it leaves at least one segment: one of three rows selected
// enables it, all three or a sole row disable it.
void ConfigGridCtrl::refreshDeleteButton() {
    bool someSelected = false;
    bool someNot = false;
    for (int row = GetFixedRowCount(); row < GetRowCount(); ++row) {
        bool selected = false;
        for (int column = 0; column < GetColumnCount() && !selected; ++column)
            selected = IsCellSelected(row, column);
        (selected ? someSelected : someNot) = true;
    }
    if (QAbstractButton* remove = page_.button(CPropPageExtrusion::deleteId))
        remove->setEnabled(someSelected && someNot);
}

// Both overloads are overridden so that the button follows the selection whichever one is called.
void ConfigGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol,
                                      bool forceRepaint, bool selectCells) {
    CGridCtrl::SetSelectedRange(minRow, minCol, maxRow, maxCol, forceRepaint, selectCells);
    refreshDeleteButton();
}

void ConfigGridCtrl::SetSelectedRange(const CCellRange& range, bool forceRepaint,
                                      bool selectCells) {
    CGridCtrl::SetSelectedRange(range, forceRepaint, selectCells);
    refreshDeleteButton();
}

bool ConfigGridCtrl::ValidateEdit(int row, int col, const std::wstring& text) {
    if (!CGridCtrl::ValidateEdit(row, col, text))
        return false;
    const int index = row - GetFixedRowCount();
    ExtrusionConfigurationList& segments = page_.segments();
    if (index < 0 || index >= static_cast<int>(segments.size()))
        return false;
    switch (col) {
    case nameColumn: {
        const std::string name = QString::fromStdWString(text).toUtf8().toStdString();
        for (std::size_t other = 0; other < segments.size(); ++other) {
            // The segment's own name is skipped, so changing only its case is allowed. Unnamed
            // segments never clash.
            const std::optional<std::string>& otherName = segments[other].name;
            if (static_cast<int>(other) != index && otherName &&
                compareNamesNoCase(otherName->c_str(), name.c_str()) == 0)
                return false;
        }
        segments[static_cast<std::size_t>(index)].name = name;
        return true;
    }
    case profileColumn:
    case materialColumn:
        return false;
    // Numbers are not checked here; readGridIntoSegments converts and limits them. The queued call
    // is dropped if the grid is destroyed first.
    default:
        // The preview reads the grid back, so the value reaches the object at once; the grid
        // keeps the text first.
        QMetaObject::invokeMethod(
            this, [this] { page_.configurationEdited(); }, Qt::QueuedConnection);
        return true;
    }
}

// Uses the topmost selected row: with one fixed row, row 3 is segment 2. A row outside the list
// gives -1.
int ConfigGridCtrl::selectedSegment() const {
    const CCellRange selected = GetSelectedCellRange();
    const int index = selected.minRow - GetFixedRowCount();
    return index >= 0 && index < static_cast<int>(page_.segments().size()) ? index : -1;
}

bool ConfigGridCtrl::handleClick() {
    const CCellRange selected = GetSelectedCellRange();
    const int segment = selectedSegment();
    if (segment < 0)
        return false;
    if (selected.minCol == profileColumn) {
        // Must be set before the dialog runs, because editedPoints and pointsWritten use it to
        // find the segment; the reset to -1 afterwards turns both into no-ops.
        editedSegment_ = segment;
        DlgEditProfile dialog(&page_.host(), *this);
        dialog.SetGraphObject(page_.host().GetGraphObject());
        dialog.DoModal();
        editedSegment_ = -1;
        return true;
    }
    if (selected.minCol == materialColumn) {
        editMaterial(segment);
        return true;
    }
    return false;
}

void ConfigGridCtrl::editMaterial(int segment) {
    ExtrusionConfiguration& edited = page_.segments()[static_cast<std::size_t>(segment)];
    // This button is never shown; it only carries the material into the dialog and back. If the
    // dialog call returns false, the segment stays untouched.
    CMaterialButton holder;
    const JtRef<JtMaterial> start = jtMaterialOf(edited.material);
    holder.setMaterial(start.get());
    if (!MaterialDialog::editButtonMaterial(holder, &page_))
        return;
    edited.material = holder.material() ? packedMaterialOf(holder.material(), edited.material)
                                        : ExtrusionConfiguration::notOwnMaterial();
    SetItemBkColour(segment + GetFixedRowCount(), materialColumn,
                    Material::colourOf(edited.material.diffuse));
    RedrawCell(segment + GetFixedRowCount(), materialColumn);
    page_.configurationEdited();
}

std::vector<DCoordinate3d>* ConfigGridCtrl::editedPoints() {
    if (editedSegment_ < 0)
        return nullptr;
    // Each call rebuilds the copy from the segment with z at 0, so point changes not yet passed to
    // pointsWritten are lost.
    editedProfile_.clear();
    for (const DCoordinate2d& point :
         page_.segments()[static_cast<std::size_t>(editedSegment_)].profile)
        editedProfile_.push_back({point.x, point.y, 0});
    return &editedProfile_;
}

// Takes the points from the copy that editedPoints filled, so that must have been called for this
// segment first. The z values are dropped.
void ConfigGridCtrl::pointsWritten() {
    if (editedSegment_ < 0)
        return;
    ProfileContour profile;
    for (const DCoordinate3d& point : editedProfile_)
        profile.push_back({point.x, point.y});
    page_.segments()[static_cast<std::size_t>(editedSegment_)].profile = std::move(profile);
    page_.configurationEdited();
}

void ConfigGridCtrl::addSegment() {
    ExtrusionConfigurationList& segments = page_.segments();
    const std::size_t before = segments.size();
    // The size check matters because back() would otherwise be an old segment and get a second
    // row.
    if (!DlgCreateExtrusionConfiguration::createExtrusionProfile(page_.host(), segments) ||
        segments.size() == before)
        return;
    addGridRow(segments.back());
    page_.configurationEdited();
}

void ConfigGridCtrl::deleteSelectedSegments() {
    std::vector<int> rows;
    // Rows are collected from the bottom up, so a deletion does not shift those still to go:
    // removing row 4 leaves row 2 in place. The break lists a row once even if several of its
    // cells are selected.
    for (int row = GetRowCount() - 1; row >= GetFixedRowCount(); --row)
        for (int column = 0; column < GetColumnCount(); ++column)
            if (IsCellSelected(row, column)) {
                rows.push_back(row);
                break;
            }
    if (!rows.empty()) {
        ExtrusionConfigurationList& segments = page_.segments();
        page_.configuration().SetChangeFlag(true);
        for (int row : rows) {
            // Row and segment go together, before the preview reads the grid back; otherwise the
            // remaining rows would be matched to the wrong segments.
            DeleteRow(row);
            segments.erase(segments.begin() + (row - GetFixedRowCount()));
        }
        viewport()->update();
        refreshDeleteButton();
    }
    page_.preview();
}
