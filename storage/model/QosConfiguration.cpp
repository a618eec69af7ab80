/*
 * Maps each of the nine limits to its XML element name through one static table of member
 * pointers. Writing, reading and comparing all walk the same list in the same order. Adding a
 * limit means adding one table row and raising the array size.
 */
#include "storage/model/QosConfiguration.h"

#include "storage/model/XmlReading.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

const std::array<QosConfiguration::Limit, 9>& QosConfiguration::Limits()
{
    // Built once, on the first call. The rows give the wire order, and the array size must equal
    // the row count.
    static const std::array<Limit, 9> limits = {{
        {"TotalUploadBandwidth", &QosConfiguration::mTotalUploadBandwidth},
        {"IntranetUploadBandwidth", &QosConfiguration::mIntranetUploadBandwidth},
        {"ExtranetUploadBandwidth", &QosConfiguration::mExtranetUploadBandwidth},
        {"TotalDownloadBandwidth", &QosConfiguration::mTotalDownloadBandwidth},
        {"IntranetDownloadBandwidth", &QosConfiguration::mIntranetDownloadBandwidth},
        {"ExtranetDownloadBandwidth", &QosConfiguration::mExtranetDownloadBandwidth},
        {"TotalQps", &QosConfiguration::mTotalQps},
        {"IntranetQps", &QosConfiguration::mIntranetQps},
        {"ExtranetQps", &QosConfiguration::mExtranetQps},
    }};
    return limits;
}

std::string QosConfiguration::ComposeLimits() const
{
    std::string lines;
    for (const Limit& limit : Limits()) {
        // this->*limit.field reads the member that the row points to. The int64 value, -1
        // included, is handed to XmlElementLine.
        lines += XmlElementLine(2, limit.name, this->*limit.field);
    }
    return lines;
}

void QosConfiguration::ReadLimits(const tinyxml2::XMLElement& root)
{
    for (const Limit& limit : Limits()) {
        // Each element is read into its member in place, so a limit absent from the XML keeps its
        // earlier value, which is -1 on a fresh object.
        ReadChildInt64(root, limit.name, this->*limit.field);
    }
}

bool QosConfiguration::operator==(const QosConfiguration& other) const
{
    for (const Limit& limit : Limits()) {
        // Only the nine table members are compared, so equality means exactly that all limits are
        // equal.
        if (this->*limit.field != other.*limit.field) {
            return false;
        }
    }
    return true;
}

} // namespace YSS
} // namespace QuendalCloud
