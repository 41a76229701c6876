// One curve of an XY plotter: the formula whose value each sample records, the recorded points
// in a ring of fixed capacity (0 keeps every point), and how the curve is drawn (scale per
// grid division, zero level in divisions from the bottom, colour, pen width, legend text).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Formula;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API YChannel {
public:
    struct PlotSample {
        double x = 0;
        double y = 0;
    };
    struct Bounds {
        double minimum = 0;
        double maximum = 0;
    };

    explicit YChannel(std::int32_t capacity);
    // The other's settings, formula and comment; no points.
    YChannel(const YChannel& other);
    YChannel& operator=(const YChannel&) = delete;
    ~YChannel();

    bool enabled() const { return enable_; }
    void setEnabled(bool on) { enable_ = on; }
    float yScale() const { return yScale_; }
    // A scale of 0 would draw nothing: it becomes 1.
    void setYScale(float scale) { yScale_ = scale == 0 ? 1.0f : scale; }
    double zeroLevel() const { return grdLine_; }
    void setZeroLevel(double level) { grdLine_ = level; }
    std::uint32_t lineColor() const { return lineColor_; }
    void setLineColor(std::uint32_t color) { lineColor_ = color; }
    std::int32_t lineWidth() const { return lineWidth_; }
    void setLineWidth(std::int32_t width) { lineWidth_ = width; }
    const std::string& comment() const { return comment_; }
    void setComment(const char* text) { comment_ = text ? text : ""; }
    // Null when the channel has none.
    Formula* formula() const { return formula_.get(); }
    // "" when there is no formula.
    const char* formulaText() const;
    // Replaces the formula's text (a new formula of a real result when there was none) and
    // compiles it; answers whether it compiled.
    bool setFormulaText(const char* text);

    std::int32_t capacity() const { return capacity_; }
    // Points beyond a smaller capacity stay until new ones overwrite the oldest.
    void setCapacity(std::int32_t capacity);
    std::size_t count() const { return points_.size(); }
    // The point `age` steps older than the newest; 0 is the newest.
    const PlotSample& fromNewest(std::size_t age) const;
    const PlotSample& newest() const { return fromNewest(0); }
    const PlotSample& oldest() const { return fromNewest(count() - 1); }
    // At capacity the oldest point takes the values and becomes the newest.
    void append(double x, double y);
    void clear();
    // The smallest and largest y; none without points.
    std::optional<Bounds> valueBounds() const;
    // Scale and zero level that put the smallest y on the bottom edge and the largest on the
    // top; false (nothing changes) when the points do not span a range.
    bool rescale();

    void writeTo(ObjFileWriter& writer) const;
    // Reads the keywords of one entry up to the first that is not one of its own, which stays
    // pending for the caller.
    void readFrom(ObjFileReader& reader);

private:
    void readCoords(ObjFileReader& reader);
    // The oldest point moves to the front of the storage.
    void unwrap();

    bool enable_ = true;
    float yScale_ = 1.0f;
    std::unique_ptr<Formula> formula_;
    double grdLine_ = 0.0;
    std::uint32_t lineColor_ = 0;
    std::int32_t lineWidth_ = 0;
    std::int32_t capacity_ = 0;
    std::string comment_;
    // Oldest to newest from `oldest_` on, wrapping at the end.
    std::vector<PlotSample> points_;
    std::size_t oldest_ = 0;
};
