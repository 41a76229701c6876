// A camera of the toolkit: a viewpoint, the distances of its near and far clipping planes and
// one or more channels, each an image the camera makes (the screens of a wall, the eyes of a
// stereo pair). A channel looks through the camera's frame turned by its rotation and z
// rotation, shifted along the eye's x axis by its eye offset, shows a window of the camera's
// image, and may add a view and a projection matrix of its own. Matrices are for row vectors,
// as a render context takes them.
#pragma once

#include "platform/jt/JtBBox.h"
#include "platform/jt/JtFixedVec.h"
#include "platform/jt/JtViewpoint.h"

#include <array>
#include <vector>

class JtPickRay;

class JT_API JtViewingPlatform : public JtBase {
    JT_DECLARE_TYPE
public:
    using Matrix = JtSquareMatrix<float, 4>;

    // At least one channel; false otherwise. New channels start as channel 0 started.
    bool setNumChannels(int count);
    int numChannels() const { return static_cast<int>(channels_.size()); }
    // The window of the image (x from, x to, y from, y to in normalised device coordinates,
    // -1 to 1; all 0: the whole image) and the eye offset. False for a channel it lacks, a
    // window of no width or height, or values that are not finite.
    bool setChannelValues(int channel, float xFrom, float xTo, float yFrom, float yTo,
                          float eyeOffset);
    // Each false for a channel the camera lacks.
    bool setChannelRotation(int channel, const Matrix& rotation);
    bool setChannelZRotation(int channel, const Matrix& rotation);
    bool setChannelMatrices(int channel, const Matrix& view, const Matrix& projection);

    // False for none.
    bool setViewpoint(const JtRef<JtViewpoint>& viewpoint);
    JtViewpoint* viewpoint() const { return viewpoint_.get(); }

    // False, and nothing changes, for distances the projection cannot take.
    bool setClipDistances(float nearDistance, float farDistance);
    float nearDistance() const { return near_; }
    float farDistance() const { return far_; }
    // While on (the default), a view sets the clipping planes around its scene before each
    // draw.
    void setAutoClip(bool on) { autoClip_ = on; }
    bool autoClip() const { return autoClip_; }
    // Clipping planes that hold the world box as the viewpoint sees it; false, with the planes
    // unchanged, for an empty box, one the camera cannot see, or no usable viewpoint.
    bool fitClipDistances(const JtBBox& worldBox);

    // World to eye and eye to clip coordinates of the channel; false for a channel the camera
    // lacks or a viewpoint that gives no frame.
    bool viewMatrix(int channel, Matrix& matrix) const;
    bool projectionMatrix(int channel, Matrix& matrix) const;
    // The world ray through a point of the channel's image, given from (0, 0) at the bottom left
    // to (1, 1) at the top right: its origin on the near plane and its direction of unit
    // length. False, with both unchanged, when the channel has no matrices or they cannot be
    // inverted.
    using Point = std::array<double, 3>;
    bool rayThrough(int channel, double x, double y, Point& origin, Point& direction) const;

    // The channel's lens, for screens that are not centred on the eye. `image` scales and
    // shifts the image in normalised device coordinates (x scale, y scale, x shift, y shift;
    // all 0: as it is), `eye` moves the eye in the channel's frame (x, y, z; the fourth
    // component is not used) and `shear` slants the line of sight: a point d ahead of the eye
    // is seen shifted by (shear x, shear y) times d. False for a channel the camera lacks, a
    // value that is not finite, or an image scaled to nothing on one axis.
    using Vector = JtFixedVec<float, 4>;
    using Pair = JtFixedVec<float, 2>;
    bool setChannelVectors(int channel, const Vector& image, const Vector& eye, const Pair& shear);
    // The pick ray through a point of the channel's image (as rayThrough takes it) with the
    // tolerance of a square window of `aperture` normalised device units about it: how far lines
    // and points may lie from the ray, growing along it as the rays through the window's edge
    // part. False, with the ray unchanged, when rayThrough gives none or the aperture is not
    // above 0.
    bool pickRay(int channel, double x, double y, double aperture, JtPickRay& ray) const;

protected:
    // Two values that the kind of projection gives meaning to, the same in every new channel.
    explicit JtViewingPlatform(const std::array<float, 2>& projection, float nearDistance,
                               float farDistance);
    JtViewingPlatform(const JtViewingPlatform& other);

    bool hasChannel(int channel) const { return channel >= 0 && channel < numChannels(); }
    const std::array<float, 2>& channelProjection(int channel) const {
        return channels_[static_cast<std::size_t>(channel)].projection;
    }
    void setChannelProjection(int channel, const std::array<float, 2>& projection) {
        channels_[static_cast<std::size_t>(channel)].projection = projection;
    }

    // The projection of the channel's two values between the clipping planes.
    virtual Matrix _projection(const std::array<float, 2>& projection, float nearDistance,
                               float farDistance) const = 0;
    virtual bool _acceptsClipDistances(float nearDistance, float farDistance) const;
    // The clipping planes for what lies from `nearest` to `farthest` ahead of the eye; false
    // when the projection sees none of it.
    virtual bool _clipAround(float nearest, float farthest, float& nearDistance,
                             float& farDistance) const = 0;

private:
    struct Channel {
        std::array<float, 2> projection{};
        std::array<float, 4> window{};
        float eyeOffset = 0;
        Matrix rotation;
        Matrix zRotation;
        Matrix view;
        Matrix projectionExtra;
        // The lens: all zeros leave the channel as it is.
        Vector image{};
        Vector eye{};
        Pair shear{};
    };

    std::vector<Channel> channels_;
    JtRef<JtViewpoint> viewpoint_;
    float near_;
    float far_;
    bool autoClip_ = true;
};
