#include "KorvantUI/objectdialogs/CEventCtlDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

std::vector<CEventCtlDialog*>& openDialogs() {
    static std::vector<CEventCtlDialog*> open;
    return open;
}

constexpr const char* actionProperty = "korvantAction";

} // namespace

CEventCtlDialog::CEventCtlDialog(ObjLink* link) : link_(link), time_(new QLineEdit) {
    setWindowTitle(QStringLiteral("EventController"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    time_->setReadOnly(true);
    layout->addWidget(time_);

    auto* tabs = new QTabWidget;
    auto* controls = new QWidget;
    auto* buttons = new QHBoxLayout(controls);
    buttons->addWidget(bind(new QPushButton(QStringLiteral("Reset")), actionReset));
    auto* start = new QPushButton(QStringLiteral("Start/Stop"));
    start->setCheckable(true);
    buttons->addWidget(bind(start, actionStartStop));
    auto* fast = new QPushButton(QStringLiteral("Fast Forward"));
    fast->setCheckable(true);
    buttons->addWidget(bind(fast, actionFastForward));
    auto* step = new QPushButton(QStringLiteral("Step"));
    step->setToolTip(QStringLiteral("Process a single event"));
    buttons->addWidget(bind(step, actionSingleStep));
    buttons->addWidget(bind(new QCheckBox(QStringLiteral("Real-time x")), actionRealtime));
    tabs->addTab(controls, QStringLiteral("Controls"));
    layout->addWidget(tabs, 1);
    openDialogs().push_back(this);
}

CEventCtlDialog::~CEventCtlDialog() {
    std::erase(openDialogs(), this);
    link_->forgetIt();
}

CEventCtlDialog* CEventCtlDialog::forObject(const ObjLink* link) {
    if (!link || !link->getOLObject())
        return nullptr;
    auto found = std::find_if(openDialogs().begin(), openDialogs().end(),
                              [link](const CEventCtlDialog* dialog) {
                                  return dialog->link_->getOLObject() == link->getOLObject();
                              });
    return found == openDialogs().end() ? nullptr : *found;
}

QAbstractButton* CEventCtlDialog::bind(QAbstractButton* button, Action action) {
    button->setProperty(actionProperty, static_cast<int>(action));
    QObject::connect(button, &QAbstractButton::clicked, this, [this, action] {
        if (VantrixAPI* facade = DialogIF::facade())
            facade->InvokeAttribute(link_, action);
    });
    return button;
}

QAbstractButton* CEventCtlDialog::button(Action action) const {
    for (QAbstractButton* candidate : findChildren<QAbstractButton*>())
        if (candidate->property(actionProperty).toInt() == action)
            return candidate;
    return nullptr;
}

void CEventCtlDialog::setTimeText(const std::u16string& text) {
    time_->setText(toQString(text));
}

std::u16string CEventCtlDialog::timeText() const {
    return fromQString(time_->text());
}

void CEventCtlDialog::setRunState(bool running, bool fastForward, bool realtime) {
    button(actionStartStop)->setChecked(running && !fastForward);
    button(actionFastForward)->setChecked(running && fastForward);
    button(actionRealtime)->setChecked(realtime);
}
