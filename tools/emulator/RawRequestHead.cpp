/*
 * Parses a raw HTTP request head into method, target, version and header pairs without decoding
 * anything, and can rebuild the head with one header's lines taken out. Both functions walk the
 * head through ForEachLine, which cuts it at each CR LF. The first non-empty line is read as the
 * request line and every later non-empty line as a "name: value" header whose name must consist of
 * token characters.
 */
#include "tools/emulator/RawRequestHead.h"

#include "tools/emulator/WireText.h"

namespace YssEmulator {

namespace {

// Header names may hold only these characters; anything else, such as a blank before the colon or
// a control byte, makes the whole head invalid.
bool IsTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    const std::string extra = "!#$%&'*+-.^_`|~";
    return extra.find(c) != std::string::npos;
}

// Splits the head into lines without their CR LF.
template <typename Fn>
void ForEachLine(const std::string &head, Fn fn)
{
    // pos always steps past the two CR LF bytes, and a last line with no CR LF runs to the end.
    // For "GET / HTTP/1.1\r\n\r\n" the lines are "GET / HTTP/1.1" and "", and then pos reaches 18,
    // the size, so the loop stops.
    size_t pos = 0;
    while (pos < head.size()) {
        size_t end = head.find("\r\n", pos);
        if (end == std::string::npos) end = head.size();
        fn(head.substr(pos, end - pos), pos, end);
        pos = end + 2;
    }
}

std::string HeaderName(const std::string &line)
{
    size_t colon = line.find(':');
    return colon == std::string::npos ? std::string() : line.substr(0, colon);
}

}  // namespace

bool ParseRawRequestHead(const std::string &head, RawRequestHead &out)
{
    // Clears whatever an earlier use left in out; a failed parse can still leave the fields read
    // before the failure.
    out = RawRequestHead();
    bool first = true;
    bool ok = true;
    ForEachLine(head, [&](const std::string &line, size_t, size_t) {
        // Empty lines, such as the blank line that closes the head, are skipped rather than ending
        // the parse; once ok is false, the remaining lines are ignored.
        if (!ok || line.empty()) return;
        if (first) {
            first = false;
            size_t sp1 = line.find(' ');
            // The request line needs two spaces, and the version is everything after the second
            // one, so "GET /a HTTP/1.1" gives "GET", "/a" and "HTTP/1.1".
            size_t sp2 = sp1 == std::string::npos ? sp1 : line.find(' ', sp1 + 1);
            if (sp2 == std::string::npos) {
                ok = false;
                return;
            }
            out.method = line.substr(0, sp1);
            out.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
            out.version = line.substr(sp2 + 1);
            return;
        }
        std::string name = HeaderName(line);
        if (name.empty()) {
            ok = false;
            return;
        }
        for (char c : name) {
            // A bad character still lets this header be recorded, but ok stays false, so the parse
            // as a whole fails.
            if (!IsTokenChar(c)) ok = false;
        }
        out.headers.emplace_back(name, TrimSpaces(line.substr(name.size() + 1)));
    });
    // A head with no non-empty line fails, because first is still true.
    return ok && !first;
}

std::string RemoveHeaderLines(const std::string &head, const std::string &name)
{
    std::string out;
    out.reserve(head.size());
    bool first = true;
    ForEachLine(head, [&](const std::string &line, size_t, size_t) {
        // The first line is always kept. Every header line whose trimmed name matches regardless
        // of case is dropped, not only the first one, and each kept line ends in CR LF again.
        if (!first && !line.empty() && EqualsIgnoreCase(TrimSpaces(HeaderName(line)), name)) return;
        first = false;
        out += line;
        out += "\r\n";
    });
    return out;
}

}  // namespace YssEmulator
