#include "KorvantUI/tooldialogs/CInteractionDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/ContextHelpIds.h"
#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QPushButton>

#include <cstdint>

namespace {

using Dlg = CInteractionDialog;
using Kind = DialogControlKind;

// In the order of the control list's entries.
constexpr std::array<Dlg::Field, Dlg::fieldCount> fieldRows = {{
    {2014, u"Constructor:", 2005, 17, 0},   {2015, u"Destructor:", 2006, 18, 1},
    {2020, u"Select:", 2011, 23, 7},        {2017, u"Open:", 2008, 20, 4},
    {2016, u"Connect:", 2007, 1, 2},        {2019, u"Plausibility:", 2010, 22, 6},
    {2023, u"Rename:", 2033, 2, 10},        {2028, u"Fail:", 2038, 25, 15},
    {2029, u"Pause:", 2039, 26, 16},        {2018, u"Close:", 2009, 21, 5},
    {2027, u"Init:", 2037, 24, 14},         {2021, u"Drag-and-drop:", 2012, 7, 8},
    {2030, u"Available:", 2040, 28, 18},    {2031, u"Not available:", 2041, 29, 19},
    {2024, u"Relabel:", 2034, 3, 11},       {2025, u"Change path:", 2035, 4, 12},
    {2022, u"Move in frame:", 2013, 6, 9},  {2026, u"Move to folder:", 2036, 5, 13},
    {3005, u"Permit delete:", 2867, 19, 3}, {2032, u"Unplanned:", 2864, 27, 17},
}};

constexpr int rowTop = 7;
constexpr int rowStep = 16;
constexpr int buttonsTop = rowTop + Dlg::fieldCount * rowStep + 6;

// A label and a field a row, then OK and Cancel.
using LayoutRows = std::array<DialogControlRow, 2 * Dlg::fieldCount + 2>;

constexpr LayoutRows layoutRows() {
    LayoutRows rows{};
    std::size_t next = 0;
    for (const Dlg::Field& field : fieldRows) {
        const int y = rowTop + field.row * rowStep;
        rows[next++] = {field.labelId, Kind::staticText, 0, 7, y + 2, 62, 10, field.label};
        rows[next++] = {field.fieldId, Kind::placeholder, 0, 72, y, 210, 12};
    }
    rows[next++] = {Dlg::okId, Kind::button, 0, 176, buttonsTop, 50, 14, u"OK"};
    rows[next++] = {Dlg::cancelId, Kind::button, 0, 232, buttonsTop, 50, 14, u"Cancel"};
    return rows;
}
constexpr LayoutRows interactionRows = layoutRows();
constexpr DialogTemplate interactionLayout{Dlg::templateId, 0, 289, buttonsTop + 21,
                                           interactionRows};

constexpr std::uint32_t bit(int entry) {
    return std::uint32_t{1} << entry;
}
constexpr std::uint32_t constructor = bit(0), select = bit(2), connect = bit(4), rename = bit(6),
                        fail = bit(7), pauses = bit(8) | bit(19), close = bit(9), init = bit(10),
                        dragDrop = bit(11), availability = bit(12) | bit(13), relabel = bit(14),
                        moveInFrame = bit(16), permitDelete = bit(18);

// The fields each dialog type disables; row 0 stands for every type outside 1 to 14.
constexpr std::uint32_t otherType = init | pauses | availability | connect | fail | permitDelete;
constexpr std::uint32_t generatorType =
    availability | close | connect | fail | pauses | permitDelete;
constexpr std::array<std::uint32_t, 15> disabledByType = {
    otherType,
    otherType | select,
    otherType | select | constructor,
    availability,
    availability | close | permitDelete,
    availability | close | connect | fail | init | moveInFrame | pauses | permitDelete | relabel,
    availability | close | connect | moveInFrame | permitDelete,
    availability | close | connect | dragDrop | fail | init | moveInFrame | pauses | permitDelete,
    generatorType,
    generatorType | rename,
    availability | close | connect | fail | init | pauses | permitDelete | relabel,
    generatorType,
    close | connect | permitDelete,
    close | connect | dragDrop | init | moveInFrame | permitDelete,
    availability | close | connect | fail | init | permitDelete,
};

constexpr const char* openFilter = "Method;NwDialog";

} // namespace

const std::array<Dlg::Field, Dlg::fieldCount>& CInteractionDialog::fields() {
    return fieldRows;
}

bool CInteractionDialog::enabledByType(IADialogType type, int entry) {
    const std::size_t row = type >= 1 && type <= 14 ? static_cast<std::size_t>(type) : 0;
    return (disabledByType[row] & bit(entry)) == 0;
}

CInteractionDialog::CInteractionDialog(QWidget* parent, TolvaneObject* object, IntActList* controls,
                                       IADialogType type)
    : CBaseDialog(parent), controls_(controls), type_(type) {
    setDialogState(bound);
    if (VantrixAPI* facade = DialogIF::facade(); facade && object)
        link_ = facade->GetObjLink(object);
    DialogTemplates::add(interactionLayout);
    DialogTemplates::build(interactionLayout, *this);
    for (std::size_t entry = 0; entry < fieldRows.size(); ++entry) {
        const Field& row = fieldRows[entry];
        EditPushChCtrl& field = fields_[entry];
        const int helpId = ContextHelpIds::compose(ContextHelpIds::controlsDialog,
                                                   static_cast<std::uint16_t>(entry + 1));
        if (!field.createControlWithMType(*this, row.methodKind, row.fieldId, helpId)) {
            setCreationFailure();
            return;
        }
        field.setObjLink(link_);
    }
    fields_[openEntry].field().setObjFilter(openFilter);
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { OnCancel(); });
    setDialogState(created);
}

CInteractionDialog::~CInteractionDialog() {
    if (VantrixAPI* facade = DialogIF::facade(); facade && link_)
        facade->ForgetObjLink(link_);
}

void CInteractionDialog::showEvent(QShowEvent* event) {
    CBaseDialog::showEvent(event);
    if (!opened_) {
        opened_ = true;
        open();
    }
}

void CInteractionDialog::open() {
    if (!initWasSuccessful())
        return;
    VantrixAPI* facade = DialogIF::facade();
    for (int entry = 0; entry < fieldCount; ++entry)
        setEntryEnabled(entry, enabledByType(type_, entry));
    if (facade && facade->is3DOnlyModel())
        setEntryEnabled(selectEntry, false);
    QString caption = DialogHelpers::libraryText(captionText);
    if (caption.isEmpty())
        caption = QStringLiteral("Controls");
    setWindowTitle(caption);
    if (!facade)
        return;
    if (link_) {
        const char* path = facade->GetObjPath(link_);
        facade->SetWindowTitle(this, caption.toStdU16String().c_str(), path ? path : "", false);
    }
    facade->InvokeAttribute(controls_, this, actionFill);
}

void CInteractionDialog::setEntryEnabled(int entry, bool enabled) {
    fields_[static_cast<std::size_t>(entry)].setEnabled(enabled);
    if (QWidget* label = labelOf(entry))
        label->setEnabled(enabled);
}

void CInteractionDialog::writeEntry(EditInterface* field, bool changed, const char* path) {
    if (!field)
        return;
    field->WriteBoxString(path ? path : "");
    field->SetChangeFlag(changed);
}

EditInterface* CInteractionDialog::field(int entry) {
    return fieldControl(entry);
}

EditPushChCtrl* CInteractionDialog::fieldControl(int entry) {
    return entry >= 0 && entry < fieldCount ? &fields_[static_cast<std::size_t>(entry)] : nullptr;
}

QWidget* CInteractionDialog::labelOf(int entry) const {
    return entry >= 0 && entry < fieldCount
               ? control(fieldRows[static_cast<std::size_t>(entry)].labelId)
               : nullptr;
}

void CInteractionDialog::OnOK() {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->InvokeAttribute(controls_, this, actionApply);
    OnCancel();
}

void CInteractionDialog::OnCancel() {
    QDialog::reject();
    setDialogState(bound);
}
