/*
 * Text helpers for the wire formats: ASCII case and spaces, percent-coding, XML escaping and a
 * UTF-8 check for XML, hex, HTTP and ISO 8601 dates, unsigned parsing, IPv4 literals and a header
 * field list. None of them consults the locale; dates go through POSIX gmtime_r and timegm in UTC.
 * The field functions all match names through EqualsIgnoreCase, so a lookup, a replace and a
 * removal agree on which entries are the same header.
 */
#include "tools/emulator/WireText.h"

#include <array>
#include <ctime>

namespace YssEmulator {

namespace {

// Indexed by tm_wday (0 is Sunday) and tm_mon (0 is January); formatting and parsing share them,
// so a parsed name is always one that formatting writes.
const char *const kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Both letter cases are accepted; -1 marks any other character, which UrlDecode treats as an
// error.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads exactly digits characters from pos, with no sign; false when the text is too short or a
// character is not a digit, in which case value holds only the digits read so far.
bool ReadNumber(const std::string &text, size_t pos, size_t digits, int &value)
{
    if (pos + digits > text.size()) return false;
    value = 0;
    for (size_t i = 0; i < digits; ++i) {
        char c = text[pos + i];
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// If gmtime_r fails, the zero-initialised tm is returned as it is.
std::tm ToUtc(int64_t seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm;
}

// Keeps only the last two decimal digits of a non-negative value: 7 gives "07", 123 gives "23".
std::string TwoDigits(int v)
{
    std::string s(2, '0');
    s[0] = static_cast<char>('0' + (v / 10) % 10);
    s[1] = static_cast<char>('0' + v % 10);
    return s;
}

}  // namespace

// Only 'A' to 'Z' change; every other byte, including those of 0x80 and up, is returned unchanged.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiLower(const std::string &text)
{
    std::string out(text);
    for (char &c : out) c = AsciiLower(c);
    return out;
}

// Sizes are compared first, so texts of different length never match, even when one is a prefix of
// the other.
bool EqualsIgnoreCase(const std::string &a, const std::string &b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// An empty prefix always matches; a text shorter than the prefix compares unequal and gives false.
bool StartsWith(const std::string &text, const std::string &prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The same six characters that isspace accepts in the "C" locale, without depending on the current
// locale.
bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string TrimSpaces(const std::string &text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsAsciiSpace(text[begin])) ++begin;
    while (end > begin && IsAsciiSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Strips every leading and trailing double quote, not one pair: "\"\"a\"" gives "a", and a text of
// quotes alone gives "".
std::string TrimQuotes(const std::string &text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && text[begin] == '"') ++begin;
    while (end > begin && text[end - 1] == '"') --end;
    return text.substr(begin, end - begin);
}

// Each byte is read as unsigned char so bytes from 0x80 up index kHex correctly: a space gives
// "%20" and byte 0xE9 gives "%E9".
std::string UrlEncode(const std::string &text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(static_cast<char>(c)) ||
                    c == '-' || c == '_' || c == '.' || c == '~';
        if (keep) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

// A '+' stays a '+', not a space; on failure out keeps what was decoded so far. "%41" gives "A",
// while "%4" and "%G1" fail.
bool UrlDecode(const std::string &text, std::string &out)
{
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both hex digits must lie inside the text: for "%41" (size 3) at i 0, i + 2 is 2, which
        // passes.
        if (i + 2 >= text.size()) return false;
        int hi = HexValue(text[i + 1]);
        int lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

// An empty text takes the normal path and stays empty; two spaces become "&#32;&#32;". A carriage
// return is written as a reference so that a parser's line-end handling cannot turn it into a line
// feed.
std::string XmlEscape(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    // Readers such as tinyxml2 drop a text of blanks alone; references keep it.
    if (!text.empty() && text.find_first_not_of(kXmlBlanks) == std::string::npos) {
        for (char c : text) out += "&#" + std::to_string(static_cast<int>(c)) + ";";
        return out;
    }
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\r': out += "&#13;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

namespace {

// Length of the UTF-8 sequence at pos, with its code point; 0 when it is not valid
// (cut short, overlong, a surrogate, or beyond U+10FFFF).
size_t DecodeUtf8(const std::string &text, size_t pos, uint32_t &code)
{
    // The lead byte sets the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4; a
    // stray continuation byte or a lead from 0xF8 up gives 0.
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + length > text.size()) return 0;
    // The mask keeps the payload bits of the lead byte: 0x7F >> 2 is 0x1F for two bytes, 0x0F for
    // three and 0x07 for four.
    code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    // The smallest code point that needs each length; C0 80 decodes to 0, below 0x80, and is
    // rejected as overlong.
    static const uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

// Walks the text one UTF-8 sequence at a time; control characters other than tab, line feed and
// carriage return, such as "\x01", make it false, as does any invalid sequence.
bool IsXmlCarriable(const std::string &text)
{
    for (size_t pos = 0; pos < text.size();) {
        uint32_t code = 0;
        const size_t length = DecodeUtf8(text, pos, code);
        if (length == 0) return false;
        const bool allowed =
            code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code != 0xFFFE && code != 0xFFFF);
        if (!allowed) return false;
        pos += length;
    }
    return true;
}

// data must hold length bytes; each byte gives two digits, high nibble first, so 0xAB gives "AB"
// or "ab".
std::string HexEncode(const unsigned char *data, size_t length, bool upperCase)
{
    const char *digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 0xF]);
    }
    return out;
}

// Seconds count from the Unix epoch in UTC: 0 gives "Thu, 01 Jan 1970 00:00:00 GMT".
std::string FormatHttpDate(int64_t seconds)
{
    std::tm tm = ToUtc(seconds);
    std::string out = std::string(kDayNames[tm.tm_wday]) + ", " + TwoDigits(tm.tm_mday) + " " +
                      kMonthNames[tm.tm_mon] + " " + std::to_string(tm.tm_year + 1900) + " " +
                      TwoDigits(tm.tm_hour) + ":" + TwoDigits(tm.tm_min) + ":" + TwoDigits(tm.tm_sec) + " GMT";
    return out;
}

bool ParseHttpDate(const std::string &text, int64_t &seconds)
{
    // Fixed layout: "Www, DD Mmm YYYY HH:MM:SS GMT" (29 characters).
    if (text.size() != 29 || text.compare(3, 2, ", ") != 0 || text[7] != ' ' || text[11] != ' ' ||
        text[16] != ' ' || text[19] != ':' || text[22] != ':' || text.compare(25, 4, " GMT") != 0) {
        return false;
    }
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, 5, 2, day) || !ReadNumber(text, 12, 4, year) || !ReadNumber(text, 17, 2, hour) ||
        !ReadNumber(text, 20, 2, minute) || !ReadNumber(text, 23, 2, second)) {
        return false;
    }
    int month = -1;
    for (int m = 0; m < 12; ++m) {
        // Month names match only in the case of kMonthNames, so "nov" is rejected.
        if (text.compare(8, 3, kMonthNames[m]) == 0) month = m;
    }
    bool dayNameOk = false;
    // The day name must be one of the seven, but it is not compared with the weekday of the date.
    for (const char *name : kDayNames) {
        if (text.compare(0, 3, name) == 0) dayNameOk = true;
    }
    // A second of 60 and a day of 31 in a shorter month pass this check; timegm then normalises
    // them into the next minute or month.
    if (month < 0 || !dayNameOk || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return false;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    std::time_t t = timegm(&tm);
    // timegm returns -1 on failure, so that value is treated as an error.
    if (t == static_cast<std::time_t>(-1)) return false;
    seconds = static_cast<int64_t>(t);
    return true;
}

// The fraction is always ".000", since seconds carry no sub-second part.
std::string FormatIso8601(int64_t seconds)
{
    std::tm tm = ToUtc(seconds);
    return std::to_string(tm.tm_year + 1900) + "-" + TwoDigits(tm.tm_mon + 1) + "-" + TwoDigits(tm.tm_mday) + "T" +
           TwoDigits(tm.tm_hour) + ":" + TwoDigits(tm.tm_min) + ":" + TwoDigits(tm.tm_sec) + ".000Z";
}

// Twenty characters is the digit count of UINT64_MAX; leading zeros are accepted, and
// "18446744073709551616" fails the overflow check.
bool ParseUint64(const std::string &text, uint64_t &value)
{
    if (text.empty() || text.size() > 20) return false;
    uint64_t v = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // The check runs before the multiply, so v * 10 + digit can never wrap past UINT64_MAX.
        if (v > (UINT64_MAX - digit) / 10) return false;
        v = v * 10 + digit;
    }
    value = v;
    return true;
}

bool IsIpv4Literal(const std::string &host)
{
    int parts = 0;
    size_t pos = 0;
    // The condition pos <= size lets a trailing empty part after a final dot be read and rejected.
    while (pos <= host.size()) {
        size_t dot = host.find('.', pos);
        std::string part = host.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
        uint64_t v = 0;
        if (part.empty() || part.size() > 3 || !ParseUint64(part, v) || v > 255) return false;
        ++parts;
        if (dot == std::string::npos) break;
        pos = dot + 1;
    }
    return parts == 4;
}

// Returns the first match in list order, or null; the pointer points into fields and is valid only
// while the list is unchanged.
const std::string *FindField(const FieldList &fields, const std::string &name)
{
    for (const auto &field : fields) {
        if (EqualsIgnoreCase(field.first, name)) return &field.second;
    }
    return nullptr;
}

std::string FieldValue(const FieldList &fields, const std::string &name)
{
    const std::string *value = FindField(fields, name);
    return value ? *value : std::string();
}

// Every case-insensitive match is removed first, so the field ends up once, last in the list,
// spelled as name.
void SetField(FieldList &fields, const std::string &name, const std::string &value)
{
    RemoveField(fields, name);
    fields.emplace_back(name, value);
}

void RemoveField(FieldList &fields, const std::string &name)
{
    for (auto it = fields.begin(); it != fields.end();) {
        // erase returns the next element, so the iterator advances only when nothing was removed
        // and no entry is skipped.
        it = EqualsIgnoreCase(it->first, name) ? fields.erase(it) : it + 1;
    }
}

}  // namespace YssEmulator
