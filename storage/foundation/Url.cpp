#include "storage/foundation/Url.h"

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

bool HasAnyOf(const std::string& text, const char* characters)
{
    return text.find_first_of(characters) != std::string::npos;
}

// A letter, then letters, digits, "+", "-" or ".".
bool IsSchemeWord(const std::string& text)
{
    if (text.empty() || !IsAsciiAlpha(text[0])) {
        return false;
    }
    for (char c : text) {
        if (!IsAsciiAlnum(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

bool IsPortNumber(int port)
{
    return port >= 1 && port <= 65535;
}

// Digits only, 1 to 65535; an empty text is no port (-1). Anything else is
// refused, so that "80abc" or "-5" never reach a port of their own choosing.
bool ReadPort(const std::string& text, int& port)
{
    if (text.empty()) {
        port = -1;
        return true;
    }
    long value = 0;
    for (char c : text) {
        if (!IsAsciiDigit(c)) {
            return false;
        }
        value = value * 10 + (c - '0');
        if (value > 65535) {
            return false;
        }
    }
    if (!IsPortNumber(static_cast<int>(value))) {
        return false;
    }
    port = static_cast<int>(value);
    return true;
}

// Where the scheme's "://" stands, or npos: it counts only before any "/",
// "?" or "#", so that a URL inside the query is never taken for the scheme.
std::size_t SchemeSeparator(const std::string& text)
{
    const auto separator = text.find("://");
    return separator <= text.find_first_of("/?#") ? separator : std::string::npos;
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
    if (!text.empty() && !parse(text)) {
        clear();
    }
}

bool Url::parse(const std::string& text)
{
    std::string rest(text);
    std::string scheme;
    std::string path("/");
    std::string query;
    std::string fragment;

    auto pos = SchemeSeparator(rest);
    if (pos != std::string::npos) {
        scheme = rest.substr(0, pos);
        if (!IsSchemeWord(scheme)) {
            return false;
        }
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
    if (!readAuthority(rest)) {
        return false;
    }
    setPath(path);
    setQuery(query);
    setFragment(fragment);
    return true;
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
    if (!readAuthority(authority)) {
        setUserInfo(std::string());
        setHost(std::string());
        mPort = -1;
    }
}

bool Url::readAuthority(const std::string& authority)
{
    // The host follows the last "@": user info may hold one, a host never does.
    const auto at = authority.rfind('@');
    const std::size_t hostStart = at == std::string::npos ? 0 : at + 1;
    const auto colon = authority.find(':', hostStart);
    const std::size_t hostEnd = colon == std::string::npos ? authority.size() : colon;
    int port = -1;
    if (colon != std::string::npos && !ReadPort(authority.substr(colon + 1), port)) {
        return false;
    }
    setUserInfo(at == std::string::npos ? std::string() : authority.substr(0, at));
    setHost(authority.substr(hostStart, hostEnd - hostStart));
    mPort = port;
    return true;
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
    if (isEmpty() || mHost.empty() || (mUserName.empty() && !mPassword.empty())) {
        return false;
    }
    return printsAsParsed();
}

bool Url::printsAsParsed() const
{
    // Each part is free of the characters that would end it early when the
    // printed text is parsed again: a host that took them in could move the
    // request to another host.
    return (mScheme.empty() || IsSchemeWord(mScheme)) && !HasAnyOf(mUserName, ":/?#") &&
           !HasAnyOf(mPassword, "/?#") && !HasAnyOf(mHost, "@:/?#") &&
           (mPort == -1 || IsPortNumber(mPort)) && (mPath.empty() || mPath[0] == '/') &&
           !HasAnyOf(mPath, "?#") && !HasAnyOf(mQuery, "#");
}

bool Url::operator==(const Url& other) const
{
    return mScheme == other.mScheme && mUserName == other.mUserName &&
           mPassword == other.mPassword && mHost == other.mHost && mPath == other.mPath &&
           mPort == other.mPort && mQuery == other.mQuery && mFragment == other.mFragment;
}

} // namespace YSS
} // namespace QuendalCloud
