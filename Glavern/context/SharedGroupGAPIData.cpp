/*
 * Hashes the shader names that identify a linked program and finds the shader record of a toolkit
 * handle, for readers and writers.
 */
#include "Glavern/context/SharedGroupGAPIData.h"

#include <functional>

std::size_t
DaRIRRenderContext::SharedGroupGAPIData::ProgramKeyHash::operator()(const ProgramKey& key) const {
    std::size_t hash = 0;
    for (std::uint32_t name : key)
        hash = hash * 31 + std::hash<std::uint32_t>{}(name);
    return hash;
}

const DaRIRRenderContext::LQZProgramRec&
DaRIRRenderContext::SharedGroupGAPIData::queryShaderRec(std::uint32_t handle) const {
    static const LQZProgramRec empty;
    return handle < _vShaderRec.size() ? _vShaderRec[handle] : empty;
}

DaRIRRenderContext::LQZProgramRec&
DaRIRRenderContext::SharedGroupGAPIData::queryShaderRec(std::uint32_t handle) {
    // Handle 5 on a table of three grows it to six. Growth may move the records, so references
    // obtained earlier become invalid.
    if (handle >= _vShaderRec.size())
        _vShaderRec.resize(std::size_t{handle} + 1);
    return _vShaderRec[handle];
}
