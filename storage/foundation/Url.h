#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// scheme://user:password@host:port/path?query#fragment, parsed and printed
// without encoding or decoding. Scheme and host are kept in lower case.
// A text with a scheme that is not a word, or a port that is not 1 to 65535,
// parses as the empty Url; a valid Url prints as a text that parses back to it.
class Url
{
public:
    Url() = default;
    explicit Url(const std::string& text);

    void fromString(const std::string& text);

    const std::string& scheme() const { return mScheme; }
    const std::string& userName() const { return mUserName; }
    const std::string& password() const { return mPassword; }
    const std::string& host() const { return mHost; }
    int port() const { return mPort; }
    const std::string& path() const { return mPath; }
    const std::string& query() const { return mQuery; }
    const std::string& fragment() const { return mFragment; }
    bool hasQuery() const { return !mQuery.empty(); }
    bool hasFragment() const { return !mFragment.empty(); }

    void setScheme(const std::string& scheme);
    void setUserName(const std::string& userName) { mUserName = userName; }
    void setPassword(const std::string& password) { mPassword = password; }
    void setHost(const std::string& host);
    // -1 means no port.
    void setPort(int port) { mPort = port; }
    void setPath(const std::string& path) { mPath = path; }
    void setQuery(const std::string& query) { mQuery = query; }
    void setFragment(const std::string& fragment) { mFragment = fragment; }
    // A port that is not 1 to 65535 leaves no user info, host or port.
    void setAuthority(const std::string& authority);
    void setUserInfo(const std::string& userInfo);

    // These three print only a valid Url; otherwise they give "".
    std::string authority() const;
    std::string userInfo() const;
    std::string toString() const;

    void clear();
    bool isEmpty() const;
    // Not empty, has a host, no password without a user name, and every part
    // prints as a text that parses back to it.
    bool isValid() const;

    bool operator==(const Url& other) const;
    bool operator!=(const Url& other) const { return !(*this == other); }

private:
    bool parse(const std::string& text);
    bool readAuthority(const std::string& authority);
    bool printsAsParsed() const;

    std::string mScheme;
    std::string mUserName;
    std::string mPassword;
    std::string mHost;
    std::string mPath;
    int mPort = -1;
    std::string mQuery;
    std::string mFragment;
};

} // namespace YSS
} // namespace QuendalCloud
