// The ray of a pick in world coordinates: an origin, a unit direction and how far from the ray a
// line or a point may lie and still be met (a radius at the origin growing by a spread for each
// unit along the ray: a cone for a perspective camera, a cylinder for an orthographic one). The
// tests answer the ray's parameter where it meets a piece of geometry, which is the distance
// from the origin, or nothing when it misses.
#pragma once

#include "platform/jt/JtBBox.h"
#include "platform/jt/JtSquareMatrix.h"

#include <array>
#include <optional>
#include <span>

class JT_API JtPickRay {
public:
    using Point = std::array<double, 3>;
    using Matrix = JtSquareMatrix<double, 4>;

    // A line with a direction of any length, in the frame of a piece of geometry: the parameter
    // along it is the world ray's, since the frame's map keeps ratios along lines.
    struct Line {
        Point origin;
        Point direction;

        std::optional<double> hitBox(const Point& min, const Point& max) const;
        std::optional<double> hitSphere(const Point& centre, double radius) const;
        // A cylinder or cone from the centre of the bottom to that of the top, caps included.
        std::optional<double> hitCone(const Point& bottom, const Point& top, double bottomRadius,
                                      double topRadius) const;
    };
    // Where the ray passes a line or a point closest: its parameter and the point of the
    // geometry.
    struct Near {
        double distance;
        Point point;
    };

    // No ray: isValid() is false.
    JtPickRay() = default;
    // A direction of no length, or a value that is not finite, gives no valid ray.
    JtPickRay(const Point& origin, const Point& direction);
    // A radius or spread below 0 or not finite is taken as 0.
    void setTolerance(double radius, double spread);

    bool isValid() const { return valid_; }
    const Point& origin() const { return origin_; }
    const Point& direction() const { return direction_; }
    double toleranceRadius() const { return radius_; }
    double toleranceSpread() const { return spread_; }
    Point pointAt(double distance) const;

    // Whether the ray passes within the tolerance of the box.
    bool meetsBox(const JtBBox& box) const;
    std::optional<double> hitTriangle(const Point& a, const Point& b, const Point& c) const;
    // A flat polygon, convex or not; false for one that is no polygon (a line, a point).
    std::optional<double> hitPolygon(std::span<const Point> corners) const;
    std::optional<Near> nearSegment(const Point& a, const Point& b) const;
    std::optional<Near> nearPoint(const Point& point) const;

    // The ray in the frame that the inverse of the frame's map to the world carries it into.
    Line through(const Matrix& worldToFrame) const;

private:
    double toleranceAt(double distance) const { return radius_ + spread_ * distance; }

    Point origin_{};
    Point direction_{};
    double radius_ = 0;
    double spread_ = 0;
    bool valid_ = false;
};
