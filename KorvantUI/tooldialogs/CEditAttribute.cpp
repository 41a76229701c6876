#include "KorvantUI/tooldialogs/CEditAttribute.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CObjectEdit.h"
#include "KorvantUI/framework/CVisValidEdit.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/QtText.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using Edit = CEditAttribute;

constexpr std::array<DialogControlRow, 4> editRows = {{
    {Edit::labelId, Kind::staticText, 0, 7, 7, 200, 8},
    {Edit::choicesId, Kind::comboBox, 0, 7, 19, 200, 12},
    {Edit::okId, Kind::button, 0, 103, 40, 50, 14, u"OK"},
    {Edit::cancelId, Kind::button, 0, 157, 40, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate editLayout{Edit::templateId, 0, 214, 61, editRows};

// What a type's field takes: an object path, or the characters of a set (custom: its own).
struct TypeRow {
    const char* name;
    Edit::Type type;
    bool objectPath;
    ValidSyntax::Set set;
    const char16_t* characters;
};

constexpr std::array<TypeRow, 12> typeRows = {{
    {"method", Edit::methodType, true, ValidSyntax::allCharacters, nullptr},
    {"path", Edit::pathType, true, ValidSyntax::allCharacters, nullptr},
    {"string", Edit::stringType, false, ValidSyntax::allCharacters, nullptr},
    {"integer", Edit::integerType, false, ValidSyntax::signedDecimal, nullptr},
    {"real", Edit::realType, false, ValidSyntax::floatingPoint, nullptr},
    {"time", Edit::timeType, false, ValidSyntax::custom, u"0123456789,.:"},
    {"date", Edit::dateType, false, ValidSyntax::custom, u"0123456789./"},
    {"datetime", Edit::dateTimeType, false, ValidSyntax::custom, u"0123456789 .:/AaPpMm"},
    {"length", Edit::lengthType, false, ValidSyntax::floatingPoint, nullptr},
    {"speed", Edit::speedType, false, ValidSyntax::floatingPoint, nullptr},
    {"acceleration", Edit::accelerationType, false, ValidSyntax::floatingPoint, nullptr},
    {"weight", Edit::weightType, false, ValidSyntax::floatingPoint, nullptr},
}};
constexpr TypeRow unknownRow{"", Edit::unknownType, false, ValidSyntax::allCharacters, nullptr};

const TypeRow& rowOf(Edit::Type type) {
    for (const TypeRow& row : typeRows)
        if (row.type == type)
            return row;
    return unknownRow;
}

bool isPhysical(Edit::Type type) {
    return type >= Edit::lengthType && type <= Edit::weightType;
}

// The method filter stays alive while the field does.
constexpr const char* methodFilter = "Method";

} // namespace

CEditAttribute::CEditAttribute(QWidget* parent, std::u16string caption, std::u16string label,
                               std::string_view typeName, bool multiLine,
                               const std::vector<std::string>* choices)
    : CBaseDialog(parent), caption_(std::move(caption)), label_(std::move(label)),
      multiLine_(multiLine), type_(typeIndex(typeName)) {
    if (choices && !choices->empty())
        choices_ = *choices;
    DialogTemplates::add(editLayout);
    DialogTemplates::build(editLayout, *this);
    choicesControl().hide();
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
}

CEditAttribute::~CEditAttribute() {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->ForgetObjLink(link_);
}

void CEditAttribute::SetValue(std::string_view utf8) {
    value_ = fromQString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void CEditAttribute::SetValue(long long number) {
    value_ = fromQString(QString::number(number));
}

void CEditAttribute::setObjLink(ObjLink* link) {
    // Without the core there is no use of the link to keep.
    if (VantrixAPI* facade = DialogIF::facade())
        facade->SubstituteObjLink(link_, link);
}

CEditAttribute::Type CEditAttribute::typeIndex(std::string_view name) {
    for (const TypeRow& row : typeRows)
        if (name == row.name)
            return row.type;
    return unknownType;
}

std::u16string CEditAttribute::shownValue(Type type, std::u16string_view value) {
    if (type == stringType && value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        return std::u16string(value.substr(1, value.size() - 2));
    if (isPhysical(type)) {
        const std::size_t lastDigit = value.find_last_of(u"0123456789");
        return lastDigit == std::u16string_view::npos
                   ? std::u16string()
                   : std::u16string(value.substr(0, lastDigit + 1));
    }
    return std::u16string(value);
}

QComboBox& CEditAttribute::choicesControl() const {
    return *static_cast<QComboBox*>(control(choicesId));
}

QWidget* CEditAttribute::editControl() const {
    return control(editId);
}

// The caller sets the value and the link after making the dialog: they are shown once it opens.
void CEditAttribute::showEvent(QShowEvent* event) {
    if (!filled_) {
        filled_ = true;
        setWindowTitle(toQString(caption_));
        static_cast<QLabel*>(control(labelId))->setText(toQString(label_));
        const std::u16string shown = shownValue(type_, value_);
        if (!choices_.empty())
            fillChoices(shown);
        else
            createEdit(shown);
    }
    CBaseDialog::showEvent(event);
}

void CEditAttribute::fillChoices(const std::u16string& shown) {
    QComboBox& box = choicesControl();
    const QString value = toQString(shown);
    int selected = -1;
    for (const std::string& choice : choices_) {
        box.addItem(QString::fromStdString(choice));
        if (selected < 0 && box.itemText(box.count() - 1) == value)
            selected = box.count() - 1;
    }
    if (selected < 0) {
        box.addItem(value);
        selected = box.count() - 1;
    }
    box.setCurrentIndex(selected);
    box.show();
    box.setFocus();
}

void CEditAttribute::createEdit(const std::u16string& shown) {
    const QWidget& box = choicesControl();
    const int height = box.height();
    QWidget* field = createValueField();
    DialogTemplates::setControlId(*field, editId);
    field->setFont(control(labelId)->font());
    if (multiLine_) {
        field->setGeometry(box.x(), box.y(), width() - 2 * box.x(), multiLineHeights * height);
        const int shift = (multiLineHeights - 1) * height;
        for (int id : {okId, cancelId}) {
            QWidget* button = control(id);
            button->move(button->x(), button->y() + shift);
        }
        resize(width(), this->height() + shift);
        auto* lines = static_cast<QPlainTextEdit*>(field);
        lines->setPlainText(toQString(shown));
        lines->selectAll();
        lines->ensureCursorVisible();
    } else {
        field->setGeometry(box.x(), box.y(), width() - 2 * box.x(), height);
        auto* line = static_cast<QLineEdit*>(field);
        line->setText(toQString(shown));
        line->selectAll();
    }
    field->show();
    field->setFocus();
}

// Several lines take any text; one line takes the type's characters or an object path.
QWidget* CEditAttribute::createValueField() {
    if (multiLine_) {
        auto* lines = new QPlainTextEdit(this);
        lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return lines;
    }
    const TypeRow& row = rowOf(type_);
    if (row.objectPath) {
        auto* path = new CObjectEdit(this);
        path->setObjLink(link_);
        path->EnableBrowseButton(true);
        if (type_ == methodType)
            path->setAttributeFilter(methodFilter, true, true);
        return path;
    }
    auto* edit = new CVisValidEdit(this);
    edit->SetValidCharSet(row.set, row.characters);
    edit->SetAcceptCommaAsPoint(type_ >= realType);
    return edit;
}

void CEditAttribute::OnOK() {
    QString text;
    if (!choices_.empty()) {
        const int index = choicesControl().currentIndex();
        if (index >= 0 && static_cast<std::size_t>(index) < choices_.size()) {
            result_ = choices_[static_cast<std::size_t>(index)];
            accept();
            return;
        }
        text = choicesControl().currentText();
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(editControl())) {
        text = lines->toPlainText();
    } else {
        text = static_cast<QLineEdit*>(editControl())->text();
    }
    result_ = text.toStdString();
    accept();
}
