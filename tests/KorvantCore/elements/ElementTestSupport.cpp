#include "tests/KorvantCore/elements/ElementTestSupport.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/startup/SavedObjectTable.h"

#include <cstring>

void StationTest::SetUp() {
    UnitTest::SetUp();
    controller = new EventCtl(0);
    root->adopt(controller, false);
    controller->setEnd(100000);
    part = pieceClass("Part");
    clock = new TestNode("Clock");
    models->adopt(clock, false);
}

TestNode* StationTest::station(const char* name, std::int32_t capacity) {
    auto* node = new TestNode(name);
    models->adopt(node, false);
    auto carrier = std::make_unique<SingleCarrier>(*node, nullptr, NwObj::modeNewClass);
    carrier->setElement(std::make_unique<PE_Point>(carrier.get()));
    std::uint32_t error = 0;
    carrier->changeCapacity(capacity, true, error);
    node->setCarrier(std::move(carrier));
    return node;
}

SingleCarrier& StationTest::carrierOf(TestNode* node) {
    return static_cast<SingleCarrier&>(*node->getCarrier());
}

PE_Point& StationTest::placeOf(TestNode* node) {
    return static_cast<PE_Point&>(*carrierOf(node).getElement());
}

Piece* StationTest::unitAt(TestNode* node) {
    Piece* unit = unitOf(part);
    EXPECT_TRUE(carrierOf(node).takeUnitIn(*unit, nullptr, -1, MatToken::transferByInsert));
    return unit;
}

Piece* StationTest::moveInAt(TestNode* node, double time) {
    if (time > controller->now()) {
        tickAt(time);
        EXPECT_TRUE(runUntil(time));
    }
    Piece* unit = unitAt(station("Before", -1));
    EXPECT_TRUE(
        unit->transferTo(controller, node, nullptr, nullptr, -1, false, MatToken::transferByMove));
    return unit;
}

std::pair<std::int32_t, double> StationTest::pendingEvent(const MatToken* unit) {
    const EventRecord* next = unit->pendingEvent();
    return next ? std::pair{next->type, next->time} : std::pair{0, -1.0};
}

bool StationTest::runUntil(double time, int limit) {
    while (EventRecord* next = controller->eventList().firstEvent()) {
        if (next->time > time)
            break;
        if (limit-- == 0)
            return false;
        controller->step();
    }
    return true;
}

void StationTest::tickAt(double time) {
    // The controller takes the record's time as a delay from now.
    auto* record = (new EventRecord)->init(time - controller->now(), 99, *clock, nullptr);
    ASSERT_NE(controller->insertEvent(record), nullptr);
}

std::vector<const OLObject*> StationTest::pendingReceivers() const {
    std::vector<const OLObject*> receivers;
    controller->eventList().forEachEvent([&](const EventRecord& record) {
        if (!record.isDead())
            receivers.push_back(record.receiver->getOLObject());
    });
    return receivers;
}

int StationTest::pendingEventsOf(const OLObject* receiver) const {
    int count = 0;
    for (const OLObject* pending : pendingReceivers())
        count += pending == receiver;
    return count;
}

void RecordingObserver::NotifyObserver(std::uint64_t token, SubjectMessage,
                                       const ZYQ_TableString*) {
    told.push_back(names.at(token));
}

TolvaneObject* RecordingObserver::watch(TolvaneObject& subject, const char* member) {
    ZYQ_TableString name(member);
    std::uint64_t entry = 0;
    TolvaneObject* taken = subject.addObserver(entry, this, name.getEntry());
    if (taken)
        names[entry] = member;
    return taken;
}

std::string StationTest::write(TestNode* node, int& classNumber) {
    return file.write([&](ObjFileWriter& writer) {
        EXPECT_TRUE(carrierOf(node).writeTo(writer));
        classNumber = writer.objectNumber(part);
    });
}

std::string StationTest::writeReplacing(TestNode* node, int& classNumber, const char* from,
                                        const char* to) {
    std::string text = write(node, classNumber);
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        return {};
    return text.replace(at, std::strlen(from), to);
}

TestNode* StationTest::read(const std::string& text, int classNumber) {
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
    ObjFileReader::savedObjects().release();
    ObjFileReader::registerSavedObject(part, classNumber);
    auto* node = new TestNode("Copy");
    models->adopt(node, false);
    TolvaneObject* carrier = ReaderRegistries::readCarrier(file.read(), node);
    EXPECT_NE(carrier, nullptr);
    if (!carrier)
        return node;
    node->setCarrier(std::unique_ptr<TolvaneObject>(carrier));
    carrierOf(node).relocateCarrier();
    carrierOf(node).afterLoadCarrier(0);
    carrierOf(node).afterLoadCarrier(1);
    return node;
}
