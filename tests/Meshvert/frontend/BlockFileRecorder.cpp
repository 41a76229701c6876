#include "tests/Meshvert/frontend/BlockFileRecorder.h"

namespace meshvert::test {

namespace {

std::string floats(const Vec<float>& numbers) {
    std::ostringstream text;
    text << "[";
    for (std::uint32_t i = 0; i < numbers.size(); ++i)
        text << (i > 0 ? " " : "") << numbers[i];
    text << "]";
    return text.str();
}

std::string handleName(const void* handle) {
    return handle ? *static_cast<const std::string*>(handle) : "null";
}

} // namespace

std::string describe(const FieldValue& value) {
    switch (value.type) {
    case FieldType::NoType:
        return "none";
    case FieldType::TextType:
        return std::string("text:") + value.text->c_str();
    case FieldType::FloatType: {
        std::ostringstream text;
        text << "float:" << value.floatValue;
        return text.str();
    }
    case FieldType::BoolType:
        return "bool:" + std::to_string(value.boolValue);
    case FieldType::VecFType:
        return "vec:" + floats(*value.vecF);
    case FieldType::VecVecFType: {
        std::string text = "rows:[";
        for (const RVec<float>& row : *value.vecVecF)
            text += floats(row);
        return text + "]";
    }
    case FieldType::PtrType:
        return "ptr:" + handleName(value.ptr);
    case FieldType::ListType: {
        std::string text = "list:<";
        for (std::uint32_t i = 0; i < value.list->size(); ++i)
            text += (i > 0 ? "," : "") + describe(*(*value.list)[i]);
        return text + ">";
    }
    }
    return "?";
}

BlockFileRecorder::BlockFileRecorder() : file(1, 0, 0, "Test", "Maker") {
    file.registerSystemBlock("Settings");
    file.registerTextToken("Settings", "name");
    file.registerFloatToken("Settings", "size");
    file.registerBoolToken("Settings", "on");
    file.registerNoTypeToken("Settings", "bare");
    file.registerVecFToken("Settings", "vec", -1);
    file.registerVecVecFToken("Settings", "rows", -1, -1);
    file.registerListToken("Settings", "items");
    file.registerPtrToken("Settings", "sub");
    file.setCallbacks("Settings", nullptr, nullptr, onToken, this);
    file.registerSystemBlock("Sub");
    file.registerFloatToken("Sub", "a");
    file.setCallbacks("Sub", onOpen, onClose, onToken, this);
    file.registerObjectBlock("Part");
    file.registerFloatToken("Part", "w");
    file.setCallbacks("Part", onOpen, onClose, onToken, this);
}

void* BlockFileRecorder::onOpen(void* recorder, const Text* objectName) {
    auto& self = *static_cast<BlockFileRecorder*>(recorder);
    self.handles_.push_back("H" + std::to_string(self.handles_.size() + 1));
    self.log << "pre " << self.handles_.back() << "(" << objectName->c_str() << ")\n";
    return &self.handles_.back();
}

void BlockFileRecorder::onClose(void* recorder, void* handle) {
    static_cast<BlockFileRecorder*>(recorder)->log << "post " << handleName(handle) << "\n";
}

int BlockFileRecorder::onToken(void* recorder, void* handle, const Text* name, FieldValue* value) {
    static_cast<BlockFileRecorder*>(recorder)->log << handleName(handle) << "." << name->c_str()
                                                   << "=" << describe(*value) << "\n";
    return 1;
}

} // namespace meshvert::test
