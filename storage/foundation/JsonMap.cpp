/*
 * Converts between a flat JSON object and a string-to-string map using jsoncpp.
 */
#include "storage/foundation/JsonMap.h"

#include <json/json.h>

#include <exception>
#include <memory>

namespace QuendalCloud {
namespace YSS {

std::map<std::string, std::string> JsonStringToMap(const std::string& text)
{
    std::map<std::string, std::string> result;
    try {
        Json::CharReaderBuilder builder;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        const char* begin = text.data();
        // Text that fails to parse, or that parses to an array or scalar, gives an empty map.
        if (!reader->parse(begin, begin + text.size(), &root, &errors) || !root.isObject()) {
            return result;
        }
        for (auto it = root.begin(); it != root.end(); ++it) {
            if (it->isString()) {
                // For example, {"a":"x","b":1} gives only a→x.
                result[it.name()] = it->asString();
            }
        }
    } catch (const std::exception&) {
        // Entries read before the exception are dropped, so the caller never sees part of an
        // object.
        result.clear();
    }
    return result;
}

std::string MapToJsonString(const std::map<std::string, std::string>& map)
{
    if (map.empty()) {
        // The result is "" rather than "{}", which matches JsonStringToMap treating "" as an empty
        // map.
        return std::string();
    }
    Json::Value root(Json::objectValue);
    for (const auto& entry : map) {
        root[entry.first] = entry.second;
    }
    Json::StreamWriterBuilder builder;
    // An empty indentation string makes the writer produce a single compact line.
    builder["indentation"] = "";
    return Json::writeString(builder, root);
}

} // namespace YSS
} // namespace QuendalCloud
