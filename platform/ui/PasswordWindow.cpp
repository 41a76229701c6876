#include "platform/ui/PasswordWindow.h"

#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

std::optional<std::string> PasswordWindow::ask(std::u16string_view caption, bool confirm,
                                               std::u16string_view mismatchText,
                                               std::string_view preset, std::u16string_view note) {
    if (!UiApplication::ensure())
        return std::nullopt;
    QDialog dialog;
    dialog.setObjectName("Password");
    dialog.setWindowTitle(caption.empty() ? QStringLiteral("Password") : toQString(caption));
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QFormLayout(&dialog);
    if (!note.empty()) {
        auto* noteLabel = new QLabel(toQString(note), &dialog);
        noteLabel->setObjectName("note");
        noteLabel->setWordWrap(true);
        layout->addRow(noteLabel);
    }
    auto* password = new QLineEdit(&dialog);
    password->setObjectName("password");
    password->setEchoMode(QLineEdit::Password);
    layout->addRow(QStringLiteral("Password:"), password);
    QLineEdit* confirmation = nullptr;
    if (confirm) {
        confirmation = new QLineEdit(&dialog);
        confirmation->setObjectName("confirmation");
        confirmation->setEchoMode(QLineEdit::Password);
        layout->addRow(QStringLiteral("Confirm password:"), confirmation);
        if (!preset.empty()) {
            QString shown = QString::fromUtf8(preset.data(), static_cast<qsizetype>(preset.size()));
            password->setText(shown);
            confirmation->setText(shown);
        }
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (confirmation && confirmation->text() != password->text()) {
            QMessageBox::critical(&dialog, dialog.windowTitle(), toQString(mismatchText));
            return;
        }
        dialog.accept();
    });
    std::optional<std::string> typed;
    if (dialog.exec() == QDialog::Accepted) {
        QByteArray bytes = password->text().toUtf8();
        typed.emplace(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        bytes.fill('\0');
    }
    return typed;
}
