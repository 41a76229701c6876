/*
 * Edits one element of a display panel in a modal dialog on top of the panel's own. The caller
 * fills settings and calls DoModal, which builds the controls, has them loaded and runs the
 * dialog; accept copies the controls back into settings, while Cancel leaves settings alone. A new
 * choice in the type box goes through typeChanged, which looks after the width, to layoutForType,
 * which shows the fields of that kind. shownType_ holds the kind before the change, so it is
 * updated only after the width is handled.
 */
#include "KorvantUI/tooldialogs/CDashboardElemDialog.h"

#include "KorvantUI/framework/CObjectEdit.h"
#include "KorvantUI/framework/CmyColorButton.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CDashboardDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <cstdio>
#include <span>
#include <utility>

namespace {

using Kind = DialogControlKind;
using ElementDlg = CDashboardElemDialog;

// Alignment and width occupy the same place, at 7, 63 and 52, 61; layoutForType shows one pair or
// the other, never both. A kind that needed both would require moving one of them.
constexpr std::array<DialogControlRow, 26> elementRows = {{
    {ElementDlg::valueLabelId, Kind::staticText, 0, 7, 9, 42, 10, u"Value:"},
    {ElementDlg::valueId, Kind::placeholder, 0, 52, 7, 161, 12},
    {0, Kind::staticText, 0, 7, 27, 42, 10, u"X:"},
    {ElementDlg::xId, Kind::comboBox, 0, 52, 25, 45, 60},
    {0, Kind::staticText, 0, 110, 27, 20, 10, u"Y:"},
    {ElementDlg::yId, Kind::comboBox, 0, 140, 25, 45, 60},
    {0, Kind::staticText, 0, 7, 45, 42, 10, u"Type:"},
    {ElementDlg::typeId, Kind::comboBox, 0, 52, 43, 80, 60},
    {ElementDlg::alignLabelId, Kind::staticText, 0, 7, 63, 42, 10, u"Alignment:"},
    {ElementDlg::alignId, Kind::comboBox, 0, 52, 61, 80, 60},
    {ElementDlg::widthLabelId, Kind::staticText, 0, 7, 63, 42, 10, u"Width:"},
    {ElementDlg::widthId, Kind::edit, 0, 52, 61, 45, 12},
    {0, Kind::staticText, 0, 7, 81, 42, 10, u"Color:"},
    {ElementDlg::colorId, Kind::placeholder, 0, 52, 79, 30, 14},
    {ElementDlg::transparentId, Kind::checkBox, 0, 110, 81, 90, 10, u"Transparent"},
    {ElementDlg::percentId, Kind::checkBox, 0, 7, 99, 100, 10, u"Display as percentage"},
    {ElementDlg::placesLabelId, Kind::staticText, 0, 110, 99, 55, 10, u"Decimal places:"},
    {ElementDlg::placesId, Kind::comboBox, 0, 168, 97, 45, 80},
    {ElementDlg::lengthLabelId, Kind::staticText, 0, 7, 117, 42, 10, u"Length:"},
    {ElementDlg::lengthId, Kind::edit, 0, 52, 115, 45, 12},
    {ElementDlg::directionLabelId, Kind::staticText, 0, 110, 117, 40, 10, u"Direction:"},
    {ElementDlg::directionId, Kind::comboBox, 0, 152, 115, 61, 60},
    {ElementDlg::maximumLabelId, Kind::staticText, 0, 7, 135, 60, 10, u"Maximum value:"},
    {ElementDlg::maximumId, Kind::edit, 0, 70, 133, 60, 12},
    {ElementDlg::okId, Kind::button, 0, 107, 160, 50, 14, u"OK"},
    {ElementDlg::cancelId, Kind::button, 0, 163, 160, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate elementLayout{ElementDlg::templateId, 1561, 220, 181, elementRows};

constexpr const char16_t* xOffers[] = {u"0", u"4", u"40", u"80", u"120"};
constexpr const char16_t* yOffers[] = {u"0", u"12", u"24", u"36", u"48", u"60", u"72"};
// The value field's edit types: a plain text, and an attribute's path.
constexpr int staticEditType = CObjectEdit::noPathCheck;
constexpr int valueEditType = CObjectEdit::attributePaths;

// A whole number read base 10 from at most 31 characters; 0 when the text holds none.
int wholeNumber(const QString& text) {
    // 12.5, 12a and a number too large for int all leave ok false and give 0.
    bool ok = false;
    const int value = text.trimmed().left(31).toInt(&ok, 10);
    return ok ? value : 0;
}

void setShown(QWidget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

} // namespace

CDashboardElemDialog::CDashboardElemDialog(CDashboardDialog* panelDialog)
    : CBaseDialog(panelDialog), panelDialog_(panelDialog) {
    DialogTemplates::add(elementLayout);
}

// Calls OnInitDialog itself, after building the controls directly over this dialog. Meant for one
// call per object, as a second call would build the controls and add the box items again.
int CDashboardElemDialog::DoModal() {
    // Made over the panel's dialog, not the main window.
    DialogTemplates::build(elementLayout, *this);
    OnInitDialog();
    if (inqDialogState() == failed)
        return QDialog::Rejected;
    return CBaseDialog::DoModal();
}

void CDashboardElemDialog::OnInitDialog() {
    // The rest of the set-up relies on the other ids of elementRows as well, so a row removed
    // there must also go from fillControls and readControls.
    if (!value_.createControl(*this, valueId, 0) || !control(colorId) || !combo(typeId) ||
        !edit(widthId)) {
        setCreationFailure();
        return;
    }
    value_.SetChangeFlagWindowVisible(0);
    if (panelDialog_)
        value_.setObjLink(panelDialog_->getObj());
    QWidget* place = control(colorId);
    color_ = new CmyColorButton(this);
    color_->setGeometry(place->geometry());
    DialogTemplates::setControlId(*place, 0);
    DialogTemplates::setControlId(*color_, colorId);
    place->hide();
    for (const auto& [id, offers] :
         {std::pair{xId, std::span<const char16_t* const>(xOffers)}, {yId, yOffers}}) {
        combo(id)->setEditable(true);
        for (const char16_t* offer : offers)
            combo(id)->addItem(QString::fromUtf16(offer));
    }
    // The position in this list is the number stored in settings.places, so the order of the items
    // matters; a string 0;1;2 would make three items with indexes 0 to 2.
    if (const std::u16string* items = DialogIF::LoadString(placesItems))
        combo(placesId)->addItems(QString::fromStdU16String(*items).split(u';'));
    if (QLabel* label = qobject_cast<QLabel*>(control(valueLabelId)))
        valueLabel_ = label->text();
    // Filled before the signal is connected: adding the first item to the type box already changes
    // its current index, and typeChanged would take that for the user's choice.
    fillControls();
    connect(combo(typeId), &QComboBox::currentIndexChanged, this, [this] { typeChanged(); });
    if (auto* ok = button(okId))
        connect(ok, &QAbstractButton::clicked, this, &CDashboardElemDialog::accept);
    if (auto* cancel = button(cancelId))
        connect(cancel, &QAbstractButton::clicked, this, &CDashboardElemDialog::reject);
}

QComboBox* CDashboardElemDialog::combo(int id) const {
    return qobject_cast<QComboBox*>(control(id));
}

QLineEdit* CDashboardElemDialog::edit(int id) const {
    return qobject_cast<QLineEdit*>(control(id));
}

QCheckBox* CDashboardElemDialog::check(int id) const {
    return qobject_cast<QCheckBox*>(control(id));
}

// Reads the number stored with the item, not its position; 0 when no item is chosen.
int CDashboardElemDialog::chosenType() const {
    return combo(typeId)->currentData().toInt();
}

void CDashboardElemDialog::fillControls() {
    value_.SetEditFieldUtf8(settings.value);
    combo(xId)->setEditText(QString::number(settings.x));
    combo(yId)->setEditText(QString::number(settings.y));
    for (const auto& [name, type] : settings.typeChoices)
        combo(typeId)->addItem(QString::fromStdString(name), type);
    // A type missing from typeChoices gives index -1, which leaves the box without a choice.
    combo(typeId)->setCurrentIndex(combo(typeId)->findData(settings.type));
    for (const std::string& name : settings.alignChoices)
        combo(alignId)->addItem(QString::fromStdString(name));
    // Alignment and direction count from 1, the boxes from 0: 2 selects index 1, and readControls
    // adds the 1 again. 0 selects nothing and comes back as 0.
    combo(alignId)->setCurrentIndex(settings.align - 1);
    for (const std::string& name : settings.directionChoices)
        combo(directionId)->addItem(QString::fromStdString(name));
    combo(directionId)->setCurrentIndex(settings.direction - 1);
    color_->WriteBox(CmyColorButton::fromCoreColour(settings.color));
    check(transparentId)->setChecked(settings.transparent);
    check(percentId)->setChecked(settings.percent);
    combo(placesId)->setCurrentIndex(settings.places);
    edit(lengthId)->setText(QString::number(settings.length));
    edit(widthId)->setText(QString::number(settings.width));
    char maximum[32];
    // Fifteen digits show 0.1 as 0.1, without its binary remainder. The longest result, such as
    // -1.79769313486232e+308, has 22 characters and fits the buffer.
    std::snprintf(maximum, sizeof maximum, "%.15g", settings.maximum);
    edit(maximumId)->setText(QString::fromLatin1(maximum));
    shownType_ = chosenType();
    layoutForType();
}

// Reads the hidden fields too, so values entered for another kind also reach settings; which of
// them count depends on settings.type.
void CDashboardElemDialog::readControls() {
    settings.value = value_.GetEditFieldUtf8();
    settings.x = wholeNumber(combo(xId)->currentText());
    settings.y = wholeNumber(combo(yId)->currentText());
    settings.type = chosenType();
    settings.align = combo(alignId)->currentIndex() + 1;
    settings.color = CmyColorButton::toCoreColour(color_->colour());
    settings.transparent = check(transparentId)->isChecked();
    settings.percent = check(percentId)->isChecked();
    settings.places = combo(placesId)->currentIndex();
    settings.length = wholeNumber(edit(lengthId)->text());
    settings.width = wholeNumber(edit(widthId)->text());
    settings.direction = combo(directionId)->currentIndex() + 1;
    settings.maximum = edit(maximumId)->text().trimmed().toDouble();
}

// Bars and lamps share the width field. A bar of width 100 turned into a lamp saves 100 and shows
// 6; turned back into a bar it shows 100 again, and savedWidth_ becomes null, which means that
// nothing is saved. A dialog opened on a lamp has saved nothing, so a change to a bar keeps the
// width shown.
void CDashboardElemDialog::typeChanged() {
    const int type = chosenType();
    const int led = DashboardDialogView::ledElement;
    if (type == led && shownType_ != led) {
        savedWidth_ = edit(widthId)->text().left(5);
        edit(widthId)->setText(QString::fromLatin1(ledWidth));
    } else if (type == DashboardDialogView::barElement && !savedWidth_.isNull()) {
        edit(widthId)->setText(savedWidth_);
        savedWidth_ = QString();
    }
    shownType_ = type;
    layoutForType();
}

// Fields are hidden, not cleared, so what was entered for one kind is still there when the user
// returns to it; typeChanged treats the width separately.
void CDashboardElemDialog::layoutForType() {
    const int type = chosenType();
    const bool isStatic = type == DashboardDialogView::staticElement;
    const bool isText = type == DashboardDialogView::textElement;
    const bool isBar = type == DashboardDialogView::barElement;
    const bool isLed = type == DashboardDialogView::ledElement;
    value_.SetEnablePushButtonWindow(!isStatic);
    value_.field().setEditType(isStatic ? staticEditType : valueEditType);
    if (QLabel* label = qobject_cast<QLabel*>(control(valueLabelId)))
        label->setText(isStatic ? QString::fromStdString(settings.staticLabel) + u':'
                                : valueLabel_);
    for (const int id : {percentId, placesLabelId, placesId})
        setShown(control(id), isText);
    for (const int id :
         {lengthId, lengthLabelId, directionId, directionLabelId, maximumId, maximumLabelId})
        setShown(control(id), isBar);
    for (const int id : {widthId, widthLabelId})
        setShown(control(id), isBar || isLed);
    for (const int id : {alignId, alignLabelId})
        setShown(control(id), !isBar && !isLed);
    setShown(control(transparentId), !isLed);
}

// The base class's accept ends the modal run, so the controls must be read before it.
void CDashboardElemDialog::accept() {
    readControls();
    CBaseDialog::accept();
}
