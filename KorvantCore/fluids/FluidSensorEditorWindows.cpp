#include "KorvantCore/fluids/FluidSensorEditorWindows.h"

#include "KorvantCore/elements/EditorWindowsSlot.h"

template class EditorWindows<FluidSensorEditor>;
