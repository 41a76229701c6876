// One pipe of a view parameter tree: its name, its user-defined identifier (also the pipe
// identifier of the on-screen contexts made for it) and its render-context descriptions.
#pragma once

#include "Fenstrel/viewparams/JtWinParamList.h"
#include "Fenstrel/viewparams/JtWinRCParam.h"
#include "platform/jt/JtBase.h"
#include "platform/jt/JtString.h"

#include <cstdint>

class JtWinPipeParam : public JtBase {
    JT_DECLARE_TYPE

public:
    JtWinPipeParam();
    JtWinPipeParam(const JtWinPipeParam& other);
    JtWinPipeParam& operator=(const JtWinPipeParam&) = delete;

    JtRef<JtBase> _virtualClone() const override;

    // The unsigned setter reports a key outside its table; the text setter and the getters
    // answer false without a report.
    bool setPipeParam(std::uint32_t key, std::uint32_t value);
    bool setPipeParam(std::uint32_t key, const JtString& value);
    bool getPipeParam(std::uint32_t key, std::uint32_t& value) const;
    bool getPipeParam(std::uint32_t key, JtString& value) const;

    // Null beyond the descriptions.
    JtWinRCParam* rcParam(std::uint32_t index) const { return rcParams_.at(index); }
    std::uint32_t numRCParams() const { return rcParams_.count(); }
    std::uint32_t numChannels() const;

    bool hasUserDefinedId() const { return _nPipeUserDefineID != -1; }
    std::uint32_t userDefinedId() const { return static_cast<std::uint32_t>(_nPipeUserDefineID); }
    // Adds copies of the other's descriptions whose identifiers this pipe lacks and merges the
    // paired ones.
    bool merge(const JtWinPipeParam& other);
    // Synchronises the paired descriptions, then takes the other's name.
    bool sync(const JtWinPipeParam& other);

    // Its position in the view, written when the view is configured.
    std::uint32_t pipeIndex() const { return pipeIndex_; }
    void setPipeIndex(std::uint32_t index) { pipeIndex_ = index; }

    // Creating render contexts.
    // The missing contexts of the descriptions in order; the first that cannot be made stops
    // the pipe with false, and those made before keep their contexts.
    bool createRenderContexts();

protected:
    ~JtWinPipeParam() override;

private:
    JtWinParamList<JtWinRCParam> rcParams_;
    JtString name_{u"Pipe"};
    std::uint32_t pipeIndex_ = 0;
    std::int32_t _nPipeUserDefineID = -1;
};
