#include "KorvantUI/tooldialogs/CNeuerNameDialog.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using Kind = DialogControlKind;
using NewName = CNeuerNameDialog;

constexpr std::array<DialogControlRow, 7> newNameRows = {{
    {0, Kind::staticText, 0, 7, 7, 260, 8,
     u"The class library already contains an object with the name:"},
    {NewName::existingNameId, Kind::staticText, 0, 17, 19, 250, 8},
    {0, Kind::staticText, 0, 7, 33, 260, 8, u"What do you want to do?"},
    {NewName::newNameId, Kind::edit, 0, 29, 72, 160, 12},
    {NewName::okId, Kind::button, 0, 109, 110, 50, 14, u"OK"},
    {NewName::allId, Kind::button, 0, 163, 110, 50, 14, u"Replace All"},
    {NewName::cancelId, Kind::button, 0, 217, 110, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate newNameLayout{NewName::templateId, 0, 274, 131, newNameRows};

struct RadioRow {
    int id;
    const char* label;
    int x, y;
};

constexpr std::array<RadioRow, 3> radioRows = {{
    {NewName::replaceId, "Replace the loaded class with the one in the class library", 17, 46},
    {NewName::renameId, "Rename and keep the duplicate class", 17, 59},
    {NewName::updateId, "Update the class in the class library with the loaded one", 17, 90},
}};

QString uiText(std::uint32_t number) {
    const std::u16string* text = DialogIF::LoadString(number);
    return text ? toQString(*text) : QString();
}

// The longest start of the text that fits `bytes` in UTF-8 without splitting a character.
std::size_t utf8PrefixLength(const QByteArray& text, std::size_t bytes) {
    std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(text.size()), bytes);
    if (length < static_cast<std::size_t>(text.size()))
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    return length;
}

} // namespace

CNeuerNameDialog::CNeuerNameDialog(QWidget* parent, std::u16string existingName, char* newName,
                                   std::size_t capacity)
    : CBaseDialog(parent), existingName_(std::move(existingName)), newName_(newName),
      capacity_(capacity) {
    setWindowTitle(QStringLiteral("Replace or Rename Class"));
    DialogTemplates::add(newNameLayout);
    DialogTemplates::build(newNameLayout, *this);
    for (const RadioRow& row : radioRows) {
        auto* radio = DialogTemplates::withControlId(
            new QRadioButton(QString::fromUtf8(row.label), this), row.id);
        radio->setGeometry(DialogTemplates::toPixels(font(), row.x, row.y, 250, 10));
        connect(radio, &QRadioButton::toggled, this, [this, id = row.id](bool on) {
            if (on)
                choose(id);
        });
    }
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(&allButton(), &QPushButton::clicked, this, [this] {
        applyToAll = true;
        OnOK();
    });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
}

QRadioButton& CNeuerNameDialog::radio(int id) const {
    return *static_cast<QRadioButton*>(control(id));
}

QLineEdit& CNeuerNameDialog::newNameControl() const {
    return *static_cast<QLineEdit*>(control(newNameId));
}

QPushButton& CNeuerNameDialog::allButton() const {
    return *static_cast<QPushButton*>(control(allId));
}

// The caller sets the flags after making the dialog: they are shown once it opens.
void CNeuerNameDialog::showEvent(QShowEvent* event) {
    if (!filled_) {
        filled_ = true;
        static_cast<QLabel*>(control(existingNameId))->setText(toQString(existingName_));
        newNameControl().setText(QString::fromUtf8(newName_ ? newName_ : ""));
        allText_ = allButton().text();
        if (movingUnitClass)
            for (int id : {replaceId, updateId})
                radio(id).setText(radio(id).text() + uiText(deletesInstancesText));
        radio(updateId).setVisible(updateOffered);
        radio(replaceId).setEnabled(replaceAllowed);
        radio(replaceAllowed ? replaceId : renameId).setChecked(true);
        newNameControl().setFocus();
    }
    CBaseDialog::showEvent(event);
}

void CNeuerNameDialog::choose(int radioId) {
    const bool renaming = radioId == renameId;
    newNameControl().setEnabled(renaming);
    if (renaming) {
        allButton().setText(uiText(renameAllText));
        newNameControl().setFocus();
    } else {
        allButton().setText(radioId == updateId ? uiText(updateAllText) : allText_);
    }
}

void CNeuerNameDialog::OnOK() {
    decision = radio(renameId).isChecked()   ? rename
               : radio(updateId).isChecked() ? update
                                             : replace;
    if (newName_ && capacity_ > 0) {
        const QByteArray typed = newNameControl().text().toUtf8();
        const std::size_t length = utf8PrefixLength(typed, capacity_ - 1);
        std::memcpy(newName_, typed.constData(), length);
        newName_[length] = '\0';
    }
    accept();
}
