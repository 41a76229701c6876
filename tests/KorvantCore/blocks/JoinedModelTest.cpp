#include "tests/KorvantCore/blocks/JoinedModelTest.h"

#include "KorvantCore/objects/NwObjFolder.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

NwArc* JoinedModelTest::join(NwObj* start, NwObj* end) {
    // The connector class that "connect" copies lives in the root folder, also once read.
    auto* connector = dynamic_cast<NwArc*>(root->findChild("Connector"));
    if (!connector) {
        connector = new NwArc(nullptr, NwObj::modeDerive);
        connector->setName("Connector", 4);
        EXPECT_TRUE(root->adopt(connector, false));
    }
    NwObjRequest request("connect");
    EXPECT_TRUE(request.object(start).object(end).call(*connector));
    EXPECT_EQ(request.error(), 0u) << request.errorText();
    return static_cast<NwArc*>(request.result().getObjectIfObject());
}

std::string JoinedModelTest::fixtureText(const char* name) {
    std::ifstream in(std::string(KORVANT_TEST_FIXTURES) + "/models/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> JoinedModelTest::fixtureLines(const char* name) {
    std::istringstream text(fixtureText(name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}
