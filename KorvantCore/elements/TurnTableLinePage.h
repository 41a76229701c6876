// A turntable's page of its station's dialog as the table's element fills and reads it: the
// conveyor's speed (-1 for infinite) and the length of the table, and the automatic stop. The
// width, the rotation and the angles are the turntable's own.
#pragma once

#include "KorvantCore/elements/ElementDialogPage.h"

enum class TurnTableLinePageBox { speed, length };

using TurnTableLinePage = ElementDialogPage<TurnTableLinePageBox>;
