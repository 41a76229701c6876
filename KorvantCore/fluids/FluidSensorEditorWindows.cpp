/*
 * Instantiates the EditorWindows template for the level sensor editor here.
 */
#include "KorvantCore/fluids/FluidSensorEditorWindows.h"

#include "KorvantCore/elements/EditorWindowsSlot.h"
#include "KorvantCore/fluids/FluidSensorEditor.h"

template class EditorWindows<FluidSensorEditor>;
