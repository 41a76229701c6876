/*
 * Makes the crossing's dialog and passes each event to the curve page, the carrier dialog and then
 * the crossing, which works on its page through an adapter. Lengths are in metres on the
 * crossing's side and in the unit in effect in the edit boxes. Settings without a control here are
 * answered from the crossing itself, and calls to show them do nothing.
 */
#include "KorvantCore/blocks/ui/CrossingDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/CrossingPage.h"
#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/graphics/ui/PolyCurvePage.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/objectdialogs/CNWCrossingDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwCrossingAttribute.h"

#include <QLabel>
#include <QString>

#include <string>

namespace {

// The crossing's page in the dialog. The drawing settings have no page here: they read as the
// crossing holds them, so that an apply keeps them and their inherit states.
class CrossingAttributesPage final : public CrossingPage {
public:
    // The factor is read once, so the lengths shown and read during one event share the same unit;
    // the adapter lives no longer than onDialogEvent.
    CrossingAttributesPage(const NwCrossing& crossing, CNwCrossingAttribute& page)
        : crossing_(crossing), page_(page),
          metresPerUnit_(PredestSettings::lengthUnitInEffect().factor) {}

    void showLengthUnit(const char* unitName) override {
        for (int field = 0; field < lengthFieldCount; ++field)
            if (QLabel* unit = page_.unit(field))
                unit->setText(QString::fromUtf8(unitName));
    }
    // With a factor of 0.001, 2.5 metres are written as 2500, and typedLength turns 2500 back into
    // 2.5.
    void showLength(int field, double metres, bool own) override {
        page_.length(field).WriteBoxNumber(metres / metresPerUnit_);
        page_.length(field).SetChangeFlag(own);
    }
    double typedLength(int field) const override {
        return page_.length(field).ReadBoxDouble() * metresPerUnit_;
    }
    bool lengthOwn(int field) const override { return page_.length(field).GetChangeFlag(); }

    void showNumber(NwCrossing::Setting, std::int32_t, bool) override {}
    std::int32_t typedNumber(NwCrossing::Setting which) const override {
        return crossing_.setting(which);
    }
    void showBox(NwCrossing::Setting, bool, bool) override {}
    bool boxChecked(NwCrossing::Setting which) const override {
        return crossing_.setting(which) != 0;
    }
    void showColour(NwCrossing::Setting, std::int32_t, bool) override {}
    std::int32_t chosenColour(NwCrossing::Setting which) const override {
        return crossing_.setting(which);
    }
    void showMidLinePosition(int, bool) override {}
    int chosenMidLinePosition() const override {
        // The setting counts from 1 and the position from 0, so a stored 2 reads as position 1.
        return crossing_.setting(NwCrossing::midLine) - 1;
    }
    void showDivider(int, const std::optional<std::string>&, bool) override {}
    std::string typedDivider() const override {
        // The interface wants the divider as typed text, so the held number is put into that form.
        return std::to_string(crossing_.setting(NwCrossing::animationDivider));
    }
    // Answers with ownership rather than with a change, so a setting the crossing inherits is not
    // reported as its own.
    bool changed(NwCrossing::Setting which) const override { return crossing_.ownsSetting(which); }
    void refreshActiveState() override {}

private:
    const NwCrossing& crossing_;
    CNwCrossingAttribute& page_;
    double metresPerUnit_;
};

CVantrixDialog* createCrossingDialog(NwObj& crossing) {
    return new CNWCrossingDialog(crossing.getObjLink());
}

} // namespace

void CrossingDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    PolyCurvePage::onDialogEvent(object, code, dialog);
    MatCarrierDialog::onDialogEvent(object, code, dialog);
    auto* crossing = dynamic_cast<NwCrossing*>(&object);
    auto* crossingDialog = dynamic_cast<CNWCrossingDialog*>(dialog);
    CNwCrossingAttribute* attributes =
        crossingDialog ? crossingDialog->GetCrossingAttrPage() : nullptr;
    // The shared pages have had the event by now; a foreign object or dialog, or one without a
    // crossing page, ends here.
    if (!crossing || !attributes)
        return;
    CrossingAttributesPage page(*crossing, *attributes);
    crossing->onDialogEvent(code, page);
}

void CrossingDialog::install() {
    ObjectDialogs::registerClass({NwCrossing::Class(), createCrossingDialog, onDialogEvent, false});
}
