// A running model of services: a source makes one transporter onto a track of 1000 m, on which
// it drives for the whole run. A machine "M1" fails at 10 s for a repair of 10 s, for which its
// failure importer asks the broker "Broker" for the fitter that the exporter node "Fitter"
// offers; a second machine "M2" imports nothing.
#pragma once

#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/ServiceAlternative.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/transport/Vehicle.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/transport/TransporterModel.h"

class RepairServiceModelTest : public TransporterModelTest {
protected:
    void SetUp() override {
        TransporterModelTest::SetUp();
        NwSource* source = transporterSource(1);
        connect(source, addTrack("T", 1000));
        broker = add<NwBroker>("Broker");
        Request("BrokerStatOn").boolean(true).assign(*broker);
        fitter = add<NwExporter>("Fitter");
        fitter->exporter()->setServices({"Repair"});
        fitter->exporter()->setBrokerPath("Broker");
        fitter->exporter()->setStatistics(true);
        machine = add<Place>("M1");
        idle = add<Place>("M2");
        Failure& failure =
            static_cast<SingleCarrier&>(*machine->getCarrier()).failures().addDefaultFailure();
        failure.start().setConstant(10);
        failure.interval().setConstant(1000);
        failure.duration().setConstant(10);
        machine->setImporterSwitch(Node::failureImporterActive, true);
        ImpDisrupt& importer = *machine->importers()->failureImporter();
        ServiceAlternative need;
        need.addService("Repair", 1);
        importer.setServiceSets({need}, true);
        importer.setBrokerPath("Broker", true);
    }
    Vehicle* vehicle() const { return static_cast<Vehicle*>(transporter->findInstance(1)); }

    NwBroker* broker = nullptr;
    NwExporter* fitter = nullptr;
    Place* machine = nullptr;
    Place* idle = nullptr;
};
