#include "KorvantUI/tooldialogs/CSelectTemplate.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/QtText.h"

#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using Dialog = CSelectTemplate;

constexpr std::array<DialogControlRow, 10> selectRows = {{
    {0, Kind::staticText, 0, 7, 7, 110, 8, u"Select the category:"},
    {Dialog::categoryListId, Kind::list, 0, 7, 17, 110, 100},
    {0, Kind::staticText, 0, 124, 7, 150, 8, u"Select the template:"},
    {Dialog::templateListId, Kind::list, 0, 124, 17, 150, 100},
    {0, Kind::staticText, 0, 7, 164, 55, 8, u"Shortcut key:"},
    {Dialog::shortcutId, Kind::staticText, 0, 64, 164, 150, 8, u""},
    {0, Kind::staticText, 0, 7, 176, 150, 8, u"*Inserts a code snippet"},
    {Dialog::okId, Kind::button, 0, 170, 190, 50, 14, u"OK"},
    {Dialog::cancelId, Kind::button, 0, 224, 190, 50, 14, u"Cancel"},
    {Dialog::descriptionId, Kind::placeholder, 0, 7, 122, 267, 38},
}};
constexpr DialogTemplate selectLayout{Dialog::templateId, 0, 281, 211, selectRows};

} // namespace

int CSelectTemplate::LoadMethodTemplates(int language) {
    return MethodTemplateStore::process().load(
        DialogIF::facade() ? DialogIF::facade()->GetTemplateDirectory() : std::u16string(),
        language);
}

bool CSelectTemplate::AreMethodTemplatesLoaded() {
    return MethodTemplateStore::process().count() != 0;
}

const CSelectTemplate::MethodTemplate* CSelectTemplate::GetMethodTemplate(char16_t key,
                                                                          int language) {
    if (key == 0 || key == u' ')
        return nullptr;
    MethodTemplateStore& store = MethodTemplateStore::process();
    if (store.categories().empty())
        LoadMethodTemplates(language);
    return store.byKey(key);
}

CSelectTemplate::CSelectTemplate(QWidget* parent)
    : CBaseDialog(parent), store_(MethodTemplateStore::process().ensureLoaded()) {
    setWindowTitle(QStringLiteral("Select Template"));
    DialogTemplates::add(selectLayout);
    DialogTemplates::build(selectLayout, *this);
    categories_ = static_cast<QListWidget*>(control(categoryListId));
    templates_ = static_cast<QListWidget*>(control(templateListId));
    shortcut_ = static_cast<QLabel*>(control(shortcutId));
    // The description shows several lines and takes the place the template keeps for it.
    QWidget* place = control(descriptionId);
    description_ = new QPlainTextEdit(this);
    description_->setReadOnly(true);
    description_->setGeometry(place->geometry());
    place->hide();
    DialogTemplates::setControlId(*place, 0);
    DialogTemplates::setControlId(*description_, descriptionId);
    for (const MethodTemplateStore::Category& category : store_.categories())
        categories_->addItem(toQString(category.folder));
    categories_->setCurrentRow(-1);
    connect(categories_, &QListWidget::currentRowChanged, this,
            [this](int row) { selectCategory(row); });
    connect(templates_, &QListWidget::currentRowChanged, this,
            [this](int row) { selectTemplate(row); });
    connect(templates_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        selectTemplate(templates_->row(item));
        accept();
    });
    connect(static_cast<QPushButton*>(control(okId)), &QPushButton::clicked, this,
            &QDialog::accept);
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            &QDialog::reject);
    static_cast<QPushButton*>(control(okId))->setDefault(true);
}

void CSelectTemplate::selectCategory(int index) {
    category_ = index;
    template_ = -1;
    const QSignalBlocker quiet(templates_);
    templates_->clear();
    description_->clear();
    shortcut_->clear();
    if (index < 0 || index >= static_cast<int>(store_.categories().size()))
        return;
    for (const MethodTemplate& entry :
         store_.categories()[static_cast<std::size_t>(index)].templates)
        templates_->addItem(toQString(entry.name));
}

void CSelectTemplate::selectTemplate(int index) {
    template_ = index;
    const MethodTemplate* chosen = getSelMethodTemplate();
    description_->setPlainText(chosen ? toQString(chosen->description) : QString());
    shortcut_->setText(chosen && chosen->key
                           ? QKeySequence(Qt::CTRL | Qt::Key_T).toString(QKeySequence::NativeText) +
                                 QStringLiteral(", ") + QChar(chosen->key)
                           : QString());
}

const CSelectTemplate::MethodTemplate* CSelectTemplate::getSelMethodTemplate() const {
    if (category_ < 0 || template_ < 0 || category_ >= static_cast<int>(store_.categories().size()))
        return nullptr;
    const auto& templates = store_.categories()[static_cast<std::size_t>(category_)].templates;
    return template_ < static_cast<int>(templates.size())
               ? &templates[static_cast<std::size_t>(template_)]
               : nullptr;
}

QString CSelectTemplate::descriptionText() const {
    return description_->toPlainText();
}

QString CSelectTemplate::shortcutText() const {
    return shortcut_->text();
}
