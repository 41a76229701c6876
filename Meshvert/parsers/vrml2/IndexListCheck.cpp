/*
 * Checks whether colours or normals fit the coordinate index list of a face or line set, and
 * gathers the colours of one face or polyline at a time. The check branches on whether values go
 * per vertex and whether an index list was given, and posts a message when a rule is broken. The
 * gathering tests each colour number itself and uses the fallback for unusable ones, so it does
 * not depend on an earlier check for its bounds.
 */
#include "Meshvert/parsers/vrml2/IndexListCheck.h"

#include "Meshvert/parsers/vrml2/GeometryEmission.h"

#include <algorithm>
#include <ostream>

namespace meshvert {

namespace {

struct Messages {
    std::string_view negative;
    std::string_view tooFew;
    std::string_view lengths;
    std::string_view align;
};

constexpr Messages kColorMessages{"A negative color index is illegal when colorPerVertex = FALSE\n",
                                  "Too few colors\n",
                                  "The coordIndex and colorIndex fields are different lengths\n",
                                  "The coordIndex and colorIndex fields do not align\n"};
constexpr Messages kNormalMessages{
    "A negative normal index is illegal when normalPerVertex = FALSE\n", "Too few normals\n",
    "The coordIndex and normalIndex fields are different lengths\n",
    "The coordIndex and normalIndex fields do not align\n"};

// Always returns false, so a caller can post the message and refuse in one statement.
bool fail(std::string_view tag, std::string_view message) {
    postBuildError(tag) << message;
    return false;
}

// The lengths may differ by one when just the longer list has its closing negative entry:
// coordinates 0 1 2 -1 match indices 0 1 2.
bool lengthsMatch(const std::vector<int>& list, const std::vector<int>& coordIndex) {
    if (list.size() == coordIndex.size())
        return true;
    if (list.size() == coordIndex.size() + 1)
        return list.back() < 0 && (coordIndex.empty() || coordIndex.back() >= 0);
    if (list.size() + 1 == coordIndex.size())
        return coordIndex.back() == -1 && !list.empty() && list.back() >= 0;
    return false;
}

} // namespace

int countFaces(const std::vector<int>& coordIndex) {
    const int ends = static_cast<int>(std::count(coordIndex.begin(), coordIndex.end(), -1));
    // An unclosed last face counts too: 0 1 2 -1 3 4 5 has one end marker and gives 2. An empty
    // list gives 0.
    return ends + (!coordIndex.empty() && coordIndex.back() != -1 ? 1 : 0);
}

bool indexedDataUsable(IndexedData data, const std::vector<int>& indices,
                       const std::vector<int>& coordIndex, int available, bool perVertex,
                       std::string_view tag) {
    const Messages& messages = data == IndexedData::Colors ? kColorMessages : kNormalMessages;
    // Having nothing to use is not an error, so no message is posted here.
    if (available <= 0 || (data == IndexedData::Normals && coordIndex.empty()))
        return false;
    if (!perVertex && !indices.empty()) {
        int largest = -1;
        // Indices count from zero, so with 3 available an index of 2 passes and 3 is refused.
        for (const int index : indices) {
            if (index < 0)
                return fail(tag, messages.negative);
            largest = std::max(largest, index);
            if (largest >= available)
                return fail(tag, messages.tooFew);
        }
        return true;
    }
    if (!perVertex) {
        const int faces = countFaces(coordIndex);
        postTrace(tag) << "numFaces = " << faces << "\n";
        return available >= faces ? true : fail(tag, messages.tooFew);
    }
    if (indices.empty()) {
        // Without an index list the coordinate indices select the values, so the largest of them
        // must be below the available count.
        const int largest =
            coordIndex.empty() ? 0 : *std::max_element(coordIndex.begin(), coordIndex.end());
        return largest < available ? true : fail(tag, messages.tooFew);
    }
    if (!lengthsMatch(indices, coordIndex))
        return fail(tag, messages.lengths);
    // A point must have an index: coordinates 0 1 2 with indices 0 -1 2 fail at position 1. Both
    // bounds are needed because the lengths may differ by one.
    for (std::size_t i = 0; i < indices.size() && i < coordIndex.size(); ++i)
        if (indices[i] < 0 && coordIndex[i] >= 0)
            return fail(tag, messages.align);
    return true;
}

} // namespace meshvert

namespace meshvert {

void gatherIndexedColors(const std::vector<float>& colors, int colorCount,
                         const std::vector<int>& colorIndex, const std::vector<int>& coordIndex,
                         int start, int n, int faceNumber, bool perVertex, const float* fallback,
                         std::vector<float>& out) {
    out.clear();
    const auto append = [&](std::size_t position, const std::vector<int>& list, int otherwise) {
        const int number = position < list.size() ? list[position] : otherwise;
        // The vector's real size is tested besides colorCount; colour 2 needs at least 9 floats.
        const bool known = number >= 0 && number < colorCount &&
                           colors.size() >= static_cast<std::size_t>(number + 1) * 3;
        const float* color = known ? colors.data() + number * 3 : fallback;
        out.insert(out.end(), color, color + 3);
    };
    const std::vector<int>& list = colorIndex.empty() ? coordIndex : colorIndex;
    if (!perVertex) {
        // Without a colour index list the face number is itself the colour number, so face 2 takes
        // colour 2. With a list, a face past its end gets -1 and so the fallback.
        append(static_cast<std::size_t>(faceNumber), colorIndex,
               colorIndex.empty() ? faceNumber : -1);
        return;
    }
    // Positions are those of the whole coordinate list: a face of three points starting at 4 reads
    // entries 4, 5 and 6.
    for (int k = 0; k < n; ++k)
        append(static_cast<std::size_t>(start + k), list, -1);
}

} // namespace meshvert
