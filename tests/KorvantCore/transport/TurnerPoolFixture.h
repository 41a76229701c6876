// A model with the broker "Broker" and the worker pool "Pool" that makes one "Turner" at every
// start from the worker class ".MUs.Worker"; places ask that broker for a turner to work.
#pragma once

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/ServiceAlternative.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/WorkerCreationDataEntry.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/broker/AvailabilityListener.h"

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

    NwWorker* workerClass = nullptr;
    NwWorkerPool* pool = nullptr;
};

using TurnerPoolTest = TurnerPoolTestOn<ModelTest>;
