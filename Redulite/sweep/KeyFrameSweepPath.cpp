/*
 * Moves a body through a list of rigid key frames spread evenly over t from 0 to 1. setKeyFrames
 * checks the frames and stores the matrix logarithm of each step, and evaluate scales one
 * logarithm and applies its exponential to the frame before it. getExtents calls evaluate many
 * times to grow a box around the moving one. Reading from a stream ends in setKeyFrames, so loaded
 * frames pass the same checks and the logarithms are never stored in the file.
 */
#include "Redulite/sweep/KeyFrameSweepPath.h"

#include "Redulite/sweep/BrentMinimum.h"
#include "Redulite/sweep/MatrixFunctions.h"
#include "Redulite/sweep/SweepFileStream.h"
#include "Redulite/sweep/TransformedBox.h"
#include "platform/jt/JtDataStream.h"
#include "platform/jt/JtErrorState.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>

namespace Jt {
namespace {

constexpr const char* className = "KeyFrameSweepPath";
using Matrix4d = JtSquareMatrix<double, 4>;

Matrix4d toDouble(const KeyFrameSweepPath::Frame& frame) {
    Matrix4d m;
    for (std::size_t i = 0; i < 16; ++i)
        m[i] = frame[i];
    return m;
}

bool allFinite(const Matrix4d& m) {
    return std::all_of(m.elements().begin(), m.elements().end(),
                       [](double value) { return std::isfinite(value); });
}

// The condition text of the first check that the frame fails, null when it is rigid. The
// comparisons are written so that a value that is not a number fails them.
const char* frameFault(const KeyFrameSweepPath::Frame& m) {
    for (std::size_t r = 0; r < 3; ++r) {
        // Each row must have length 1; the squared length may be off by 1e-6 at most.
        const float squares = m(r, 0) * m(r, 0) + m(r, 1) * m(r, 1) + m(r, 2) * m(r, 2);
        if (!(std::abs(squares - 1.0f) <= 1e-6f))
            return "!vMat[i].isScaled()";
    }
    // The determinant of the upper 3 x 3 part, expanded along its third column; a negative one
    // means a reflection.
    const float triple = m(0, 2) * (m(1, 0) * m(2, 1) - m(2, 0) * m(1, 1)) +
                         m(1, 2) * (m(2, 0) * m(0, 1) - m(0, 0) * m(2, 1)) +
                         m(2, 2) * (m(0, 0) * m(1, 1) - m(1, 0) * m(0, 1));
    if (!(triple >= 0))
        return "!vMat[i].isMirrored()";
    // Points are multiplied as rows, so the translation stands in row 3 and the last column has to
    // be 0, 0, 0, 1.
    if (!(m(0, 3) == 0.0f && m(1, 3) == 0.0f && m(2, 3) == 0.0f && m(3, 3) == 1.0f))
        return "vMat[i][0][3] == 0.0f && vMat[i][1][3] == 0.0f && vMat[i][2][3] == 0.0f && "
               "vMat[i][3][3] == 1.0f";
    // A translation that is not finite would make every transform of the path meaningless.
    if (!std::isfinite(m(3, 0)) || !std::isfinite(m(3, 1)) || !std::isfinite(m(3, 2)))
        return "Jt::Math::isFinite(vMat[i][3])";
    return nullptr;
}

// What the extents search works on: the parameter range still searched starts at lower, and
// the box gathered so far is baseBox.
struct ExtentsContext {
    const KeyFrameSweepPath* path;
    double lower;
    // Scratch space: each call of outstanding overwrites it, so getExtents evaluates again before
    // it uses the transform.
    Matrix4d transform;
    JtBox3<float> baseBox;
    JtBox3<float> box;
};

// How far the box's corners at t stand out of the gathered box: 0 inside, else the length of
// the excesses over the axes where a corner lies outside; the largest of the eight.
double outstanding(ExtentsContext& context, double t) {
    context.path->evaluate(t, context.transform);
    double largest = 0;
    // The corners are enough, because a transform of this kind maps the box to a solid whose
    // outermost points are images of corners.
    for (int c = 0; c < 8; ++c) {
        const auto corner = context.box.corner(c);
        const auto image = context.transform.multVecLeft({corner[0], corner[1], corner[2], 1});
        double squares = 0;
        for (int axis = 0; axis < 3; ++axis) {
            // At most one of the two differences is positive. Excesses of 3 and 4 on two axes give
            // a distance of 5.
            const double excess = std::max({context.baseBox.min()[axis] - image[axis],
                                            image[axis] - context.baseBox.max()[axis], 0.0});
            squares += excess * excess;
        }
        largest = std::max(largest, std::sqrt(squares));
    }
    return largest;
}

bool toleranceOf(const JtBox3<float>& box, double& tolerance) {
    // Relative to the size of the box: a diagonal of 100 allows 0.001.
    tolerance = 1e-5f * box.diagonal();
    if (!std::isfinite(tolerance)) {
        JtErrorState::throwStdError(className, "evaluate", "Jt::Math::isFinite(fTol)", 5);
        return false;
    }
    return true;
}

// Reports an exception that a stream operation raised, as this class's failure.
void reportCaught(const char* function) {
    reportCaughtAs(className, function);
}

} // namespace

KeyFrameSweepPath::KeyFrameSweepPath(const KeyFrameSweepPath& other)
    : SweepPath(other), frames_(other.frames_), stepLogarithms_(other.stepLogarithms_) {}

KeyFrameSweepPath& KeyFrameSweepPath::operator=(const KeyFrameSweepPath& other) {
    frames_ = other.frames_;
    stepLogarithms_ = other.stepLogarithms_;
    return *this;
}

KeyFrameSweepPath::~KeyFrameSweepPath() = default;

bool KeyFrameSweepPath::setKeyFrames(const Frames& frames) {
    for (const Frame& frame : frames)
        if (const char* fault = frameFault(frame)) {
            JtErrorState::throwStdError(className, "setKeyFrames", fault, 1);
            return false;
        }
    // Built apart so that a refused list leaves the path as it was.
    JtVecBase<Matrix4d> logarithms(frames.size());
    Matrix4d previousInverse;
    try {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const Matrix4d frame = toDouble(frames[i]);
            // The motion from the frame before to this one, seen from the frame before. Entry 0
            // has no such step, and evaluate does not read it.
            Matrix4d logarithm = Math::log(previousInverse.mult(frame));
            // A zero logarithm has the identity as its exponential, so the path rests at the
            // step's first frame while t is within that step.
            if (!allFinite(logarithm))
                logarithm = Matrix4d(Matrix4d::Elements{});
            logarithms[i] = logarithm;
            // Only after the logarithm, which needs the inverse of the preceding frame.
            previousInverse = Math::inverse(frame);
        }
    } catch (const StdException&) {
        JtErrorState::throwStdError(className, "setKeyFrames", "Invalid matrix", 1);
        return false;
    }
    // Both lists are replaced together, once nothing can be refused any more; evaluate relies on
    // their having the same length.
    frames_ = frames;
    stepLogarithms_ = std::move(logarithms);
    return true;
}

bool KeyFrameSweepPath::_getFrame(int i, Frame& frame) const {
    if (i < 0 || static_cast<std::size_t>(i) >= frames_.size()) {
        JtErrorState::throwStdError(className, "_getFrame", "i >= 0 && i < numPoints()", 1);
        return false;
    }
    frame = frames_[i];
    return true;
}

bool KeyFrameSweepPath::evaluate(double, Vec3d&, Vec3d&, Vec3d&, Vec3d&, Vec3d&) const {
    return true;
}

bool KeyFrameSweepPath::evaluate(double t, JtSquareMatrix<double, 4>& m) const {
    // Written as a negation so that a t that is not a number is refused too.
    if (!(t >= 0.0 && t <= 1.0)) {
        JtErrorState::throwStdError(className, "evaluate", "fT >= 0.0 && fT <= 1.0", 1);
        return false;
    }
    const std::size_t n = frames_.size();
    if (n == 0) {
        m = Matrix4d();
        return true;
    }
    if (n == 1) {
        m = toDouble(frames_[0]);
        return true;
    }
    const double steps = static_cast<double>(n - 1);
    // With 5 frames, t = 0.6 gives 4 * 0.6 = 2.4, hence a = 2 and u = (0.6 - 0.5) * 4 = 0.4. At t
    // = 1 the cap n - 2 picks the last step with u = 1, which keeps a + 1 inside the list.
    const std::size_t a = std::min(static_cast<std::size_t>(steps * t), n - 2);
    const double u = std::clamp((t - a / steps) * steps, 0.0, 1.0);
    Matrix4d scaledLogarithm = stepLogarithms_[a + 1];
    for (std::size_t i = 0; i < 16; ++i)
        scaledLogarithm[i] *= u;
    // u = 0 gives frame a itself and u = 1 gives frame a + 1, so adjoining steps meet at their
    // common frame.
    m = toDouble(frames_[a]).mult(Math::exp(scaledLogarithm));
    return true;
}

// The distance is negated because the search looks for a minimum. Outside the range the answer is
// huge, which turns the search back and keeps evaluate from being asked for a t above 1.
double KeyFrameSweepPath::s_SPathBBoxEval(double t, void* context) {
    ExtentsContext& extents = *static_cast<ExtentsContext*>(context);
    if (t < extents.lower || t > 1)
        return 1e30;
    return -outstanding(extents, t);
}

bool KeyFrameSweepPath::getExtents(const JtBox3<float>& box, JtBox3<float>& out) const {
    if (!box.isValid()) {
        JtErrorState::throwStdError(className, "evaluate", "iBBox.isValid()", 1);
        return false;
    }
    out = JtBox3<float>();
    double tolerance;
    if (!toleranceOf(box, tolerance))
        return false;
    if (frames_.empty()) {
        out = box;
        return true;
    }
    if (frames_.size() == 1) {
        out = transformedBox(box, toDouble(frames_[0]));
        return true;
    }
    // This box of the translations only serves to refuse paths whose extent overflows; the result
    // replaces it at the end.
    for (const Frame& frame : frames_)
        out.extend({frame(3, 0), frame(3, 1), frame(3, 2)});
    if (!toleranceOf(out, tolerance))
        return false;

    // The gathered box starts as the body's box at t = 0 and only grows from there.
    ExtentsContext context{this, 0, Matrix4d(), JtBox3<float>(), box};
    evaluate(0, context.transform);
    context.baseBox.extend(transformedBox(box, context.transform));
    if (!context.baseBox.isValid()) {
        JtErrorState::throwStdError(className, "evaluate", "xCtx._xBaseBox.isValid()", 5);
        return false;
    }
    double m = 0;
    while (m < 1) {
        // Taken anew each round, since the gathered box may have grown.
        if (!toleranceOf(context.baseBox, tolerance))
            return false;
        double l = m, d = 0;
        // Steps forward by 0.001 while the body stays within tolerance of the gathered box; l
        // keeps the last such moment, m the first one outside or the end of the path.
        do {
            m = std::min(m + 0.001, 1.0);
            d = outstanding(context, m);
            // A distance that is no number would never come within tolerance nor leave it.
            if (!std::isfinite(d)) {
                JtErrorState::throwStdError(className, "evaluate", "Jt::Math::isFinite(fDist)", 5);
                return false;
            }
            if (d < tolerance)
                l = m;
        } while (m < 1 && d < tolerance);
        if (d >= tolerance) {
            // Bracket the worst moment beyond the last one within tolerance, then refine it.
            double a = l, b = m, z = 0;
            Math::bracketMinimum(a, b, z, s_SPathBBoxEval, &context);
            double worst = m;
            Math::brentMinimum(a, b, z, s_SPathBBoxEval, &context, 1e-8, worst);
            // The range limit in the context still dates from the round before, so the search may
            // answer a moment before l; the result is brought back between l and 1.
            evaluate(std::min(1.0, std::max(l, worst)), context.transform);
            context.baseBox.extend(transformedBox(box, context.transform));
        }
        context.lower = l;
        // Resumes at the last moment within tolerance, not at the worst one. If 0.003 was the
        // first outside, l is 0.002 and 0.003 is tested again against the larger box. The loop
        // ends when m = 1 itself is within tolerance.
        m = l;
    }
    out = context.baseBox;
    return true;
}

bool KeyFrameSweepPath::_write(JtBaseDataStream& stream) const {
    const std::uint8_t order = stream.byteOrder();
    try {
        // The byte order goes first, as a single byte that reads the same in either order; _read
        // needs it before it can read the count.
        if (!stream.writeRaw(&order, 1))
            return false;
    } catch (...) {
        reportCaught("_serialize");
        return false;
    }
    if (!stream.write(static_cast<std::int32_t>(frames_.size())))
        return false;
    for (const Frame& frame : frames_)
        if (!stream.writeMatrix4f(frame))
            return false;
    return true;
}

bool KeyFrameSweepPath::_read(JtBaseDataStream& stream) {
    std::uint8_t order = 0;
    try {
        if (!stream.readRaw(&order, 1))
            return false;
    } catch (...) {
        reportCaught("_deserialize");
        return false;
    }
    // Must come before the count, the first value of more than one byte.
    if (!stream.setByteOrder(order))
        return false;
    std::int32_t n = 0;
    if (!stream.read(n))
        return false;
    if (n < 0) {
        JtErrorState::throwStdError(className, "_deserialize", "n >= 0", 5);
        return false;
    }
    // Frame by frame, so that a count larger than the file holds fails at the file's end
    // instead of asking for the memory of the count.
    Frames frames;
    for (std::int32_t i = 0; i < n; ++i) {
        Frame frame;
        if (!stream.readMatrix4f(frame))
            return false;
        frames.push_back(frame);
    }
    // The frames were gathered in a local list, so a stream that breaks off or holds a frame that
    // is not rigid leaves the path unchanged. A count of 0 gives an empty path.
    return setKeyFrames(frames);
}

bool KeyFrameSweepPath::_serialize(const char* fileName) const {
    // The file holds just what _write puts into a stream; the false asks for writing, where
    // _deserialize passes true for reading.
    return withFileStream(className, fileName, false, "_serialize",
                          [this](JtDataStream& stream) { return _write(stream); });
}

bool KeyFrameSweepPath::_deserialize(const char* fileName) {
    return withFileStream(className, fileName, true, "_deserialize",
                          [this](JtDataStream& stream) { return _read(stream); });
}

} // namespace Jt
