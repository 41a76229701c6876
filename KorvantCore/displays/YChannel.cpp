/*
 * Stores a curve's samples in a ring that grows point by point up to the capacity and then
 * overwrites its oldest entry. Callers address points by age through fromNewest, so where the ring
 * starts stays hidden here. The text form lists the points newest first, and readCoords turns them
 * round into storage order. Formula text is compiled when it is set and again when it is read.
 */
#include "KorvantCore/displays/YChannel.h"

#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>

namespace YChannelKeyword {
// Ids start at 1 because readFrom takes 0 from the table as the end of the entry.
enum Id : std::int32_t {
    enable = 1,
    yValue,
    yScale,
    comment,
    grdLine,
    lineColor,
    lineWidth,
    coords,
    capacity
};

constinit const KeywordRow rows[] = {
    {enable, "enable"},       {yValue, "yValue"},
    {yScale, "yScale"},       {comment, "comment"},
    {grdLine, "grdLine"},     {lineColor, "lineColor"},
    {lineWidth, "lineWidth"}, {coords, "coords"},
    {capacity, "capacity"},   {0, nullptr},
};
// Built on first use: it belongs to no class whose table the start-up builds.
const KeywordTable& table() {
    static KeywordTable keywords("chanEntry", rows);
    static const bool built = (keywords.build(), true);
    (void)built;
    return keywords;
}
} // namespace YChannelKeyword

YChannel::YChannel(std::int32_t capacity) : capacity_(std::max(capacity, 0)) {}

// The formula is copied as an object of its own, so editing one channel leaves the other's text
// alone. A member missing from this list keeps its default, as the points do.
YChannel::YChannel(const YChannel& other)
    : enable_(other.enable_), yScale_(other.yScale_),
      formula_(other.formula_ ? std::make_unique<Formula>(*other.formula_) : nullptr),
      grdLine_(other.grdLine_), lineColor_(other.lineColor_), lineWidth_(other.lineWidth_),
      capacity_(other.capacity_), comment_(other.comment_) {}

// Formula is only declared in the header, and unique_ptr needs the full type to delete it.
YChannel::~YChannel() = default;

const char* YChannel::formulaText() const {
    return formula_ ? formula_->text() : "";
}

bool YChannel::setFormulaText(const char* text) {
    // An existing formula object is kept, so pointers taken from formula() stay valid.
    if (formula_)
        formula_->setText(text);
    else
        formula_ = std::make_unique<Formula>(text, TransientObject::kindReal);
    if (!formula_->hasText())
        return false;
    formula_->compile();
    return formula_->isCompiled();
}

void YChannel::setCapacity(std::int32_t capacity) {
    capacity_ = std::max(capacity, 0);
}

const YChannel::PlotSample& YChannel::fromNewest(std::size_t age) const {
    // The newest point lies just before oldest_; adding n first keeps the unsigned subtraction
    // from wrapping. With 5 points and oldest_ at 2, age 0 gives index 1 and age 4 gives index 2.
    // The age must be below count().
    const std::size_t n = points_.size();
    return points_[(oldest_ + n - 1 - age) % n];
}

void YChannel::append(double x, double y) {
    if (capacity_ != 0 && points_.size() >= static_cast<std::size_t>(capacity_)) {
        // The wrap goes by the stored size, not the capacity: 100 points stay a ring of 100 after
        // the capacity drops to 10.
        points_[oldest_] = {x, y};
        oldest_ = (oldest_ + 1) % points_.size();
        return;
    }
    // The ring grows with the points stored: a capacity read from a file may be far beyond
    // what memory holds.
    unwrap();
    // A point may be added at the end only while the oldest is at index 0. The ring can be wrapped
    // here when the capacity was raised, or set to 0, after it had filled.
    points_.push_back({x, y});
}

void YChannel::unwrap() {
    if (oldest_ == 0)
        return;
    std::rotate(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(oldest_),
                points_.end());
    oldest_ = 0;
}

void YChannel::clear() {
    points_.clear();
    oldest_ = 0;
}

std::optional<YChannel::Bounds> YChannel::valueBounds() const {
    if (points_.empty())
        return std::nullopt;
    const auto [low, high] =
        std::minmax_element(points_.begin(), points_.end(),
                            [](const PlotSample& a, const PlotSample& b) { return a.y < b.y; });
    return Bounds{low->y, high->y};
}

bool YChannel::rescale() {
    const std::optional<Bounds> bounds = valueBounds();
    // The negated comparison turns away NaN bounds as well.
    if (!bounds || !(bounds->maximum > bounds->minimum))
        return false;
    // In steps of the old scale, as the stored single-precision scale keeps it.
    yScale_ = static_cast<float>((bounds->maximum - bounds->minimum) / yScale_ / 10) * yScale_;
    // Divides by the new scale, so it must come after the line above: values from -20 to 80 give a
    // scale of 10 and a zero level of 2.
    grdLine_ = -bounds->minimum / yScale_;
    return true;
}

// Keyword text

void YChannel::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("chanEntry");
    writer.writeKeyword("enable");
    writer.writeBool(enable_);
    // A formula without text still writes its keyword, and readFrom makes a Formula for that
    // keyword even when the string it reads is null.
    if (formula_) {
        writer.writeKeyword("yValue");
        writer.writeString(formula_->hasText() ? formula_->text() : nullptr);
    }
    if (!comment_.empty()) {
        writer.writeKeyword("comment");
        writer.writeString(comment_.c_str());
    }
    writer.writeKeyword("yScale");
    writer.writeSpacedFloat(yScale_);
    writer.writeKeyedDouble("grdLine", grdLine_);
    writer.writeKeyword("lineColor");
    writer.writeSpacedInt64(lineColor_);
    writer.writeKeyword("lineWidth");
    writer.writeSpacedInt(lineWidth_);
    if (enable_ && !points_.empty()) {
        writer.beginBlock("coords");
        for (std::size_t age = 0; age < points_.size(); ++age)
            writer.writeDoublePair(fromNewest(age).x, fromNewest(age).y);
        writer.endBlock();
    }
    writer.writeKeyword("capacity");
    writer.writeSpacedInt(capacity_);
    writer.endBlock();
}

void YChannel::readFrom(ObjFileReader& reader) {
    for (;;) {
        const std::int32_t id = YChannelKeyword::table().find(reader.peekKeyword());
        if (id == 0)
            return;
        // readCoords takes its own keyword, so this case must come before the consumeKeyword
        // below.
        if (id == YChannelKeyword::coords) {
            readCoords(reader);
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case YChannelKeyword::enable:
            enable_ = reader.readBool();
            break;
        case YChannelKeyword::yValue: {
            formula_ = std::make_unique<Formula>(TransientObject::kindReal);
            if (const char* text = reader.readString()) {
                formula_->setText(text);
                formula_->compile();
            }
            break;
        }
        case YChannelKeyword::yScale:
            yScale_ = reader.readFloatValue();
            break;
        case YChannelKeyword::comment:
            setComment(reader.readString());
            break;
        case YChannelKeyword::grdLine:
            grdLine_ = reader.readDouble();
            break;
        case YChannelKeyword::lineColor:
            lineColor_ = static_cast<std::uint32_t>(reader.readInt64());
            break;
        case YChannelKeyword::lineWidth:
            lineWidth_ = reader.readInt();
            break;
        default: // capacity
            setCapacity(reader.readInt());
            break;
        }
    }
}

void YChannel::readCoords(ObjFileReader& reader) {
    reader.consumeKeyword();
    // Newest first in the file; the storage runs from the oldest.
    std::vector<PlotSample> read;
    PlotSample point;
    while (reader.readDoublePair(point.x, point.y))
        read.push_back(point);
    std::reverse(read.begin(), read.end());
    points_ = std::move(read);
    oldest_ = 0;
    // The brace is taken only if it is there, so a block that ends otherwise leaves its next word
    // to readFrom.
    if (std::string_view(reader.peekKeyword()) == "}")
        reader.consumeKeyword();
}
