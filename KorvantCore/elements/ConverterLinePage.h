// A converter's page of its station's dialog as the converter's element fills and reads it:
// the speed (-1 for infinite), the length, the width of the converter's curve and both relative
// converting points, the converting time and the automatic stop.
#pragma once

#include "KorvantCore/elements/ElementDialogPage.h"

enum class ConverterLinePageBox { speed, length, width, relPointL, relPointW };

using ConverterLinePage = ElementDialogPage<ConverterLinePageBox>;
