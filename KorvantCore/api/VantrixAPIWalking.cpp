/*
 * Passes route queries about a frame to the one shared RouteNetwork, which does the work and fills
 * the caller's vectors.
 */
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/transport/RouteNetwork.h"

void VantrixAPI::getBarredAreas(NwObj* frame, std::vector<HeightAndContours>& out,
                                const std::vector<FCoordinate3DPair>*& stairs) {
    // The caller's pointer is set to the list that barredAreas returns; no copy is made here.
    stairs = &RouteNetwork::shared().barredAreas(frame, out);
}

const std::vector<FCoordinate3D>&
VantrixAPI::getWorkplaceCoordsAndBarredAreaLevels(NwObj* frame, std::vector<std::int32_t>& levels) {
    return RouteNetwork::shared().workplaceCoordinates(frame, levels);
}

void VantrixAPI::getWorkerAreaPaths(NwObj* frame, std::vector<float>& out,
                                    const std::vector<char>*) {
    RouteNetwork::shared().workerAreaPaths(frame, out);
}
