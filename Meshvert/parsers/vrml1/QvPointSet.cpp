/*
 * Builds a point set that starts at index 0 with -1 points, and so takes all coordinates.
 */
#include "Meshvert/parsers/vrml1/QvPointSet.h"

namespace meshvert {

QvFieldTable QvPointSet::classFields_;

QvPointSet::QvPointSet() : QvNode(QvNodeType::PointSet, true) {
    setUpFields(classFields_, {{"startIndex", startIndex}, {"numPoints", numPoints}});
    startIndex.values = {0};
    numPoints.values = {-1};
}

} // namespace meshvert
