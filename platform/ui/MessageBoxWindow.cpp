#include "platform/ui/MessageBoxWindow.h"

#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

struct ButtonChoice {
    int id;
    QMessageBox::StandardButton standard; // NoButton: a button with its own text
    const char* text;
};

std::vector<ButtonChoice> buttonsOf(std::uint32_t style) {
    using B = QMessageBox;
    using M = MessageBoxWindow;
    switch (style & 0xF) {
    case MessageBoxWindow::okCancel:
        return {{M::idOk, B::Ok, nullptr}, {M::idCancel, B::Cancel, nullptr}};
    case MessageBoxWindow::abortRetryIgnore:
        return {{M::idAbort, B::Abort, nullptr},
                {M::idRetry, B::Retry, nullptr},
                {M::idIgnore, B::Ignore, nullptr}};
    case MessageBoxWindow::yesNoCancel:
        return {{M::idYes, B::Yes, nullptr},
                {M::idNo, B::No, nullptr},
                {M::idCancel, B::Cancel, nullptr}};
    case MessageBoxWindow::yesNo:
        return {{M::idYes, B::Yes, nullptr}, {M::idNo, B::No, nullptr}};
    case MessageBoxWindow::retryCancel:
        return {{M::idRetry, B::Retry, nullptr}, {M::idCancel, B::Cancel, nullptr}};
    case MessageBoxWindow::cancelTryContinue:
        return {{M::idCancel, B::Cancel, nullptr},
                {M::idTryAgain, B::NoButton, "Try Again"},
                {M::idContinue, B::NoButton, "Continue"}};
    default:
        return {{M::idOk, B::Ok, nullptr}};
    }
}

QMessageBox::Icon iconOf(std::uint32_t style) {
    switch (style & 0xF0) {
    case MessageBoxWindow::iconStop:
        return QMessageBox::Critical;
    case MessageBoxWindow::iconQuestion:
        return QMessageBox::Question;
    case MessageBoxWindow::iconWarning:
        return QMessageBox::Warning;
    case MessageBoxWindow::iconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int MessageBoxWindow::show(std::u16string_view caption, std::u16string_view text,
                           std::uint32_t style, std::u16string_view checkBoxText,
                           bool* checkState) {
    if (!UiApplication::ensure())
        return idCancel;
    QMessageBox box;
    box.setWindowTitle(toQString(caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(toQString(text));
    box.setIcon(iconOf(style));
    box.setWindowModality(Qt::ApplicationModal);

    std::vector<std::pair<QAbstractButton*, int>> buttons;
    QAbstractButton* cancel = nullptr;
    for (const ButtonChoice& choice : buttonsOf(style)) {
        QAbstractButton* button =
            choice.standard != QMessageBox::NoButton
                ? box.addButton(choice.standard)
                : box.addButton(QString::fromLatin1(choice.text), QMessageBox::AcceptRole);
        buttons.emplace_back(button, choice.id);
        if (choice.id == idCancel)
            cancel = button;
    }
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front().first));
    // As the system's boxes do: Escape means Cancel, or OK in a box that has nothing else.
    if (cancel)
        box.setEscapeButton(cancel);
    else if (buttons.size() == 1)
        box.setEscapeButton(buttons.front().first);

    QCheckBox* checkBox = nullptr;
    if (!checkBoxText.empty() && checkState) {
        checkBox = new QCheckBox(toQString(checkBoxText)); // the box takes it over
        checkBox->setChecked(*checkState);
        box.setCheckBox(checkBox);
    }

    if (style & setForeground) {
        box.show();
        box.raise();
        box.activateWindow();
    }
    box.exec();

    if (checkBox)
        *checkState = checkBox->isChecked();
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, id] : buttons)
        if (button == clicked)
            return id;
    return buttons.size() == 1 ? idOk : idCancel;
}
