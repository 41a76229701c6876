// A tree's top object written as the root's block of a model's 3D text, and read back as a
// model load reads it: into a fresh top object, which is the model's root from then on (the
// caller puts its own root back).
#pragma once

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/ModelStorage3D.h"
#include "Korvant3D/model/ObjectStreamBlock.h"
#include "Korvant3D/model/SpecInterface.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>

inline std::string writeRootBlock(KeywordTextFile& file, const GraphObject& top) {
    return file.write([&top](ObjFileWriter& writer) {
        writer.beginBlock("Root");
        top.writeToStream(writer);
        writer.endBlock();
    });
}

inline GraphObject* readRootBlock(KeywordTextFile& file) {
    auto* fresh = GraphObject::createGraphObject(nullptr, nullptr, 4);
    currentRoot = fresh;
    ObjFileReader& reader = file.read();
    EXPECT_STREQ(reader.peekKeyword(), "Root");
    reader.consumeKeyword();
    engineMode = engineModeReading3DText;
    EXPECT_EQ(fresh->readFromStream(reader), ObjectStreamBlock::blockRead)
        << (ObjectStreamBlock::readErrors().empty() ? "" : ObjectStreamBlock::readErrors()[0]);
    ModelStorage3D::finishLoaded3DPart();
    engineMode = engineModeNormal;
    return fresh;
}
