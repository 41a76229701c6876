#include "KorvantUI/tooldialogs/CNumAniEvents.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <QPushButton>
#include <QShowEvent>

#include <array>

namespace {

using Kind = DialogControlKind;
using Events = CNumAniEvents;

constexpr std::array<DialogControlRow, 5> eventRows = {{
    {0, Kind::staticText, 0, 7, 7, 180, 8, u"Please set this number for each icon of the object!"},
    {0, Kind::staticText, 0, 7, 24, 70, 8, u"Number of events:"},
    {Events::eventsId, Kind::placeholder, 0, 80, 22, 70, 12},
    {Events::okId, Kind::button, 0, 84, 44, 50, 14, u"OK"},
    {Events::cancelId, Kind::button, 0, 138, 44, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate eventsLayout{Events::templateId, 0, 195, 65, eventRows};

} // namespace

CNumAniEvents::CNumAniEvents(QWidget* parent) : CBaseDialog(parent) {
    setWindowTitle(QStringLiteral("Animation Events"));
    DialogTemplates::add(eventsLayout);
    DialogTemplates::build(eventsLayout, *this);
    events_ = new EditChCtrl(this);
    events_->createControl(*this, eventsId, 0);
    events_->SetCharSet(CVisValidEdit::VVEset::unsignedDecimal);
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
}

void CNumAniEvents::setValue(int value, bool changed) {
    value_ = value;
    changed_ = changed;
}

void CNumAniEvents::showEvent(QShowEvent* event) {
    events_->WriteBoxNumber(value_);
    events_->SetChangeFlag(changed_);
    CBaseDialog::showEvent(event);
}

void CNumAniEvents::OnOK() {
    changed_ = events_->GetChangeFlag();
    value_ = events_->ReadBoxInt();
    accept();
}
