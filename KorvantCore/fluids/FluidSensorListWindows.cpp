#include "KorvantCore/fluids/FluidSensorListWindows.h"

#include "KorvantCore/elements/EditorWindowsSlot.h"

template class EditorWindows<FluidSensorListEditor>;
