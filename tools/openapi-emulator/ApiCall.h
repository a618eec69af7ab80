#pragma once

#include <json/value.h>

#include <string>

#include "tools/openapi-emulator/OpenApiTypes.h"

namespace VodOpenApiEmulator {

// One request as the checks and the actions see it: the region from the first
// path segment and the decoded query parameters in the order sent.
struct ApiCall {
    std::string region;
    ParamList params;
    std::string requestId;
    std::string accessKeyId;  // set once the signature is verified

    bool Has(const std::string &name) const;
    int Count(const std::string &name) const;
    std::string Param(const std::string &name) const;  // first match, or ""
};

// False for a target that is not origin-form or holds a broken percent escape.
bool ParseApiTarget(const std::string &target, ApiCall &call);

// An answer before "RequestId" (and, for an error, "Recommend") is added.
struct ApiAnswer {
    int status = 200;
    Json::Value document = Json::Value(Json::objectValue);
    std::string errorCode;

    static ApiAnswer Error(int status, const std::string &code, const std::string &message);
    bool IsError() const { return !errorCode.empty(); }
};

// Compact JSON text, UTF-8 kept as it is.
std::string WriteJson(const Json::Value &value);

}  // namespace VodOpenApiEmulator
