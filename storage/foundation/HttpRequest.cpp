/*
 * Stores a request's method and its progress callback together with the opaque pointer passed back
 * to it.
 */
#include "storage/foundation/HttpRequest.h"

namespace QuendalCloud {
namespace YSS {

HttpRequest::HttpRequest(HttpMethod method) : mMethod(method) {}

void HttpRequest::setTransferProgress(const ProgressFunction& handler, void* userData)
{
    mProgressHandler = handler;
    // Passing an empty handler clears the callback.
    mProgressUserData = userData;
}

} // namespace YSS
} // namespace QuendalCloud
