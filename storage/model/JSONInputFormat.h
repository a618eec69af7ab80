#pragma once

#include <string>

#include "storage/model/InputFormat.h"

namespace QuendalCloud {
namespace YSS {

// One JSON document, or one JSON record per line.
enum class JSONType { Document, Lines };

// An object of JSON records.
class JSONInputFormat : public InputFormat
{
public:
    // A single document; numbers read as numbers.
    JSONInputFormat();
    explicit JSONInputFormat(JSONType type);

    std::string ToXml(int purpose) const override;
    std::string Type() const override;

    JSONType JsonType() const { return mType; }
    void SetJsonType(JSONType type) { mType = type; }
    bool ParseJsonNumberAsString() const { return mNumberAsString; }
    void SetParseJsonNumberAsString(bool asString) { mNumberAsString = asString; }

private:
    JSONType mType;
    bool mNumberAsString;
};

} // namespace YSS
} // namespace QuendalCloud
