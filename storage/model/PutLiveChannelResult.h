/*
 * Declares the result of creating a live channel. Parsing happens only inside the constructors.
 * Afterwards the object is a read-only holder of two URL strings that copies and moves like a
 * value.
 */
#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A created channel's publish and play URLs; any well-formed body counts as parsed.
class PutLiveChannelResult : public YssResult
{
public:
    // Leaves both URLs empty; the body constructors delegate here before Parse runs.
    PutLiveChannelResult();
    explicit PutLiveChannelResult(const std::string& body);
    explicit PutLiveChannelResult(const std::shared_ptr<std::iostream>& body);
    ~PutLiveChannelResult() override;

    PutLiveChannelResult(const PutLiveChannelResult&) = default;
    PutLiveChannelResult(PutLiveChannelResult&&) = default;
    PutLiveChannelResult& operator=(const PutLiveChannelResult&) = default;
    PutLiveChannelResult& operator=(PutLiveChannelResult&&) = default;

    const std::string& PublishUrl() const { return mPublishUrl; }
    const std::string& PlayUrl() const { return mPlayUrl; }
private:
    // Private, so a result is parsed only at construction and cannot be refilled later.
    void Parse(const std::string& body);

    std::string mPublishUrl;
    std::string mPlayUrl;
};

} // namespace YSS
} // namespace QuendalCloud
