#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/emulator/EmulatorTypes.h"

// ASCII-only text helpers for the wire formats; none depends on the process locale.
namespace YssEmulator {

char AsciiLower(char c);
std::string AsciiLower(const std::string &text);
bool EqualsIgnoreCase(const std::string &a, const std::string &b);
bool StartsWith(const std::string &text, const std::string &prefix);
bool IsAsciiSpace(char c);
std::string TrimSpaces(const std::string &text);
std::string TrimQuotes(const std::string &text);

// Percent-encoding as the client does it: letters, digits and "-_.~" kept, the rest %XX.
std::string UrlEncode(const std::string &text);
// Strict decoding: false when a '%' is not followed by two hexadecimal digits.
bool UrlDecode(const std::string &text, std::string &out);

// The blanks of XML: space, tab, line feed and carriage return.
constexpr char kXmlBlanks[] = " \t\n\r";

// Element text; a text of blanks alone goes as character references.
std::string XmlEscape(const std::string &text);

// True when an XML 1.0 document in UTF-8 can carry the text: valid UTF-8 whose
// characters are tab, line feed, carriage return, or from U+0020 up, less U+FFFE
// and U+FFFF.
bool IsXmlCarriable(const std::string &text);

std::string HexEncode(const unsigned char *data, size_t length, bool upperCase);

// "Sun, 06 Nov 1994 08:49:37 GMT"
std::string FormatHttpDate(int64_t seconds);
bool ParseHttpDate(const std::string &text, int64_t &seconds);
// "1994-11-06T08:49:37.000Z"
std::string FormatIso8601(int64_t seconds);

// Whole text of decimal digits only, no sign, no overflow.
bool ParseUint64(const std::string &text, uint64_t &value);

bool IsIpv4Literal(const std::string &host);

// First value of a header (any letter case), or empty.
const std::string *FindField(const FieldList &fields, const std::string &name);
std::string FieldValue(const FieldList &fields, const std::string &name);
void SetField(FieldList &fields, const std::string &name, const std::string &value);
void RemoveField(FieldList &fields, const std::string &name);

}  // namespace YssEmulator
