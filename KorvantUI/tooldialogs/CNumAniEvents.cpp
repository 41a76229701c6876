#include "KorvantUI/tooldialogs/CNumAniEvents.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"

#include <QPushButton>
#include <QString>

#include <array>
#include <limits>

namespace {

using Kind = DialogControlKind;
using AniEvents = CNumAniEvents;

constexpr std::array<DialogControlRow, 5> numAniEventsRows = {{
    {0, Kind::staticText, 0, 7, 7, 190, 8, u"Please set this number for each icon of the object!"},
    {0, Kind::staticText, 0, 7, 25, 70, 8, u"Number of events:"},
    {AniEvents::numberId, Kind::placeholder, 0, 80, 23, 60, 12},
    {AniEvents::okId, Kind::button, 0, 90, 44, 50, 14, u"OK"},
    {AniEvents::cancelId, Kind::button, 0, 144, 44, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate numAniEventsLayout{AniEvents::templateId, 0, 201, 65, numAniEventsRows};

} // namespace

CNumAniEvents::CNumAniEvents(QWidget* parent) : CBaseDialog(parent) {
    setWindowTitle(QStringLiteral("Animation Events"));
    DialogTemplates::add(numAniEventsLayout);
    DialogTemplates::build(numAniEventsLayout, *this);
    numberField_.createControl(*this, numberId, 0);
    numberField_.SetCharSet(ValidSyntax::unsignedDecimal);
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
}

void CNumAniEvents::setValue(int value, bool changed) {
    value_ = value;
    changed_ = changed;
    numberField_.SetEditField(QString::number(value).toStdU16String().c_str());
    numberField_.SetChangeFlag(changed);
}

void CNumAniEvents::OnOK() {
    changed_ = numberField_.GetChangeFlag();
    // Digits only; more than an int holds is as many as the object takes.
    bool fits = false;
    const QString text = numberField_.field().text().trimmed();
    const int typed = text.toInt(&fits);
    value_ = text.isEmpty() ? 0 : fits ? typed : std::numeric_limits<int>::max();
    accept();
}
