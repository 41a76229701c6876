// A model with the broker "Broker" and the worker pool "Pool" that makes one "Turner" at every
// start from the worker class ".MUs.Worker"; places ask that broker for a turner to work.
#pragma once

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/ServiceAlternative.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/WorkerCreationDataEntry.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/broker/AvailabilityListener.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

// On any model fixture: the fluid models have one of their own.
template <class Base> class TurnerPoolTestOn : public Base {
protected:
    // The speed is the worker's own unless given.
    void addBrokerAndTurnerPool(double speed = WorkerCreationDataEntry::unset) {
        this->template add<NwBroker>("Broker");
        ASSERT_NO_FATAL_FAILURE(addWorkerClass());
        pool = this->template add<NwWorkerPool>("Pool");
        PathVar broker;
        broker.assignText("Broker");
        ASSERT_EQ(pool->setBrokerPath(broker), 0u);
        WorkerCreationDataEntry turner;
        turner.templateWorker.assignText(".MUs.Worker");
        turner.addService("Turner");
        turner.speed = speed;
        pool->setCreationTable({turner});
    }
    // The worker class ".MUs.Worker"; the pool makes its turners from it.
    void addWorkerClass() {
        workerClass = new NwWorker(nullptr, NwObj::modeDerive);
        workerClass->setName("Worker", 4);
        ASSERT_TRUE(this->folder(this->root, "MUs")->adopt(workerClass, false));
    }
    // The station's processing importer asks the broker for one turner.
    static void askForTurner(Node& station) {
        station.toggleImporterSwitch(Node::importerActive);
        ServiceAlternative need;
        need.addService("Turner", 1);
        ImpPlace& importer = *station.importers()->processingImporter();
        importer.setServiceSets({need}, true);
        importer.setBrokerPath("Broker", true);
    }

    // The station asks the broker for one turner to carry each of its parts to the target.
    static void askForCarrier(Node& station, Node& target) {
        ASSERT_EQ(Request("ExitStrategy").text("requestWorker").assign(station).getErrorNumber(),
                  0u);
        ASSERT_EQ(Request("MUTarget").object(&target).assign(station).getErrorNumber(), 0u);
        ImpTransport* transport = station.importers()->transportImporter();
        ASSERT_NE(transport, nullptr);
        ServiceAlternative need;
        need.addService("Turner", 1);
        ASSERT_EQ(transport->setServiceSets({need}, true), 0u);
        transport->setBrokerPath("Broker", true);
    }
    // A method sends the worker to the target, reserving it or not.
    static void sendTo(NwWorker& worker, NwObj& target, bool reserved) {
        ASSERT_TRUE(Request("goTo").object(&target).boolean(reserved).call(worker).getBoolean());
    }

    NwWorker* workerClass = nullptr;
    NwWorkerPool* pool = nullptr;
};

using TurnerPoolTest = TurnerPoolTestOn<ModelTest>;
