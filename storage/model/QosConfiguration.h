#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace QuendalCloud {
namespace YSS {

// The nine bandwidth and request-rate limits of a bucket or user; -1 means
// unlimited or not reported.
class QosConfiguration
{
public:
    QosConfiguration() = default;

    std::int64_t TotalUploadBandwidth() const { return mTotalUploadBandwidth; }
    std::int64_t IntranetUploadBandwidth() const { return mIntranetUploadBandwidth; }
    std::int64_t ExtranetUploadBandwidth() const { return mExtranetUploadBandwidth; }
    std::int64_t TotalDownloadBandwidth() const { return mTotalDownloadBandwidth; }
    std::int64_t IntranetDownloadBandwidth() const { return mIntranetDownloadBandwidth; }
    std::int64_t ExtranetDownloadBandwidth() const { return mExtranetDownloadBandwidth; }
    std::int64_t TotalQps() const { return mTotalQps; }
    std::int64_t IntranetQps() const { return mIntranetQps; }
    std::int64_t ExtranetQps() const { return mExtranetQps; }

    void SetTotalUploadBandwidth(std::int64_t value) { mTotalUploadBandwidth = value; }
    void SetIntranetUploadBandwidth(std::int64_t value) { mIntranetUploadBandwidth = value; }
    void SetExtranetUploadBandwidth(std::int64_t value) { mExtranetUploadBandwidth = value; }
    void SetTotalDownloadBandwidth(std::int64_t value) { mTotalDownloadBandwidth = value; }
    void SetIntranetDownloadBandwidth(std::int64_t value) { mIntranetDownloadBandwidth = value; }
    void SetExtranetDownloadBandwidth(std::int64_t value) { mExtranetDownloadBandwidth = value; }
    void SetTotalQps(std::int64_t value) { mTotalQps = value; }
    void SetIntranetQps(std::int64_t value) { mIntranetQps = value; }
    void SetExtranetQps(std::int64_t value) { mExtranetQps = value; }

    // The nine elements, in their order, at two blanks of indent.
    std::string ComposeLimits() const;
    // Reads each of the nine elements present with text; the others keep their value.
    void ReadLimits(const tinyxml2::XMLElement& root);

    bool operator==(const QosConfiguration& other) const;

private:
    struct Limit
    {
        const char* name;
        std::int64_t QosConfiguration::*field;
    };
    // The limits in their wire order.
    static const std::array<Limit, 9>& Limits();

    std::int64_t mTotalUploadBandwidth = -1;
    std::int64_t mIntranetUploadBandwidth = -1;
    std::int64_t mExtranetUploadBandwidth = -1;
    std::int64_t mTotalDownloadBandwidth = -1;
    std::int64_t mIntranetDownloadBandwidth = -1;
    std::int64_t mExtranetDownloadBandwidth = -1;
    std::int64_t mTotalQps = -1;
    std::int64_t mIntranetQps = -1;
    std::int64_t mExtranetQps = -1;
};

} // namespace YSS
} // namespace QuendalCloud
