#pragma once

#include "storage/foundation/EnumNames.h"
#include "storage/model/YssResumableBaseRequest.h"

namespace QuendalCloud {
namespace YSS {

// Settings of a resumable request carried over onto the requests sent for it;
// a setting left at its default is not carried.

template <typename Target>
void CarryRequestPayer(const YssResumableBaseRequest& from, Target& to)
{
    if (from.RequestPayer() == PayerType::Requester) {
        to.SetRequestPayer(PayerType::Requester);
    }
}

// For a transfer made in one request: the caller's hook hears it directly.
inline void CarryProgressHook(const YssResumableBaseRequest& from, ServiceRequest& to)
{
    if (from.ProgressHook().handler) {
        to.SetTransferProgress(from.ProgressHook());
    }
}

// For the requests that move the object's bytes.
template <typename Target>
void CarryPayerAndTrafficLimit(const YssResumableBaseRequest& from, Target& to)
{
    CarryRequestPayer(from, to);
    if (from.TrafficLimit() != 0) {
        to.SetTrafficLimit(from.TrafficLimit());
    }
}

// For the requests that read one version of the source.
template <typename Target>
void CarryVersionId(const YssResumableBaseRequest& from, Target& to)
{
    if (!from.VersionId().empty()) {
        to.SetVersionId(from.VersionId());
    }
}

// For the multipart-upload requests of an upload or copy (both requests offer EncodingType()).
template <typename Source, typename Target>
void CarryEncodingAndPayer(const Source& from, Target& to)
{
    if (!from.EncodingType().empty()) {
        to.SetEncodingType(from.EncodingType());
    }
    CarryRequestPayer(from, to);
}

} // namespace YSS
} // namespace QuendalCloud
