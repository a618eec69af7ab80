#pragma once

#include <string>

namespace YssEmulator {

class IncomingRequest;

// The bucket-side operations selected by a sub-resource: "" when the method and
// sub-resource name none of them.
std::string BucketSubresourceOperation(const IncomingRequest &request, const std::string &subresource);
// Operations on the service itself that a sub-resource selects ("" for none).
std::string ServiceSubresourceOperation(const std::string &method, const std::string &subresource);

}  // namespace YssEmulator
