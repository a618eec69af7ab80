#pragma once

#include "storage/foundation/HeaderMap.h"
#include "storage/model/ObjectMeta.h"

namespace QuendalCloud {
namespace YSS {

// The headers of a request sent to a presigned URL: the metadata's, and an
// empty "Date" unless the metadata has one, so that none is added (the
// signature covers the URL's expiry, not a date).
HeaderMap UrlRequestHeaders(const ObjectMeta& meta);

} // namespace YSS
} // namespace QuendalCloud
