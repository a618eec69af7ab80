/*
 * Implements the helpers the dispatcher and actions share: parameter lookup over the ordered query
 * list, splitting a request target into region and parameters, building error answers, and writing
 * compact JSON text.
 */
#include "tools/openapi-emulator/ApiCall.h"

#include <json/writer.h>

#include "tools/emulator/RequestTarget.h"

namespace VodOpenApiEmulator {

bool ApiCall::Has(const std::string &name) const { return Count(name) > 0; }

// Counts repeats, so a parameter sent twice, as in "?A=1&A=2", gives 2.
int ApiCall::Count(const std::string &name) const
{
    int count = 0;
    for (const auto &param : params) count += param.first == name;
    return count;
}

std::string ApiCall::Param(const std::string &name) const
{
    for (const auto &param : params) {
        if (param.first == name) return param.second;
    }
    return std::string();
}

bool ParseApiTarget(const std::string &target, ApiCall &call)
{
    YssEmulator::RequestTarget url;
    if (!YssEmulator::ParseRequestTarget(target, url)) return false;
    size_t slash = url.path.find('/', 1);
    // Keeps the text between the leading slash and the next one: "/r1/x" and "/r1" both give "r1",
    // and "/" gives an empty region.
    call.region = url.path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    call.params = std::move(url.items);
    return true;
}

ApiAnswer ApiAnswer::Error(int status, const std::string &code, const std::string &message)
{
    ApiAnswer answer;
    answer.status = status;
    answer.errorCode = code;
    answer.document["Code"] = code;
    answer.document["Message"] = message;
    return answer;
}

std::string WriteJson(const Json::Value &value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

}  // namespace VodOpenApiEmulator
