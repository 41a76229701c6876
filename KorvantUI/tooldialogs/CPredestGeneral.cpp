#include "KorvantUI/tooldialogs/CPredestGeneral.h"

#include "KorvantUI/tooldialogs/NamedWidget.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

QComboBox* generalComboBox(const char* name, const QStringList& items) {
    auto* box = named(new QComboBox, name);
    box->addItems(items);
    return box;
}

bool isDotted(int entry) {
    return entry == CPredestGeneral::germanEntry || entry == CPredestGeneral::russianEntry;
}

} // namespace

CPredestGeneral::CPredestGeneral(bool modelOptions)
    : language(generalComboBox(
          "language", {"German", "English", "Japanese", "Chinese", "Russian", "Hungarian"})),
      dateFormat(generalComboBox(
          "dateFormat", {"yyyy/mm/dd  12 hour", "yyyy/mm/dd  24 hour", "dd.mm.yyyy  24 hour"})),
      savingHistory(generalComboBox("savingHistory", {"None", "Without Comment", "With Comment"})),
      visualization(new QGroupBox(QStringLiteral("Visualization"))),
      only2D(named(new QRadioButton(QStringLiteral("2D only")), "only2D")),
      with3D(named(new QRadioButton(QStringLiteral("2D and 3D")), "with3D")),
      only3D(named(new QRadioButton(QStringLiteral("3D only")), "only3D")),
      askEachTime(named(new QRadioButton(QStringLiteral("Ask each time")), "askEachTime")),
      security(new QGroupBox(QStringLiteral("Security"))),
      prohibitAccess(named(new QCheckBox(QStringLiteral("Prohibit access to the computer")),
                           "prohibitAccess")),
      libraries(new QGroupBox(QStringLiteral("Additional libraries"))),
      libraryDirectories(named(new QLineEdit, "libraryDirectories")),
      autoConnect(
          named(new QCheckBox(QStringLiteral("Connect objects automatically")), "autoConnect")),
      positioning(generalComboBox("positioning", {"Fixed Side", "Angle-dependent"})) {
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QFormLayout;
    lists->addRow(QStringLiteral("Model language:"), language);
    lists->addRow(QStringLiteral("Date and time format:"), dateFormat);
    lists->addRow(QStringLiteral("Model saving history:"), savingHistory);
    layout->addLayout(lists);
    auto* choices = new QVBoxLayout(visualization);
    for (QRadioButton* button : {only2D, with3D, only3D, askEachTime})
        choices->addWidget(button);
    layout->addWidget(visualization);
    (new QVBoxLayout(security))->addWidget(prohibitAccess);
    layout->addWidget(security);
    security->setVisible(modelOptions);
    (new QFormLayout(libraries))
        ->addRow(QStringLiteral("Libraries directories:"), libraryDirectories);
    layout->addWidget(libraries);
    libraries->setVisible(false);
    layout->addWidget(autoConnect);
    auto* connectors = new QFormLayout;
    connectors->addRow(QStringLiteral("Positioning:"), positioning);
    layout->addLayout(connectors);
    QObject::connect(language, &QComboBox::currentIndexChanged, this,
                     [this](int entry) { languageChanged(entry); });
}

void CPredestGeneral::setLanguageAndDateFormat(int languageEntry, int dateFormatEntry) {
    const QSignalBlocker quiet(language);
    language->setCurrentIndex(languageEntry);
    dateFormat->setCurrentIndex(dateFormatEntry);
    previousLanguage_ = languageEntry;
    restoreDateFormat_ = dateFormatEntry == dottedDateFormat ? 1 : dateFormatEntry;
}

void CPredestGeneral::languageChanged(int entry) {
    if (isDotted(entry) && !isDotted(previousLanguage_)) {
        restoreDateFormat_ = dateFormat->currentIndex();
        dateFormat->setCurrentIndex(dottedDateFormat);
    } else if (!isDotted(entry) && isDotted(previousLanguage_)) {
        dateFormat->setCurrentIndex(restoreDateFormat_);
    }
    previousLanguage_ = entry;
}

void CPredestGeneral::SetVisualization(std::uint8_t code, bool modelOptions) {
    // The model settings always choose: the group has no "Ask each time".
    askEachTime->setVisible(!modelOptions);
    QRadioButton* const buttons[] = {askEachTime, only2D, with3D};
    (code < std::size(buttons) ? buttons[code] : only3D)->setChecked(true);
}

std::uint8_t CPredestGeneral::GetVisualization() const {
    if (with3D->isChecked())
        return 2;
    if (only3D->isChecked())
        return 3;
    return askEachTime->isChecked() ? 0 : 1;
}

void CPredestGeneral::SetUserLibDirs(const std::u16string& text) {
    libraryText_ = text;
    libraryDirectories->setText(toQString(text));
    libraries->setVisible(true);
}

bool CPredestGeneral::GetUserLibDirs(std::u16string& text) const {
    text = fromQString(libraryDirectories->text());
    return text != libraryText_;
}
