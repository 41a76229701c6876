// Brent's one-dimensional minimisation on a bracket: golden sections and parabolic steps that
// never leave the bracket, at most 50 iterations.
#pragma once

#include "Redulite/ReduliteExport.h"

namespace Jt::Math {

using Objective = double (*)(double t, void* context);

// Turns the two points a and b into a bracket (a, b, c) for brentMinimum: the lower of the two
// becomes b, and c steps on from it, growing by the golden ratio, while the objective falls.
REDULITE_API void bracketMinimum(double& a, double& b, double& c, Objective f, void* context);

// The bracket (a, b, c) has f(b) below f(a) and f(c). Answers the least value found and
// stores its abscissa; after 50 iterations the best point found so far.
REDULITE_API double brentMinimum(double a, double b, double c, Objective f, void* context,
                                 double relativeTolerance, double& abscissa);

} // namespace Jt::Math
