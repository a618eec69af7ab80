#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// How the object that a select reads is serialised; the caller owns it, a
// request only points to it.
class InputFormat
{
public:
    // What the fragment is for: a select query or a select meta request,
    // which takes only the settings that shape the rows.
    static constexpr int ForSelect = 1;
    static constexpr int ForMeta = 2;

    InputFormat();
    virtual ~InputFormat();

    // 0 when valid; every setting is.
    virtual int Validate() const;
    // The "InputSerialization" element, without a final line feed.
    virtual std::string ToXml(int purpose) const = 0;
    // "csv" or "json"; must equal the output format's.
    virtual std::string Type() const = 0;
};

} // namespace YSS
} // namespace QuendalCloud
