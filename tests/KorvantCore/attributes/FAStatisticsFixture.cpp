/*
 * Works on the frame's attributes through the same requests a script would make, and runs a method
 * in a timed run. An attribute must exist before the other helpers name it.
 */
#include "tests/KorvantCore/attributes/FAStatisticsFixture.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

void FAStatisticsTestBase::attribute(const char* name, const char* type) {
    NwObjRequest request("createAttr");
    request.text(name).text(type);
    ASSERT_TRUE(request.call(*frame));
    ASSERT_EQ(request.error(), 0u) << name;
}

void FAStatisticsTestBase::setStatistics(const char* name, bool on) {
    NwObjRequest request(name);
    request.rest("StatisticsActive").boolean(on);
    ASSERT_TRUE(request.assign(*frame));
}

// Null while the attribute keeps no statistics; an unknown name must not be passed.
const FAStatistics* FAStatisticsTestBase::statisticsOf(const char* name) {
    return frame->findAttribute(ZYQ_TableString(name).getEntry())->statistics();
}

void FAStatisticsTestBase::runSetter(const std::string& source, double end) {
    Method* setter = add<Method>("Setter");
    setter->core().setSource(source.c_str());
    resetAll();
    controller->setEnd(end);
    controller->requestStart(false);
    bool queued = false;
    // The flag queues the method once, however often pumpAll calls back, and only after the start
    // has been requested.
    pumpAll([&] {
        if (!queued)
            Interpreter::queueCall(setter->core(), setter);
        queued = true;
    });
}
