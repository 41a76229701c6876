// A single-precision vector of the VRML 1.0 conversion.
#pragma once

namespace meshvert {

struct Vec3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    void set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    void setZero() { set(0.0f, 0.0f, 0.0f); }
    float length() const;
    // Scales to length 1 unless the length is below 1e-7; returns the length in both cases.
    float normalize();

    friend Vec3f operator-(const Vec3f& a, const Vec3f& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend bool operator==(const Vec3f&, const Vec3f&) = default;
};

Vec3f cross(const Vec3f& a, const Vec3f& b);

} // namespace meshvert
