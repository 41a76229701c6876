// A render context of the toolkit's base alone, as another graphics interface would derive one:
// it records what the base asks of it.
#pragma once

#include "platform/jt/JtRenderContext.h"
#include "platform/jt/JtTopoMeshConstPrimitives.h"
#include "platform/jt/JtVertexRecordPoolConstInternals.h"

#include <vector>

// Answers the base's backend hooks without drawing: uploads, deletions, unbinds and configurations
// are noted in public fields for a test to read afterwards, while activation and buffer swaps
// simply report success. A test reaches the base's protected calls through bind, failBinding and
// recordDefaultActions, and steers the answers by setting pipe, master and configureRaises
// beforehand. Uploads also mark their block as filled in the base, so its bookkeeping moves on as
// after a real upload.
class PlainRenderContext : public JtRenderContext {
public:
    PlainRenderContext() : JtRenderContext(1, 2) {}
    // The base's destructor would reach only the base's _unbindImpl.
    ~PlainRenderContext() override { unbind(); }

    bool swapBuffers() override { return true; }
    std::uint32_t numCurrentMultisamples() const override { return 0; }
    bool activateContext() override { return true; }
    bool deactivateContext() override { return true; }
    bool isContextActive() const override { return true; }
    std::int32_t pipeID() const override { return pipe; }
    bool setPipeMaster(JtRenderContext* newMaster) override {
        master = newMaster;
        return true;
    }
    // With no master set the context counts as its own, so a fresh one answers true; naming
    // another context turns this to false.
    bool _isPipeMaster() const override { return !master || master == this; }
    JtRef<JtRenderContext> _createProtoOffscreenRC(std::uint32_t, std::uint32_t) const override {
        return nullptr;
    }

    // Buffer storage: the uploads and deletions asked for, in order.
    struct Upload {
        bool vertices;
        std::uint32_t hBlock;
        std::uint32_t hVBO;
        std::uint32_t first;
        std::uint32_t count;
    };
    void setVtxVBOData(std::uint32_t hVtxBlock, std::uint32_t hVtxVBO, std::uint32_t first,
                       const JtVertexRecordPoolConstInternals& pool) override {
        uploads.push_back({true, hVtxBlock, hVtxVBO, first, pool.nRecords});
        _markVtxVBOFilled(hVtxBlock, true);
    }
    void setIdxVBOData(std::uint32_t hIdxBlock, std::uint32_t hIdxVBO, std::uint32_t first,
                       const JtTopoMeshConstPrimitives& primitives) override {
        uploads.push_back({false, hIdxBlock, hIdxVBO, first,
                           static_cast<std::uint32_t>(primitives.indices.size())});
        // Replaced rather than appended, so these are the indices of the latest upload, while
        // uploads keeps one entry for each.
        uploadedIndices.assign(primitives.indices.begin(), primitives.indices.end());
        _markIdxVBOFilled(hIdxBlock, true);
    }
    bool deleteVtxVBO(std::uint32_t hVtxVBO) override {
        deletedVtxVBOs.push_back(hVtxVBO);
        return true;
    }
    bool deleteIdxVBO(std::uint32_t hIdxVBO) override {
        deletedIdxVBOs.push_back(hIdxVBO);
        return true;
    }
    std::vector<Upload> uploads;
    std::vector<std::uint32_t> uploadedIndices;
    std::vector<std::uint32_t> deletedVtxVBOs;
    std::vector<std::uint32_t> deletedIdxVBOs;

    void bind() { _registerGOM(true); }
    void failBinding() { _registerGOM(false); }
    void recordDefaultActions() { _recordDefaultActions(); }
    JtRef<PlainRenderContext> copy() const {
        return JtRef<PlainRenderContext>(new PlainRenderContext(*this));
    }

    std::int32_t pipe = -1;
    JtRenderContext* master = nullptr;
    int unbinds = 0;
    // Where the unbinds are counted, so that a test can count them past the context's end.
    int* unbindCount = &unbinds;
    int configures = 0;
    bool configureRaises = false;

protected:
    // Hands only the base part over. The fields here start from their initialisers, so a copy has
    // empty records and unbindCount points at its own unbinds; a memberwise copy would go on
    // counting in the source.
    PlainRenderContext(const PlainRenderContext& other) : JtRenderContext(other) {}
    void _unbindImpl() override { ++*unbindCount; }
    void _configureCtxImpl() override {
        // Raised before the count goes up, so configures holds completed configurations alone.
        if (configureRaises)
            throw std::runtime_error("no GL context");
        ++configures;
    }
};
