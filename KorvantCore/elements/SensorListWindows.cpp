/*
 * Instantiates the editor window template for SensorListEditor, whose header it includes.
 */
#include "KorvantCore/elements/SensorListWindows.h"

#include "KorvantCore/elements/EditorWindowsSlot.h"
#include "KorvantCore/elements/SensorListEditor.h"

template class EditorWindows<SensorListEditor>;
