/*
 * Builds a fixed form once and lends it to the caller for one modal round trip. The constructor
 * creates and names the fields, and edit loads the caller's UTF-16 texts into them as QString,
 * waits in exec and converts them back only after acceptance.
 */
#include "KorvantUI/tooldialogs/CFilePropertiesDlg.h"

#include "platform/ui/QtText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

CFilePropertiesDlg::CFilePropertiesDlg()
    : title_(new QLineEdit), subject_(new QLineEdit), author_(new QLineEdit),
      keywords_(new QLineEdit), comments_(new QPlainTextEdit) {
    setWindowTitle(QStringLiteral("Properties"));
    setObjectName(QStringLiteral("FileProperties"));
    auto* layout = new QFormLayout(this);
    const std::pair<const char*, QWidget*> fields[] = {
        {"title", title_},       {"subject", subject_},   {"author", author_},
        {"keywords", keywords_}, {"comments", comments_},
    };
    const QString captions[] = {QStringLiteral("&Title:"), QStringLiteral("&Subject:"),
                                QStringLiteral("&Author:"), QStringLiteral("&Keywords:"),
                                QStringLiteral("&Comments:")};
    // The two arrays are walked by one index, so a caption must stand at the same place as its
    // field. Adding the row makes the label the field's buddy, so Alt+T reaches the title, and
    // gives the field to the dialog, which then deletes it.
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        fields[i].second->setObjectName(QString::fromLatin1(fields[i].first));
        layout->addRow(captions[i], fields[i].second);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
}

bool CFilePropertiesDlg::edit(Texts& texts) {
    title_->setText(toQString(texts.title));
    subject_->setText(toQString(texts.subject));
    author_->setText(toQString(texts.author));
    keywords_->setText(toQString(texts.keywords));
    comments_->setPlainText(toQString(texts.comments));
    if (exec() != QDialog::Accepted)
        return false;
    // The values fill Texts by position in the order of its members. All five have the same type,
    // so a swapped pair would still compile.
    texts = {fromQString(title_->text()), fromQString(subject_->text()),
             fromQString(author_->text()), fromQString(keywords_->text()),
             fromQString(comments_->toPlainText())};
    return true;
}
