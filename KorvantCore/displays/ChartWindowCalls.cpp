/*
 * Gives the abstract window interface its one out-of-line function, the destructor.
 */
#include "KorvantCore/displays/ChartWindowCalls.h"

ChartWindowCalls::~ChartWindowCalls() = default;
