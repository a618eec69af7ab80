#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/emulator/EmulatorTypes.h"
#include "tools/emulator/XmlText.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}

// The XML documents of the protocol, as the emulator writes and reads them.
namespace YssEmulator {

// Parses a body into doc; true when it is well-formed. A text of blanks alone (a tag
// value of two spaces) is kept, where tinyxml2 by itself would drop it.
bool ParseBody(tinyxml2::XMLDocument &doc, const std::string &body);

// The text of the first child of that name ("" when it has none); false without the child.
bool ChildText(const tinyxml2::XMLElement *parent, const char *name, std::string &text);

std::string ErrorDocument(const std::string &code, const std::string &message, const std::string &requestId,
                          const std::string &hostId, const FieldList &extra);

struct CompletePart {
    int partNumber = 0;
    std::string etag;
};

enum class CompleteBodyStatus { Ok, Malformed };

// Reads a "CompleteMultipartUpload" body; parts in document order.
CompleteBodyStatus ParseCompleteBody(const std::string &body, std::vector<CompletePart> &parts);

// True for well-formed XML (an empty text included when allowEmpty).
bool IsWellFormedXml(const std::string &body, bool allowEmpty);

}  // namespace YssEmulator
