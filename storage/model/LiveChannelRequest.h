#pragma once

#include <string>

#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// A request on one live channel of a bucket; the channel name is the key.
class LiveChannelRequest : public YssRequest
{
public:
    LiveChannelRequest(const std::string& bucket, const std::string& channelName);
    ~LiveChannelRequest() override;

    const std::string& ChannelName() const { return mChannelName; }
    using YssRequest::SetBucket;
    // The key follows the channel name.
    void SetChannelName(const std::string& channelName);

    // 101001 for an invalid bucket name, else 101047 for an invalid channel name.
    int Validate() const override;

private:
    std::string mChannelName;
};

} // namespace YSS
} // namespace QuendalCloud
