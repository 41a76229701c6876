// A corner's page of its station's dialog as the corner fills and reads it: the entry and exit
// speeds (-1 for infinite) and lengths, the width of the corner's curve, the changing time and
// the automatic stop.
#pragma once

#include "KorvantCore/elements/ElementDialogPage.h"

enum class CornerPageBox { entrySpeed, exitSpeed, entryLength, exitLength, width };

using CornerDialogPage = ElementDialogPage<CornerPageBox>;
