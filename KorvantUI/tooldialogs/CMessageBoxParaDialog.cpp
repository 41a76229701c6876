#include "KorvantUI/tooldialogs/CMessageBoxParaDialog.h"

#include "platform/ui/QtText.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <span>

namespace {

struct MessageBoxChoice {
    int code;
    int id;
    const char* label;
};

constexpr MessageBoxChoice buttonChoices[] = {
    {1, 3359, "OK"},
    {3, 3360, "OK, Cancel"},
    {48, 3361, "Yes, No"},
    {50, 3362, "Yes, No, Cancel"},
    {10, 3363, "Retry, Cancel"},
    {14, 3365, "Cancel, Try Again, Continue"},
    {76, 1463, "Abort, Retry, Ignore"},
};

constexpr MessageBoxChoice symbolChoices[] = {
    {0, 3366, "(None)"},  {1, 3367, "Error"},       {2, 3368, "Question"},
    {3, 3369, "Warning"}, {4, 3370, "Information"},
};

QButtonGroup* messageBoxRadios(QWidget* parent, const QString& title,
                               std::span<const MessageBoxChoice> choices, QVBoxLayout& into) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(parent);
    for (const MessageBoxChoice& choice : choices) {
        auto* radio = new QRadioButton(QString::fromUtf8(choice.label), box);
        radio->setObjectName(QString::number(choice.id));
        group->addButton(radio, choice.code);
        layout->addWidget(radio);
    }
    into.addWidget(box);
    return group;
}

// The radio of the code, else the first; checked.
void checkMessageBoxCode(QButtonGroup& group, int code) {
    QAbstractButton* radio = group.button(code);
    (radio ? radio : group.buttons().front())->setChecked(true);
}

} // namespace

CMessageBoxParaDialog::CMessageBoxParaDialog(QWidget* parent)
    : QDialog(parent), message_(new QLineEdit(this)) {
    setObjectName(QString::number(templateId));
    setWindowTitle(QStringLiteral("MessageBox Settings"));
    message_->setObjectName(QString::number(messageId));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Message:"), this));
    layout->addWidget(message_);
    buttons_ = messageBoxRadios(this, QStringLiteral("Buttons"), buttonChoices, *layout);
    symbols_ = messageBoxRadios(this, QStringLiteral("Symbol"), symbolChoices, *layout);
    auto* answer = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QObject::connect(answer, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(answer, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(answer);
}

QRadioButton* CMessageBoxParaDialog::buttonsRadio(int code) const {
    return static_cast<QRadioButton*>(buttons_->button(code));
}

QRadioButton* CMessageBoxParaDialog::symbolRadio(int code) const {
    return static_cast<QRadioButton*>(symbols_->button(code));
}

int CMessageBoxParaDialog::DoModal() {
    message_->setText(toQString(message));
    checkMessageBoxCode(*buttons_, buttons);
    checkMessageBoxCode(*symbols_, symbol);
    message_->setFocus();
    const int result = exec();
    if (result == QDialog::Accepted) {
        message = fromQString(message_->text());
        buttons = buttons_->checkedId() < 0 ? okButtons : buttons_->checkedId();
        symbol = symbols_->checkedId() < 0 ? noSymbol : symbols_->checkedId();
    }
    return result;
}
