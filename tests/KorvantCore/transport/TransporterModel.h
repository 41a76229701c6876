// The transporter models the tests build: the transporter class "Transporter" in a folder,
// tracks of a length, and the line a source makes transporters onto.
#pragma once

#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <cstdint>

class Drain;
class NW_Way;
class Node;
class NwObjFolder;
class NwSource;
class Place;
class Vehicle;

namespace TransporterModel {
// A new transporter class named "Transporter" in the folder.
Vehicle* addClass(NwObjFolder& folder);
// Gives the track its length in metres as a method gives it (a two-lane track's to its first
// lane); the error number.
std::uint32_t setLength(Node& track, double metres);
} // namespace TransporterModel

class TransporterModelTest : public ModelTest {
protected:
    // The blocks the source's transporters drive through.
    struct UnloadLine {
        NwSource* source = nullptr;
        NW_Way* track = nullptr;
        Place* unload = nullptr;
        Drain* drain = nullptr;
    };

    // A track of the length placed in the frame.
    NW_Way* addTrack(const char* name, double metres);
    // The transporter class and a source "Source" that makes `count` of it.
    NwSource* transporterSource(int count);
    // Source -> track "T" (20 m) -> place "Unload" (5 s) -> drain "Drain"; the source makes
    // `count` transporters.
    UnloadLine buildUnloadLine(int count);

    Vehicle* transporter = nullptr;
};
