// A turnplate's page of its station's dialog as the plate's element fills and reads it: the
// conveyor's speed (-1 for infinite), the length, the width of the plate's curve, the rotation
// time per quarter turn in seconds, and the automatic stop. The plate has no changing time.
#pragma once

#include "KorvantCore/elements/ElementDialogPage.h"

enum class TurnplateLinePageBox { speed, length, width, rotationTime };

using TurnplateLinePage = ElementDialogPage<TurnplateLinePageBox>;
