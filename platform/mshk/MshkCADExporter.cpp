/*
 * Names the output file after the root node and hands the root's object to JtFileWriter with the
 * collected options. Each export first clears the last error and path, and a failure goes through
 * fail, which stores the reason, posts it and returns 0.
 */
#include "platform/mshk/MshkCADExporter.h"

#include "platform/jt/JtFileWriter.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkInfo.h"

#include <ostream>

int MshkCADExporter::setOption(int code) {
    options_.push_back(code);
    return 1;
}

int MshkCADExporter::setOutputDirectory(const MshkString& directory) {
    if (directory.isEmpty())
        return 0;
    directory_ = directory;
    return 1;
}

int MshkCADExporter::fail(std::string error) {
    error_ = std::move(error);
    MshkInfo::post(MshkInfo::ERROR_STREAM) << "[MshkCADExporter] -- " << error_ << '\n';
    return 0;
}

int MshkCADExporter::exportRoot(MshkHierarchy* root) {
    error_.clear();
    path_.clear();
    if (!root)
        return fail("no root to export");
    std::u16string name = root->getName().jtString().text();
    if (name.empty())
        return fail("the root has no name to name the file after");
    const std::u16string cleanse = MshkEntityFactory::cleanseCharacters();
    // Path separators are replaced whatever the set says: the file stays in its directory.
    for (char16_t& unit : name)
        if (unit == u'/' || unit == u'\\' || unit == u'\0' ||
            cleanse.find(unit) != std::u16string::npos)
            unit = u'_';
    std::string directory = directory_.toUtf8();
    // back() needs a non-empty text, which holds as the directory starts as "." and
    // setOutputDirectory refuses an empty one.
    if (directory.back() != '/')
        directory += '/';
    // Set before writing, so lastPath names the target even when the write fails. A root "pump/v2"
    // in "." gives "./pump_v2.jt".
    path_ = directory + JtString(name).toUtf8() + ".jt";
    std::string error;
    if (!JtFileWriter::writeFile(static_cast<const JtNode&>(root->object()), options_, path_,
                                 error))
        return fail(error);
    return 1;
}
