/*
 * Edits the attributes of vector graphics in a modal dialog whose public fields are both input and
 * result. DoModal copies the fields into the controls, and the handlers then switch controls on
 * and off as the user edits. OK and Apply copy the controls back; OK also closes the dialog, while
 * Apply passes the dialog object to the facade and leaves it open. The kind field decides which
 * controls can be used and how an empty field is read.
 */
#include "KorvantUI/objectdialogs/CNwGraphicDisplay.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CmyColorButton.h"
#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// The line patterns, then the two arrow heads, as the style list shows them.
constexpr const char* styleSamples[] = {
    "_____________________________",
    "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _",
    "...........................................",
    "_ . _ . _ . _ . _ . _ . _ . _ . _ . _ . _ .",
    "_ . . _ . . _ . . _ . . _ . . _ . . _ . . _ .",
    "----------------------------------------->",
    "----------------------------------------|>",
};
// Items 0 to 4 equal their style value; arrow item i stands for style 4 - i, so item 5 is -1 and
// item 6 is -2. A new line pattern would shift both this index and the 4 in loadFields and
// saveFields.
constexpr int firstArrowItem = 5;
// loadFields computes the index as (size - 8) / 2, so the sizes must stay in order and in steps of
// 2 from 8.
constexpr int listedFontSizes[] = {8, 10, 12, 14};

// Red sits in the low byte: 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF. Higher bits are
// ignored.
QColor colourOf(int reference) {
    const auto bits = static_cast<unsigned>(reference);
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

// The inverse of colourOf, without alpha: red 255, green 128, blue 0 gives 255 + 128 * 256 =
// 33023.
int referenceOf(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// The number the field holds, or none for an empty or unreadable field.
std::optional<int> fieldNumber(const QLineEdit& field) {
    // A lone "-" passes the layer validator but not toInt, so it counts as no number, just like an
    // empty field.
    bool ok = false;
    const int value = field.text().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

CNwGraphicDisplay::CNwGraphicDisplay(QWidget* parent, bool forDefaults)
    : CBaseDialog(parent), defaults(forDefaults),
      colour_(DialogTemplates::withControlId(new CmyColorButton(this), colorId)),
      filled_(
          DialogTemplates::withControlId(new QCheckBox(QStringLiteral("Filled"), this), filledId)),
      gradient_(DialogTemplates::withControlId(new QComboBox(this), gradientId)),
      weight_(DialogTemplates::withControlId(new QLineEdit(this), weightId)),
      style_(DialogTemplates::withControlId(new QComboBox(this), styleId)),
      layer_(DialogTemplates::withControlId(new QLineEdit(this), layerId)),
      fontSize_(DialogTemplates::withControlId(new QComboBox(this), fontSizeId)),
      text_(DialogTemplates::withControlId(new QPlainTextEdit(this), textId)),
      apply_(
          DialogTemplates::withControlId(new QPushButton(QStringLiteral("Apply"), this), applyId)) {
    setObjectName(QString::number(templateId));
    // At most two digits, so the -1 for filled can't be typed; it comes from the check box alone.
    weight_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), this));
    // Allows -999 to 9999, with the minus sign alone accepted while typing.
    layer_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-[0-9]{0,3}|[0-9]{0,4}")), this));
    text_->setMaximumHeight(90);
    fontSize_->setEditable(true);
    fontSize_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this));
    // The box is named by its id, so this has to follow withControlId in the initialiser list.
    DialogHelpers::FillComboBoxFromStringResource(*this, gradientId);
    for (const char* sample : styleSamples)
        style_->addItem(QString::fromLatin1(sample));
    for (const int size : listedFontSizes)
        fontSize_->addItem(QString::number(size));

    auto* layout = new QGridLayout(this);
    const std::pair<const char*, QWidget*> rows[] = {
        {"Color:", colour_}, {"", filled_},      {"Gradient:", gradient_},  {"Weight:", weight_},
        {"Style:", style_},  {"Layer:", layer_}, {"Font size:", fontSize_}, {"Text:", text_},
    };
    int row = 0;
    for (const auto& [label, control] : rows) {
        if (*label)
            layout->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        // The row advances after each control, labelled or not, so row ends at 8, where the
        // buttons then go.
        layout->addWidget(control, row++, 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    DialogTemplates::setControlId(*buttons->button(QDialogButtonBox::Ok), 1);
    DialogTemplates::setControlId(*buttons->button(QDialogButtonBox::Cancel), 2);
    buttons->addButton(apply_, QDialogButtonBox::ApplyRole);
    layout->addWidget(buttons, row, 0, 1, 2);

    // The fields are saved before accept ends the modal loop, so the caller finds them up to date.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        saveFields();
        accept();
    });
    // Cancel saves nothing, but values already taken by an earlier Apply stay in the fields.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, &CNwGraphicDisplay::apply);
    // textEdited, activated and clicked fire on user action only, so the handlers stay quiet while
    // loadFields sets the controls.
    connect(weight_, &QLineEdit::textEdited, this, &CNwGraphicDisplay::weightChanged);
    connect(style_, &QComboBox::activated, this, &CNwGraphicDisplay::styleChanged);
    connect(filled_, &QCheckBox::clicked, this, &CNwGraphicDisplay::filledClicked);
}

int CNwGraphicDisplay::DoModal() {
    loadFields();
    return CBaseDialog::DoModal();
}

void CNwGraphicDisplay::loadFields() {
    setWindowTitle(DialogHelpers::libraryText(defaults ? 1206 : 1207));
    // Everything is enabled first because the code below mostly switches off; without this,
    // controls disabled for an earlier kind would stay so when the dialog is run again.
    for (QWidget* control : std::initializer_list<QWidget*>{
             colour_, filled_, gradient_, weight_, style_, layer_, fontSize_, text_, apply_})
        control->setEnabled(true);
    if (kind == severalKind) {
        weight_->clear();
        weight_->setFocus();
        weight_->setEnabled(false);
        // An empty layer field stands for unchanged here, and saveFields turns it back into that
        // value.
        layer_->setText(layer == unchanged ? QString() : QString::number(layer));
        // White is the mark for an unchanged colour when several graphics are edited; saveFields
        // tests for it.
        colour_->WriteBox(Qt::white);
        filled_->setChecked(false);
        for (QWidget* control :
             std::initializer_list<QWidget*>{filled_, gradient_, style_, text_, fontSize_})
            control->setEnabled(false);
    } else {
        colour_->WriteBox(colourOf(colour));
        filled_->setChecked(weight == -1);
        // Filled shares the weight field as -1, which is never shown as a number.
        if (weight == -1) {
            weight_->clear();
            weight_->setEnabled(false);
            style_->setEnabled(false);
        } else {
            weight_->setText(QString::number(weight));
        }
        layer_->setText(QString::number(layer));
        // The field keeps CR LF line ends while the edit control works with LF; saveFields
        // converts back.
        text_->setPlainText(toQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        enableForKind();
    }
    // Patterns above 4 are held at 4, so that they can't land on an arrow; style -2 gives item 4 +
    // 2 = 6.
    style_->setCurrentIndex(style >= 0 ? std::min(style, firstArrowItem - 1) : 4 - style);
    const bool listed = fontSize >= 8 && fontSize <= 14 && fontSize % 2 == 0;
    // Drops the last item, an unlisted size left by an earlier load, before another may be added.
    if (fontSize_->count() > int(std::size(listedFontSizes)))
        fontSize_->removeItem(fontSize_->count() - 1);
    if (!listed)
        fontSize_->addItem(QString::number(fontSize));
    // Size 12 selects item (12 - 8) / 2 = 2; size 9 is not listed, so it was just appended and the
    // last item is chosen.
    fontSize_->setCurrentIndex(listed ? (fontSize - 8) / 2 : fontSize_->count() - 1);
    // This resets the field itself, not just the display: a kind other than rectangle has no
    // gradient.
    if (kind != rectangleKind)
        gradient = 0;
    // An index beyond the list falls back to the first entry.
    gradient_->setCurrentIndex(gradient >= 0 && gradient < gradient_->count() ? gradient : 0);
    if (kind == textKind) {
        text_->setFocus();
        text_->selectAll();
        text_->ensureCursorVisible();
    }
}

// Relies on loadFields having enabled all controls and set the Filled box, whose state decides on
// the gradient of a rectangle.
void CNwGraphicDisplay::enableForKind() {
    switch (kind) {
    case defaultsKind:
        filled_->setEnabled(false);
        gradient_->setEnabled(false);
        text_->setEnabled(false);
        apply_->setEnabled(false);
        break;
    case textKind:
        weight_->setEnabled(false);
        filled_->setEnabled(false);
        gradient_->setEnabled(false);
        style_->setEnabled(false);
        break;
    case lineKind:
        text_->setEnabled(false);
        fontSize_->setEnabled(false);
        filled_->setEnabled(false);
        gradient_->setEnabled(false);
        // A line takes either a weight or a style: weight 3 locks the style list, and style 2
        // locks the weight field.
        style_->setEnabled(weight == 0);
        weight_->setEnabled(style == 0);
        break;
    case rectangleKind:
        text_->setEnabled(false);
        fontSize_->setEnabled(false);
        style_->setEnabled(false);
        gradient_->setEnabled(filled_->isChecked());
        break;
    // Ellipses come here, keeping colour, fill, weight and layer.
    default:
        text_->setEnabled(false);
        fontSize_->setEnabled(false);
        style_->setEnabled(false);
        gradient_->setEnabled(false);
        break;
    }
}

void CNwGraphicDisplay::saveFields() {
    // What an empty weight or layer means: leave it as it is for several graphics, 0 for a single
    // one or the defaults.
    const int fallback = kind == severalKind ? unchanged : 0;
    // A disabled Filled box doesn't count even when checked; the weight is then read from its
    // field.
    if (filled_->isEnabled() && filled_->isChecked()) {
        weight = -1;
        gradient = gradient_->currentIndex();
    } else {
        gradient = 0;
        weight = fieldNumber(*weight_).value_or(fallback);
    }
    layer = fieldNumber(*layer_).value_or(fallback);
    const int item = style_->currentIndex();
    // Item 6 gives 4 - 6 = -2. With no item selected the index is -1, and max makes it style 0.
    style = item >= firstArrowItem ? 4 - item : std::max(item, 0);
    // An empty box gives 0, as toInt returns 0 for text it can't read.
    fontSize = fontSize_->currentText().toInt();
    text = fromQString(text_->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    const QColor shown = colour_->colour();
    colour = kind == severalKind && shown == QColor(Qt::white) ? unchanged : referenceOf(shown);
}

void CNwGraphicDisplay::weightChanged() {
    // An empty field counts as weight 0, so clearing it frees the style list again.
    style_->setEnabled(fieldNumber(*weight_).value_or(0) == 0);
}

void CNwGraphicDisplay::styleChanged() {
    // Any item but the first locks the weight.
    weight_->setEnabled(style_->currentIndex() == 0);
}

void CNwGraphicDisplay::filledClicked() {
    // The typed weight stays in its field while filled is on, so unchecking the box brings it
    // back, selected for overtyping.
    weight_->setEnabled(!filled_->isChecked());
    weight_->setFocus();
    weight_->selectAll();
    gradient_->setEnabled(filled_->isChecked() && kind == rectangleKind);
}

void CNwGraphicDisplay::apply() {
    // The facade gets the dialog itself and its public fields, so they must be refreshed first.
    // Without a facade they are saved all the same.
    saveFields();
    if (VantrixAPI* facade = DialogIF::facade())
        facade->SetVectorGraphicAttributes(*this);
}
