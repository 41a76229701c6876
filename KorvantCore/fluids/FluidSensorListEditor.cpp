/*
 * Shows a tank's sensors as rows of text and turns the dialog's actions into work on them. The
 * rows are copies made by refill(), which also notifies the windows, and a row's index is the
 * sensor's index in the list. Creating and opening pass on to the sensor's own editor, while
 * deleting goes through the sensor's destructor, which takes it out of the list.
 */
#include "KorvantCore/fluids/FluidSensorListEditor.h"

#include "KorvantCore/elements/EditorRegistry.h"
#include "KorvantCore/fluids/FluidSenslist.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/FluidSensorEditor.h"
#include "KorvantCore/fluids/FluidSensorListWindows.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

using OpenFluidListEditors = EditorRegistry<FluidSensorListEditor>;

// Lists are matched by address. The lambda holds a reference, so it must not outlive the list.
auto showingFluidList(const FluidSenslist& list) {
    return [&list](const FluidSensorListEditor& editor) { return &editor.list() == &list; };
}

} // namespace

// The editor keeps a reference to the list and therefore has to be closed before the list goes.
FluidSensorListEditor::FluidSensorListEditor(FluidSenslist& list) : list_(list) {
    OpenFluidListEditors::add(this);
    refill();
}

FluidSensorListEditor::~FluidSensorListEditor() {
    OpenFluidListEditors::remove(this);
}

FluidSensorListEditor* FluidSensorListEditor::find(const FluidSenslist& list) {
    return OpenFluidListEditors::findLast(showingFluidList(list));
}

FluidSensorListEditor& FluidSensorListEditor::open(FluidSenslist& list) {
    return OpenFluidListEditors::open(list, showingFluidList(list));
}

void FluidSensorListEditor::closeFor(const FluidSenslist& list) {
    OpenFluidListEditors::closeWhere(showingFluidList(list));
}

std::size_t FluidSensorListEditor::openCount() {
    return OpenFluidListEditors::size();
}

std::string FluidSensorListEditor::title() const {
    return "Sensor List - " + list_.tank().getPath().value_or(std::string());
}

// Rows follow list order, and onDialogAction() relies on this to find the selected sensor. After a
// change of order the rows must be rebuilt before a selection is used.
void FluidSensorListEditor::refill() {
    rows_.clear();
    for (std::int32_t i = 0; i < list_.count(); ++i)
        rows_.push_back(list_.at(i)->listRow());
    if (FluidSensorListWindows* windows = FluidSensorListWindows::installed())
        windows->changed(*this);
}

FluidSensorEditor& FluidSensorListEditor::newSensor() {
    // It points to the list, which takes it in when its dialog is applied.
    return FluidSensorEditor::open(*new FluidSensor(&list_));
}

void FluidSensorListEditor::onDialogAction(int action, int selectedRow) {
    // An index outside the list, such as -1, yields null, and opening or deleting then does
    // nothing.
    FluidSensor* selected =
        selectedRow >= 0 && selectedRow < list_.count() ? list_.at(selectedRow) : nullptr;
    switch (action) {
    case actionNew:
        newSensor();
        return;
    case actionOpen:
        if (selected)
            FluidSensorEditor::open(*selected);
        return;
    case actionDelete:
        if (!selected)
            return;
        // A sensor with an origin is refused with a message; only one created in this tank can be
        // deleted here.
        if (selected->origin()) {
            ResMessage::loadUtf8(FluidSenslist::inheritedSensorMessage).reportErrorUtf8();
            return;
        }
        // Its list changes and this editor refills.
        delete selected;
        return;
    case actionRefill:
        refill();
        return;
    case actionClose:
        if (ObjectDialogWindows* windows = ObjectDialogWindows::installed();
            windows && windows->hasDialog(list_.tank()))
            windows->dialogEvent(list_.tank(), tankDialogSensorsChanged);
        // Closing comes last because it ends this editor, and the notice above still needs list_.
        closeFor(list_);
        return;
    default:
        return;
    }
}
