#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// What a debug line shows in place of a credential.
extern const char kRedacted[];

// True for a header whose value is a credential, named in any letter case.
bool IsSecretHeader(const std::string& name);

// The text with the value of every credential parameter of a signed URL's
// query replaced, wherever a query ("?" up to a blank, a quote or a line end)
// stands in it.
std::string RedactQueryCredentials(const std::string& text);

// Header lines ("name:value", one a line) with the value of every credential
// header replaced; the blanks after the colon and the line ends stay. A first
// line that is a request line loses the credentials of a signed URL's query.
std::string RedactSecretHeaderLines(const std::string& text);

} // namespace YSS
} // namespace QuendalCloud
