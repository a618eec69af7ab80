#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// A signing algorithm; its identity is fixed at construction.
class Signer
{
public:
    Signer(int type, const std::string& name, const std::string& version)
        : mType(type), mName(name), mVersion(version)
    {
    }
    virtual ~Signer() = default;

    // The signature of text under secret.
    virtual std::string generate(const std::string& text, const std::string& secret) const = 0;

    int type() const { return mType; }
    const std::string& name() const { return mName; }
    const std::string& version() const { return mVersion; }

private:
    const int mType;
    const std::string mName;
    const std::string mVersion;
};

} // namespace YSS
} // namespace QuendalCloud
