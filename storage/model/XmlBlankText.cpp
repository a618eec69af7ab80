/*
 * Rewrites XML so that tinyxml2 keeps texts made only of blanks. The scan jumps from one '<' to
 * the next and skips comments, CDATA sections and processing instructions whole. For a start tag
 * followed directly by blanks and an end tag, it replaces those blanks with character references.
 * Output is built only from the last copied offset onward, so input that needs no change is
 * returned as it is.
 */
#include "storage/model/XmlBlankText.h"

#include <cstring>

namespace QuendalCloud {
namespace YSS {

namespace {

bool IsXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool StartsAt(const std::string& xml, std::size_t at, const char* literal)
{
    return xml.compare(at, std::strlen(literal), literal) == 0;
}

// Just past the first `close` after `from`; the end of the text when there is none.
std::size_t PastNext(const std::string& xml, std::size_t from, const char* close)
{
    const std::size_t found = xml.find(close, from);
    return found == std::string::npos ? xml.size() : found + std::strlen(close);
}

// Just past the '>' that ends a tag or declaration begun at `from`; quoted values and
// a bracketed internal subset may hold '>' of their own.
std::size_t PastTag(const std::string& xml, std::size_t from)
{
    char quote = 0;
    int brackets = 0;
    for (std::size_t i = from; i < xml.size(); ++i) {
        const char c = xml[i];
        if (quote != 0) {
            // Inside quotes only the matching quote counts, so '>' or brackets in an attribute
            // value are ignored.
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            return i + 1;
        }
    }
    // An unclosed tag runs to the end of the text.
    return xml.size();
}

void AppendAsReferences(const std::string& xml, std::size_t from, std::size_t to, std::string& out)
{
    for (std::size_t i = from; i < to; ++i) {
        switch (xml[i]) {
        case ' ': out += "&#32;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        // Only '\r' can reach here, since the range holds nothing but blanks.
        default:
            // CR LF and a lone CR both read as one LF.
            out += "&#10;";
            if (i + 1 < to && xml[i + 1] == '\n') {
                ++i;
            }
        }
    }
}

} // namespace

std::string WithBlankTextsAsReferences(const std::string& xml)
{
    std::string out;
    std::size_t copied = 0;
    std::size_t at = xml.find('<');
    while (at != std::string::npos && at < xml.size()) {
        std::size_t next;
        if (StartsAt(xml, at, "<!--")) {
            next = PastNext(xml, at + 4, "-->");
        } else if (StartsAt(xml, at, "<![CDATA[")) {
            next = PastNext(xml, at + 9, "]]>");
        } else if (StartsAt(xml, at, "<?")) {
            next = PastNext(xml, at + 2, "?>");
        } else {
            next = PastTag(xml, at + 1);
            // An empty-element tag ending in "/>" has no text, and end tags and declarations are
            // not start tags.
            const bool startTag = xml[at + 1] != '/' && xml[at + 1] != '!' && xml[next - 1] == '>' &&
                                  xml[next - 2] != '/';
            std::size_t blanksEnd = next;
            while (startTag && blanksEnd < xml.size() && IsXmlBlank(xml[blanksEnd])) {
                ++blanksEnd;
            }
            // For example, "<Key>   </Key>" becomes "<Key>&#32;&#32;&#32;</Key>", while blanks
            // followed by other text or a child tag are left alone.
            if (blanksEnd > next && StartsAt(xml, blanksEnd, "</")) {
                out.append(xml, copied, next - copied);
                AppendAsReferences(xml, next, blanksEnd, out);
                copied = blanksEnd;
            }
        }
        at = xml.find('<', next);
    }
    // copied moves only on a rewrite, and then always past 0.
    if (copied == 0) {
        return xml;
    }
    out.append(xml, copied, std::string::npos);
    return out;
}

tinyxml2::XMLError ParseKeepingBlankTexts(tinyxml2::XMLDocument& document, const std::string& xml)
{
    const std::string kept = WithBlankTextsAsReferences(xml);
    // The explicit length lets Parse read exactly the rewritten text.
    return document.Parse(kept.data(), kept.size());
}

} // namespace YSS
} // namespace QuendalCloud
