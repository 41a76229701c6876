/*
 * Edits one observer in two path fields and hands the texts back through the inq getters. Both
 * fields are bound to the object of the observers dialog that is the parent. When the empty method
 * field gets the focus, an event filter proposes a name built from the observed value and the
 * model's language. The members change only on OK, so after Cancel they still hold the texts
 * passed in.
 */
#include "KorvantUI/tooldialogs/CObservingMethsSelect.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CObservingMethodsDialog.h"

#include <QEvent>
#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using Select = CObservingMethsSelect;

constexpr std::array<DialogControlRow, 6> selectRows = {{
    {Select::attributeLabelId, Kind::staticText, 0, 7, 9, 70, 8, u"Observed value:"},
    {Select::attributeId, Kind::placeholder, 0, 80, 7, 160, 12},
    {Select::methodLabelId, Kind::staticText, 0, 7, 27, 70, 8, u"Executed method:"},
    {Select::methodId, Kind::placeholder, 0, 80, 25, 160, 12},
    {Select::okId, Kind::button, 0, 136, 46, 50, 14, u"OK"},
    {Select::cancelId, Kind::button, 0, 190, 46, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate selectLayout{Select::templateId, 0, 247, 67, selectRows};

// The attribute an observed value names, for the proposed method's name.
std::string observedName(const std::string& value) {
    // The prefix is dropped whatever its case: "self.Speed" and "Self.Speed" both give "Speed",
    // and "self.~" gives "Location" just as "~" does.
    const QString self = QStringLiteral("self.");
    QString name = QString::fromStdString(value);
    if (name.startsWith(self, Qt::CaseInsensitive))
        name.remove(0, self.size());
    return name == QStringLiteral("~") ? "Location" : name.toStdString();
}

// The name of the method that observes the attribute, in the model's language.
std::string observingMethodName(const std::string& attribute, bool german) {
    return german ? "Bei" + attribute + "Geändert" : "On" + attribute + "Changed";
}

} // namespace

// With a parent of another type the cast gives null, and both fields are then set up with a null
// object link.
CObservingMethsSelect::CObservingMethsSelect(QWidget* parent, const std::u16string& attribute,
                                             const std::u16string& method, bool readOnly)
    : CBaseDialog(parent), attribute_(attribute), method_(method) {
    setWindowTitle(QStringLiteral("Select Observed Value and Method to be Executed"));
    DialogTemplates::add(selectLayout);
    DialogTemplates::build(selectLayout, *this);
    auto* observers = dynamic_cast<CObservingMethodsDialog*>(parent);
    ObjLink* object = observers ? observers->getObjLink() : nullptr;
    attributeField_.createControl(*this, attributeId, 0);
    attributeField_.SetChangeFlagWindowVisible(false);
    CObjectEdit& observed = attributeField_.field();
    // Limits the choice to attributes of the object itself that can be observed.
    observed.setObjLink(object);
    observed.setOnlySelf();
    observed.setOnlyWatchable();
    observed.setEditType(CObjectEdit::attributePaths);
    methodField_.createControlWithMType(*this, observerMethodType, methodId, 0);
    methodField_.SetChangeFlagWindowVisible(false);
    methodField_.setObjLink(object);
    attributeField_.SetEditField(attribute_.c_str());
    methodField_.SetEditField(method_.c_str());
    // The focus goes to the inner edit field, not to the dialog, so the filter has to sit there.
    methodField_.field().installEventFilter(this);
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
    // Cancel is left out and stays enabled, so a read-only dialog can still be closed.
    if (readOnly)
        for (int id : {attributeLabelId, attributeId, methodLabelId, methodId, okId})
            control(id)->setEnabled(false);
}

// The event is only watched, then passed on, so the field still handles its own focus change.
bool CObservingMethsSelect::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &methodField_.field() && event->type() == QEvent::FocusIn)
        OnMethodSetFocus();
    return CBaseDialog::eventFilter(watched, event);
}

// A method already entered is never replaced. For "self.Speed" the proposal is "OnSpeedChanged",
// or "BeiSpeedGeändert" in a German model.
void CObservingMethsSelect::OnMethodSetFocus() {
    const std::string observed = attributeField_.GetEditFieldUtf8();
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || observed.empty() || !methodField_.GetEditFieldUtf8().empty())
        return;
    methodField_.WriteBoxString(
        observingMethodName(observedName(observed), facade->IsModelLanguageGerman()).c_str());
}

// Texts are taken over as typed; the observers dialog strips the prefix and the blanks and rejects
// empty ones.
void CObservingMethsSelect::OnOK() {
    attribute_ = attributeField_.GetEditField();
    method_ = methodField_.GetEditField();
    accept();
}
