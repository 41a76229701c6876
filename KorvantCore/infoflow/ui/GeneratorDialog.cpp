/*
 * Moves a generator's settings between the object and the two pages of its dialog, one for the
 * times and one for the controls. install registers the handler, which calls fill or apply once
 * both pages exist. Each field carries a change flag for whether the generator owns the setting,
 * and apply hands value and flag together to the generator.
 */
#include "KorvantCore/infoflow/ui/GeneratorDialog.h"

#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/infoflow/Generator.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/objectdialogs/CGeneratorDialog.h"
#include "KorvantUI/objectdialogs/pages/CGeneratorControls.h"
#include "KorvantUI/objectdialogs/pages/CGeneratorTimes.h"

#include <QString>

#include <string>

namespace {

// Every kind but the matrix, place- and type-dependent ones.
constexpr DistributedTimeField::Offer generatorOffer =
    DistributedTimeField::allButMatrixPlaceAndTypeDependent;

CVantrixDialog* createGeneratorDialog(NwObj& object) {
    return new CGeneratorDialog(object.getObjLink());
}

// A missing control and one without a path both show as an empty field.
void showControl(EditChCtrl& field, const PathVar* control, bool own) {
    const QString text =
        QString::fromStdString(control ? control->getPath().value_or(std::string()) : "");
    // QString::utf16 gives zero-terminated 16-bit units that belong to `text`, so `text` has to
    // live until the call is done.
    field.SetEditField(reinterpret_cast<const char16_t*>(text.utf16()));
    field.SetChangeFlag(own);
}

void fill(Generator& generator, CGeneratorTimes& times, CGeneratorControls& controls) {
    const bool derived = generator.origin() != nullptr;
    // Without an origin there is nothing to inherit from, so each setting counts as own. Otherwise
    // each bit of the flags stands for one setting.
    const std::uint8_t own =
        derived ? generator.ownFlags() : static_cast<std::uint8_t>(Generator::ownAll);
    times.active.WriteChBox(generator.isActive(), own & Generator::ownActive);
    // The fields are indexed by the numeric value of Generator::Time, so their order on the page
    // class has to match that enumeration.
    for (int i = 0; i < Generator::timeCount; ++i)
        DistributedTimeField::write(generator.time(static_cast<Generator::Time>(i)), times.times[i],
                                    generatorOffer);
    showControl(controls.intervalControl, generator.intervalControl(),
                own & Generator::ownIntervalControl);
    showControl(controls.durationControl, generator.durationControl(),
                own & Generator::ownDurationControl);
}

void applyTime(Generator& generator, Generator::Time which, ComboEditChCtrl& field) {
    DistributedTime wanted;
    bool own = false;
    // Takes the generator's present time as well as the field, and is given the same offer that
    // fill used to write it. `wanted` and `own` are its results.
    DistributedTimeField::read(generator.time(which), field, generatorOffer, &generator, wanted,
                               own);
    generator.applyTime(which, wanted, own);
}

void apply(Generator& generator, CGeneratorTimes& times, CGeneratorControls& controls) {
    for (int i = 0; i < Generator::timeCount; ++i)
        applyTime(generator, static_cast<Generator::Time>(i), times.times[i]);
    generator.applyActiveOwn(times.active.GetCheckBox(), times.active.GetChangeFlag());
    // The first argument selects the control: true for the interval, false for the duration.
    generator.applyControl(true, controls.intervalControl.GetEditFieldUtf8().c_str(),
                           controls.intervalControl.GetChangeFlag());
    generator.applyControl(false, controls.durationControl.GetEditFieldUtf8().c_str(),
                           controls.durationControl.GetChangeFlag());
}

} // namespace

void GeneratorDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* generator = dynamic_cast<Generator*>(&object);
    auto* generatorDialog = dynamic_cast<CGeneratorDialog*>(dialog);
    CGeneratorTimes* times = generatorDialog ? generatorDialog->GetTimesPage() : nullptr;
    CGeneratorControls* controls = generatorDialog ? generatorDialog->GetControlsPage() : nullptr;
    // Both pages are needed because fill and apply touch fields on each of them; with only one
    // created, nothing is done.
    if (!generator || !times || !controls || !times->isCreated() || !controls->isCreated())
        return;
    if (code == actionFill)
        fill(*generator, *times, *controls);
    else if (code == actionApply)
        apply(*generator, *times, *controls);
}

void GeneratorDialog::install() {
    ObjectDialogs::registerClass({Generator::Class(), createGeneratorDialog, onDialogEvent, false});
}
