#include "KorvantCore/elements/SensorListWindows.h"

#include "KorvantCore/elements/EditorWindowsSlot.h"

template class EditorWindows<SensorListEditor>;
