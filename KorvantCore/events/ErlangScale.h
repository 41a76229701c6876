// The Erlang distribution of order 2 restricted to bounds, as the availability form of failure
// profiles uses it: its mean for a given scale, and the scale that gives a wanted mean.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

// The mean of the Erlang of order 2 with scale theta (mean 2 theta) restricted to [lower,
// upper]; the bounds may come in either order. NaN where the restriction holds no mass.
KORVANT_CORE_API double truncatedErlangMean(double theta, double lower, double upper);

// The scale whose restricted mean is `mttr`, searched over every positive scale where the mean
// is defined. False when no scale reaches it: the restricted mean only takes values strictly
// between the lower bound and the mean of the density x on the bounds.
KORVANT_CORE_API bool solveErlangScale(double lower, double upper, double mttr, double& theta);
