#include "KorvantCore/broker/ResBroker.h"

#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"

#include <algorithm>

ResBroker::~ResBroker() {
    for (std::vector<ServiceRequestList*>* list : {&open_, &satisfied_}) {
        for (ServiceRequestList* request : *list) {
            request->importer().forgetBroker();
            delete request;
        }
        list->clear();
    }
}

void ResBroker::requestImport(EventCtl* controller, MatToken* unit, const char* setupType,
                              ResImporter& importer) {
    ServiceRequestList* request = importer.request();
    if (request)
        takeOut(*request);
    else
        request = new ServiceRequestList(importer, unit, setupType, controller);
    insertByPriority(open_, *request);
}

void ResBroker::releaseRequest(ServiceRequestList& request) {
    takeOut(request);
    delete &request;
}

void ResBroker::withdrawRequest(ResImporter& importer) {
    if (ServiceRequestList* request = importer.request())
        releaseRequest(*request);
}

void ResBroker::reorderRequest(ServiceRequestList& request) {
    const bool satisfied =
        std::find(satisfied_.begin(), satisfied_.end(), &request) != satisfied_.end();
    if (takeOut(request))
        insertByPriority(satisfied ? satisfied_ : open_, request);
}

bool ResBroker::takeOut(const ServiceRequestList& request) {
    for (std::vector<ServiceRequestList*>* list : {&open_, &satisfied_}) {
        if (auto entry = std::find(list->begin(), list->end(), &request); entry != list->end()) {
            list->erase(entry);
            return true;
        }
    }
    return false;
}

void ResBroker::insertByPriority(std::vector<ServiceRequestList*>& list,
                                 ServiceRequestList& request) {
    const std::int32_t priority = request.importer().priority();
    auto after = std::find_if(list.begin(), list.end(), [&](const ServiceRequestList* entry) {
        return entry->importer().priority() < priority;
    });
    list.insert(after, &request);
}
