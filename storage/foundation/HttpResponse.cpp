/*
 * Ties a response to the request it answers.
 */
#include "storage/foundation/HttpResponse.h"

namespace QuendalCloud {
namespace YSS {

HttpResponse::HttpResponse(const std::shared_ptr<HttpRequest>& request) : mRequest(request) {}

} // namespace YSS
} // namespace QuendalCloud
