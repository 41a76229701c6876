/*
 * Builds the shared transporter scenery in layers: the class goes into a folder, a source is
 * pointed at it, and the unload line chains blocks behind that source. Settings that can be
 * refused come back as error numbers, with 0 taken as success.
 */
#include "tests/KorvantCore/transport/TransporterModel.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/Vehicle.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

Vehicle* TransporterModel::addClass(NwObjFolder& folder) {
    auto* made = new Vehicle(nullptr, NwObj::modeNewClass);
    made->setName("Transporter", 11);
    folder.adopt(made, false);
    return made;
}

// The length is assigned to the element of the track's carrier, not to the node itself.
std::uint32_t TransporterModel::setLength(Node& track, double metres) {
    return Request("Length")
        .number(metres, TransientObject::kindLength)
        .assign(*MatCarrier::carrierOf(&track)->getElement())
        .getErrorNumber();
}

NW_Way* TransporterModelTest::addTrack(const char* name, double metres) {
    auto* made = add<NW_Way>(name);
    // EXPECT rather than ASSERT, since gtest's fatal checks can't be used in a function that
    // returns a value; a refused length is reported under the track's name and the track still
    // returned.
    EXPECT_EQ(TransporterModel::setLength(*made, metres), 0u) << name;
    return made;
}

NwSource* TransporterModelTest::transporterSource(int count) {
    // Replaces the fixture's `transporter`, so after a second call it points to the newer class.
    transporter = TransporterModel::addClass(*root);
    auto* source = add<NwSource>("Source");
    source->path().assignObject(transporter);
    source->setNumber(count);
    return source;
}

TransporterModelTest::UnloadLine TransporterModelTest::buildUnloadLine(int count) {
    UnloadLine line;
    line.source = transporterSource(count);
    line.track = add<NW_Way>("T");
    line.unload = add<Place>("Unload");
    line.drain = add<Drain>("Drain");
    static_cast<SingleCarrier*>(line.unload->getCarrier())->procTime().setConstant(5);
    connect(line.source, line.track);
    connect(line.track, line.unload);
    connect(line.unload, line.drain);
    EXPECT_EQ(TransporterModel::setLength(*line.track, 20), 0u);
    return line;
}
