/*
 * Gives every request its defaults: no flags, the path "/", and a response stream creator that
 * makes a new in-memory stringstream for each response.
 */
#include "storage/model/ServiceRequest.h"

#include <sstream>

namespace QuendalCloud {
namespace YSS {

namespace {

std::shared_ptr<std::iostream> NewMemoryStream()
{
    return std::make_shared<std::stringstream>();
}

} // namespace

ServiceRequest::ServiceRequest() : mFlags(0), mPath("/"), mResponseStreamCreator(NewMemoryStream)
{
}

ServiceRequest::~ServiceRequest() = default;

} // namespace YSS
} // namespace QuendalCloud
