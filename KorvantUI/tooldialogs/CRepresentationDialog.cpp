/*
 * Shows a frame's display mode, area and axes origin in a modeless window and passes what the user
 * does to the facade as action codes. A user's edit marks its group as own and sends a preview; OK
 * and Apply send the apply action. The facade is handed the dialog itself, so values can be read
 * back through the RepresentationDialogView getters. Writes by the program run under s_writing,
 * which keeps them from counting as user edits. closing_ marks a dialog on its way out: findDialog
 * passes it over and finish sends no second Cancel.
 */
#include "KorvantUI/tooldialogs/CRepresentationDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>

#include <limits>

namespace {

using Kind = DialogControlKind;
using RepresentationDlg = CRepresentationDialog;

// Rows with id 0 are captions and the group box. The two placeholders just hold a position:
// OnInitDialog puts the mode list and the inherit button there.
constexpr std::array<DialogControlRow, 19> representationRows = {{
    {RepresentationDlg::modeId, Kind::placeholder, 0, 7, 7, 150, 12},
    {0, Kind::staticText, 0, 7, 26, 30, 10, u"X:"},
    {RepresentationDlg::areaXId, Kind::edit, 0, 40, 24, 40, 12},
    {0, Kind::staticText, 0, 90, 26, 30, 10, u"Y:"},
    {RepresentationDlg::areaYId, Kind::edit, 0, 122, 24, 40, 12},
    {0, Kind::staticText, 0, 7, 42, 30, 10, u"Width:"},
    {RepresentationDlg::widthId, Kind::edit, 0, 40, 40, 40, 12},
    {0, Kind::staticText, 0, 90, 42, 30, 10, u"Height:"},
    {RepresentationDlg::heightId, Kind::edit, 0, 122, 40, 40, 12},
    {RepresentationDlg::inheritId, Kind::placeholder, 0, 168, 32, 10, 10},
    {0, Kind::groupBox, 0, 7, 58, 171, 32, u"Axes origin"},
    {0, Kind::staticText, 0, 14, 72, 24, 10, u"X:"},
    {RepresentationDlg::originXId, Kind::edit, 0, 40, 70, 40, 12},
    {0, Kind::staticText, 0, 90, 72, 30, 10, u"Y:"},
    {RepresentationDlg::originYId, Kind::edit, 0, 122, 70, 40, 12},
    {RepresentationDlg::calculateId, Kind::button, 0, 7, 98, 70, 14, u"Calculate Area"},
    {RepresentationDlg::okId, Kind::button, 0, 7, 118, 50, 14, u"OK"},
    {RepresentationDlg::cancelId, Kind::button, 0, 67, 118, 50, 14, u"Cancel"},
    {RepresentationDlg::applyId, Kind::button, 0, 127, 118, 50, 14, u"Apply"},
}};
constexpr DialogTemplate representationLayout{RepresentationDlg::templateId, 0, 185, 139,
                                              representationRows};

// The six fields that must exist for the dialog to open; an edit in any of them marks the section
// as own, the axes origin included.
constexpr std::array<int, 6> editIds = {RepresentationDlg::areaXId,   RepresentationDlg::areaYId,
                                        RepresentationDlg::widthId,   RepresentationDlg::heightId,
                                        RepresentationDlg::originXId, RepresentationDlg::originYId};

// The edit's whole number within the bounds, or none.
std::optional<std::int32_t> numberIn(const QLineEdit* edit, std::int32_t low, std::int32_t high) {
    // A missing edit, an empty text or one that is no whole number leaves ok false and gives none,
    // so callers can pass edit(id) without a null test. With an upper bound of 32767, "32767" is
    // taken and "32768" gives none.
    bool ok = false;
    const long long value = edit ? edit->text().trimmed().toLongLong(&ok) : 0;
    if (!ok || value < low || value > high)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

// Static, so one flag mutes the change handlers of every open dialog of this class while one of
// them is being written.
bool CRepresentationDialog::s_writing = false;

CRepresentationDialog::CRepresentationDialog(NwObj* frame) : link_(frame) {
    DialogTemplates::add(representationLayout);
    // The window deletes itself once closed, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
}

bool CRepresentationDialog::CreateDlg() {
    return Create(templateId) == 1;
}

CRepresentationDialog* CRepresentationDialog::findDialog(const NwObj* frame) {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || !frame)
        return nullptr;
    std::size_t position = 0;
    // A closed dialog lives on until the event loop carries out its deferred deletion; testing
    // closing_ keeps a new request from getting a window that is already going. The dialog holds a
    // link and no frame pointer, so the link is resolved for the comparison.
    while (CRepresentationDialog* dialog = findNextDialog<CRepresentationDialog>(position))
        if (!dialog->closing_ && dialog->link_ && facade->GetNwObj(dialog->link_.get()) == frame)
            return dialog;
    return nullptr;
}

void CRepresentationDialog::OnInitDialog() {
    QWidget* place = control(inheritId);
    if (!mode_.createControl(*this, modeId, 0) || !place) {
        setCreationFailure();
        return;
    }
    // Tested once here, so the connects below can use edit(id) without a null test.
    for (const int id : editIds)
        if (!edit(id)) {
            setCreationFailure();
            return;
        }
    inherit_ = new CInheritButton(this);
    inherit_->setGeometry(place->geometry());
    DialogTemplates::setControlId(*inherit_, inheritId);
    // The id has moved to the button; with 0 the hidden placeholder can no longer be what
    // control(inheritId) finds.
    DialogTemplates::setControlId(*place, 0);
    place->hide();
    for (const std::uint32_t name : modeNames) {
        // A text that cannot be loaded still adds an empty line: selectedMode counts by position,
        // so leaving one out would shift the modes after it.
        const std::u16string* text = DialogIF::LoadString(name);
        mode_.AddString(text ? text->c_str() : u"");
    }
    for (const int id : editIds)
        connect(edit(id), &QLineEdit::textChanged, this, [this] { userEdited(); });
    // Connected after the list is filled, since adding the first line to a combo box already
    // changes its current index and would send a preview.
    connect(&mode_.list(), &QComboBox::currentIndexChanged, this, [this] {
        if (s_writing)
            return;
        mode_.SetChangeFlag(true);
        send(actionPreview);
    });
    const struct {
        int id;
        void (CRepresentationDialog::*handler)();
    } buttons[] = {
        {okId, &RepresentationDlg::OnOK},
        {cancelId, &RepresentationDlg::OnCancel},
        {applyId, &RepresentationDlg::OnApply},
        {calculateId, &RepresentationDlg::OnCalculateArea},
    };
    for (const auto& entry : buttons)
        if (auto* pressed = button(entry.id))
            connect(pressed, &QAbstractButton::clicked, this,
                    [this, handler = entry.handler] { (this->*handler)(); });
}

QLineEdit* CRepresentationDialog::edit(int id) const {
    return qobject_cast<QLineEdit*>(control(id));
}

void CRepresentationDialog::write(int id, std::int32_t value) {
    if (QLineEdit* field = edit(id)) {
        // The earlier value is put back rather than false, so a write nested in another muted
        // stretch does not end the mute early.
        const bool writing = s_writing;
        s_writing = true;
        field->setText(QString::number(value));
        s_writing = writing;
    }
}

void CRepresentationDialog::userEdited() {
    if (s_writing)
        return;
    // The six edits share one inherit button: typing an origin X makes position and size own as
    // well.
    if (inherit_)
        inherit_->SetChangeFlag(true);
    send(actionPreview);
}

bool CRepresentationDialog::send(int code) {
    VantrixAPI* facade = DialogIF::facade();
    // Without a facade nothing can refuse the values, so this counts as accepted and OK still
    // closes the window.
    return !facade || facade->RepresentationAttribute(this, code);
}

void CRepresentationDialog::showMode(int value, bool own) {
    const bool writing = s_writing;
    s_writing = true;
    mode_.SetCurSel(value - 1);
    mode_.SetChangeFlag(own);
    s_writing = writing;
}

int CRepresentationDialog::selectedMode() const {
    return const_cast<ComboChCtrl&>(mode_).GetCurSel() + 1;
}

bool CRepresentationDialog::modeChanged() const {
    return mode_.ChangeCtrl::GetChangeFlag();
}

void CRepresentationDialog::setPosAndSize(const ContentRectangle& area) {
    // Remembered as well as shown. Calling setPosAndSizeEditfields alone changes the texts but
    // leaves area_, so rememberedPosAndSize still gives the earlier area.
    area_ = area;
    setPosAndSizeEditfields(area);
}

void CRepresentationDialog::setPosAndSizeEditfields(const ContentRectangle& area) {
    write(areaXId, area.x);
    write(areaYId, area.y);
    write(widthId, area.width);
    write(heightId, area.height);
}

std::optional<ContentRectangle> CRepresentationDialog::getPosAndSize() const {
    using Limits = std::numeric_limits<std::int16_t>;
    // A position may be negative, a size may not. One bad field voids the whole rectangle: a width
    // of "-1" beside three good fields gives none, not a partly read area.
    const std::optional<std::int32_t> x = numberIn(edit(areaXId), Limits::min(), Limits::max());
    const std::optional<std::int32_t> y = numberIn(edit(areaYId), Limits::min(), Limits::max());
    const std::optional<std::int32_t> width = numberIn(edit(widthId), 0, Limits::max());
    const std::optional<std::int32_t> height = numberIn(edit(heightId), 0, Limits::max());
    if (!x || !y || !width || !height)
        return std::nullopt;
    return ContentRectangle{static_cast<std::int16_t>(*x), static_cast<std::int16_t>(*y),
                            static_cast<std::int16_t>(*width), static_cast<std::int16_t>(*height)};
}

void CRepresentationDialog::setOriginCoord(Pair origin) {
    origin_ = origin;
    write(originXId, origin.first);
    write(originYId, origin.second);
}

std::optional<CRepresentationDialog::Pair> CRepresentationDialog::getOriginCoord() const {
    using Limits = std::numeric_limits<std::int32_t>;
    // The origin has the full 32-bit range: 40000 is accepted here, while the 16-bit area fields
    // refuse it.
    const std::optional<std::int32_t> x = numberIn(edit(originXId), Limits::min(), Limits::max());
    const std::optional<std::int32_t> y = numberIn(edit(originYId), Limits::min(), Limits::max());
    if (!x || !y)
        return std::nullopt;
    return Pair{*x, *y};
}

void CRepresentationDialog::setSectionChangeFlag(bool own) {
    if (inherit_)
        inherit_->SetChangeFlag(own);
}

bool CRepresentationDialog::sectionChangeFlag() const {
    return inherit_ && inherit_->GetChangeFlag();
}

void CRepresentationDialog::OnCalculateArea() {
    // Raised for this one call, so whoever handles the preview has to read the flag before send
    // returns.
    calculateAnyway_ = true;
    send(actionPreview);
    calculateAnyway_ = false;
}

void CRepresentationDialog::OnOK() {
    // Values the frame refused stay in the dialog to be mended or cancelled.
    if (!send(actionApply))
        return;
    // Set on this path too, so that a later finish returns at once and no Cancel follows an
    // accepted OK.
    closing_ = true;
    hide();
    deleteLater();
}

void CRepresentationDialog::OnApply() {
    // The window stays open, and the fill is requested whatever the apply answered.
    send(actionApply);
    send(actionFill);
}

void CRepresentationDialog::OnCancel() {
    finish();
}

void CRepresentationDialog::finish() {
    if (closing_)
        return;
    // Raised before Cancel is sent, so a close arriving during that call returns at the test
    // above.
    closing_ = true;
    send(actionCancel);
    hide();
    deleteLater();
}

void CRepresentationDialog::reject() {
    finish();
}

void CRepresentationDialog::closeEvent(QCloseEvent* event) {
    // Should the base class call reject in turn, closing_ already makes that second finish do
    // nothing.
    finish();
    CBaseDialog::closeEvent(event);
}
