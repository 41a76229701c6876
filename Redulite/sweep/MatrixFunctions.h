// The exponential and the logarithm of 4 x 4 matrices, with what they are built from: the
// determinant, a checked inverse and the Gauss-Legendre nodes and weights on [0, 1]. Failures
// raise Jt::StdException.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "platform/jt/JtSquareMatrix.h"

namespace Jt::Math {

using Matrix4d = JtSquareMatrix<double, 4>;

REDULITE_API double determinant(const Matrix4d& m);
// Raises the toolkit exception for a singular matrix or one that is not finite.
REDULITE_API Matrix4d inverse(const Matrix4d& m);
// Scaling and squaring with the diagonal [6/6] Pade approximant.
REDULITE_API Matrix4d exp(const Matrix4d& a);
// Inverse scaling and squaring: square roots by the product form of the Denman-Beavers
// iteration with determinant scaling, then a Pade approximant through Gauss-Legendre
// quadrature. Raises the toolkit exception when a square root does not converge or the degree
// needed exceeds 16.
REDULITE_API Matrix4d log(const Matrix4d& a);

struct GaussLegendreRule {
    double nodes[16];
    double weights[16];
};
// The n-point rule on [0, 1], n from 1 to 16; each is computed once per process.
REDULITE_API const GaussLegendreRule& gaussLegendreOnUnitInterval(int n);

} // namespace Jt::Math
