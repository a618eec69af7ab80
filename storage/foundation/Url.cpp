#include "storage/foundation/Url.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "storage/foundation/StringUtils.h"

namespace QuendalCloud {
namespace YSS {

namespace {

std::string AsciiLowerCopy(const std::string& text)
{
    std::string lowered(text);
    for (char& c : lowered) {
        c = ToAsciiLower(c);
    }
    return lowered;
}

// Reads a port like atoi (leading digits count, anything else gives 0), but
// an out-of-range number gives 0 instead of undefined behaviour.
int ParsePort(const std::string& text)
{
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return 0;
    }
    return static_cast<int>(value);
}

} // namespace

Url::Url(const std::string& text)
{
    if (!text.empty()) {
        fromString(text);
    }
}

void Url::fromString(const std::string& text)
{
    clear();
    if (text.empty()) {
        return;
    }
    std::string rest(text);
    std::string scheme;
    std::string path("/");
    std::string query;
    std::string fragment;

    auto pos = rest.find("://");
    if (pos != std::string::npos) {
        scheme = rest.substr(0, pos);
        rest.erase(0, pos + 3);
    }
    // The fragment goes first, so a "?" after the "#" stays in the fragment.
    pos = rest.find('#');
    if (pos != std::string::npos) {
        fragment = rest.substr(pos + 1);
        rest.resize(pos);
    }
    pos = rest.find('?');
    if (pos != std::string::npos) {
        query = rest.substr(pos + 1);
        rest.resize(pos);
    }
    pos = rest.find('/');
    if (pos != std::string::npos) {
        path = rest.substr(pos);
        rest.resize(pos);
    }

    setScheme(scheme);
    setAuthority(rest);
    setPath(path);
    setQuery(query);
    setFragment(fragment);
}

void Url::setScheme(const std::string& scheme)
{
    mScheme = AsciiLowerCopy(scheme);
}

void Url::setHost(const std::string& host)
{
    mHost = AsciiLowerCopy(host);
}

void Url::setAuthority(const std::string& authority)
{
    if (authority.empty()) {
        setUserInfo(std::string());
        setHost(std::string());
        mPort = -1;
        return;
    }
    std::string userInfo;
    std::size_t hostStart = 0;
    const auto at = authority.find('@');
    if (at != std::string::npos) {
        userInfo = authority.substr(0, at);
        hostStart = at + 1;
    }
    std::string host;
    std::string port;
    const auto colon = authority.find(':', hostStart);
    if (colon != std::string::npos) {
        host = authority.substr(hostStart, colon - hostStart);
        port = authority.substr(colon + 1);
    } else {
        host = authority.substr(hostStart);
    }
    setUserInfo(userInfo);
    setHost(host);
    mPort = port.empty() ? -1 : ParsePort(port);
}

void Url::setUserInfo(const std::string& userInfo)
{
    if (userInfo.empty()) {
        mUserName.clear();
        mPassword.clear();
        return;
    }
    const auto colon = userInfo.find(':');
    if (colon == std::string::npos) {
        mUserName = userInfo;
        return;
    }
    mUserName = userInfo.substr(0, colon);
    mPassword = userInfo.substr(colon + 1);
}

std::string Url::userInfo() const
{
    if (!isValid()) {
        return std::string();
    }
    std::string text(mUserName);
    if (!mPassword.empty()) {
        text += ':';
        text += mPassword;
    }
    return text;
}

std::string Url::authority() const
{
    if (!isValid()) {
        return std::string();
    }
    std::string text = userInfo();
    if (!text.empty()) {
        text += '@';
    }
    text += mHost;
    if (mPort != -1) {
        text += ':';
        text += std::to_string(mPort);
    }
    return text;
}

std::string Url::toString() const
{
    if (!isValid()) {
        return std::string();
    }
    std::string text;
    if (!mScheme.empty()) {
        text += mScheme;
        text += "://";
    }
    text += authority();
    text += mPath.empty() ? std::string("/") : mPath;
    if (!mQuery.empty()) {
        text += '?';
        text += mQuery;
    }
    if (!mFragment.empty()) {
        text += '#';
        text += mFragment;
    }
    return text;
}

void Url::clear()
{
    mScheme.clear();
    mUserName.clear();
    mPassword.clear();
    mHost.clear();
    mPath.clear();
    mPort = -1;
    mQuery.clear();
    mFragment.clear();
}

bool Url::isEmpty() const
{
    return mScheme.empty() && mUserName.empty() && mPassword.empty() && mHost.empty() &&
           mPath.empty() && mPort == -1 && mQuery.empty() && mFragment.empty();
}

bool Url::isValid() const
{
    return !isEmpty() && !mHost.empty() && (!mUserName.empty() || mPassword.empty());
}

bool Url::operator==(const Url& other) const
{
    return mScheme == other.mScheme && mUserName == other.mUserName &&
           mPassword == other.mPassword && mHost == other.mHost && mPath == other.mPath &&
           mPort == other.mPort && mQuery == other.mQuery && mFragment == other.mFragment;
}

} // namespace YSS
} // namespace QuendalCloud
