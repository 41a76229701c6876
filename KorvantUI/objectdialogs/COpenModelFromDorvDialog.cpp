#include "KorvantUI/objectdialogs/COpenModelFromDorvDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <array>

namespace {

using Kind = DialogControlKind;
using OpenModel = COpenModelFromDorvDialog;

constexpr std::array<DialogControlRow, 7> openRows = {{
    {0, Kind::staticText, 0, 7, 9, 30, 10, u"Name:"},
    {OpenModel::filterId, Kind::edit, 0, 40, 7, 213, 12},
    {OpenModel::listId, Kind::list, 0, 7, 24, 246, 120},
    {OpenModel::onlyOwnId, Kind::checkBox, 0, 7, 150, 160, 10, u"Show only models owned by me"},
    {OpenModel::allRevisionsId, Kind::checkBox, 0, 7, 163, 160, 10, u"Show all revisions"},
    {OpenModel::openId, Kind::button, 0, 149, 178, 50, 14, u"Open"},
    {OpenModel::cancelId, Kind::button, 0, 203, 178, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate openLayout{OpenModel::templateId, 0, 260, 199, openRows};

constexpr int modelIndexRole = Qt::UserRole + 1;

} // namespace

COpenModelFromDorvDialog::COpenModelFromDorvDialog(QWidget* parent) : CBaseDialog(parent) {
    setWindowTitle(QStringLiteral("Open Model from Dorhaven"));
    DialogTemplates::add(openLayout);
    DialogTemplates::build(openLayout, *this);
    list().setSortingEnabled(true);
    filter().setPlaceholderText(QString());
    filter().setClearButtonEnabled(true);
    filterTimer_ = new QTimer(this);
    filterTimer_->setSingleShot(true);
    filterTimer_->setInterval(filterDelayMs);
    connect(filterTimer_, &QTimer::timeout, this, [this] { updateListBox(); });
    connect(&filter(), &QLineEdit::textChanged, this, [this] { filterTimer_->start(); });
    for (int id : {onlyOwnId, allRevisionsId})
        connect(&check(id), &QAbstractButton::clicked, this, [this, id] { onCheckChanged(id); });
    connect(button(openId), &QAbstractButton::clicked, this, [this] { onOpen(); });
    connect(button(cancelId), &QAbstractButton::clicked, this, [this] { reject(); });
}

COpenModelFromDorvDialog::~COpenModelFromDorvDialog() {
    filterTimer_->stop();
}

QListWidget& COpenModelFromDorvDialog::list() const {
    return *qobject_cast<QListWidget*>(control(listId));
}

QLineEdit& COpenModelFromDorvDialog::filter() const {
    return *qobject_cast<QLineEdit*>(control(filterId));
}

QCheckBox& COpenModelFromDorvDialog::check(int id) const {
    return *qobject_cast<QCheckBox*>(control(id));
}

bool COpenModelFromDorvDialog::filterPending() const {
    return filterTimer_->isActive();
}

void COpenModelFromDorvDialog::exchangeIn() {
    check(onlyOwnId).setChecked(onlyOwn);
    check(allRevisionsId).setChecked(allRevisions);
    updateListBox();
}

void COpenModelFromDorvDialog::updateListBox() {
    list().clear();
    const QString wanted = filter().text().left(filterLength).toLower();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString name = QString::fromStdString(names[i]);
        if (!name.toLower().contains(wanted))
            continue;
        auto* item = new QListWidgetItem(name, &list());
        item->setData(modelIndexRole, static_cast<int>(i));
    }
}

void COpenModelFromDorvDialog::onCheckChanged(int id) {
    (id == onlyOwnId ? onlyOwn : allRevisions) = check(id).isChecked();
    if (VantrixAPI* facade = DialogIF::facade())
        facade->DorhavenAttribute(this, id == onlyOwnId ? choiceOnlyOwn : choiceAllRevisions);
    updateListBox();
}

void COpenModelFromDorvDialog::onOpen() {
    const QList<QListWidgetItem*> chosen = list().selectedItems();
    selectedIndex = chosen.isEmpty() ? -1 : chosen.front()->data(modelIndexRole).toInt();
    filterTimer_->stop();
    accept();
}
