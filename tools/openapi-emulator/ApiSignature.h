#pragma once

#include <string>

#include "tools/openapi-emulator/OpenApiTypes.h"

// The service's request signature, computed from the decoded parameters: each name
// and value percent-encoded (letters, digits and "-_.~" kept, every other byte %XX),
// "name=value" entries sorted byte-wise and joined with "&", then HMAC-SHA1 under
// secret + "&" over "GET&%2F&" + the encoded canonical query, in Base64.
namespace VodOpenApiEmulator {

// Every parameter except "Signature"; pairs with an empty name or value are not signed.
std::string CanonicalQuery(const ParamList &params);
std::string StringToSign(const std::string &method, const std::string &canonicalQuery);
std::string ComputeSignature(const std::string &accessKeySecret, const std::string &stringToSign);

}  // namespace VodOpenApiEmulator
