/*
 * Instantiates the editor windows template for the sensor list editor.
 */
#include "KorvantCore/fluids/FluidSensorListWindows.h"

#include "KorvantCore/elements/EditorWindowsSlot.h"
#include "KorvantCore/fluids/FluidSensorListEditor.h"

template class EditorWindows<FluidSensorListEditor>;
