#pragma once

#include <cstdint>
#include <string>

namespace YssEmulator {

// Builds an XML document line by line, escaping element text.
class XmlText {
public:
    explicit XmlText(const std::string &root);
    XmlText &Element(const std::string &name, const std::string &text);
    XmlText &Element(const std::string &name, uint64_t number);
    XmlText &Open(const std::string &name);
    XmlText &Close(const std::string &name);
    // Appends a ready piece of XML as it is.
    XmlText &Raw(const std::string &xml);
    std::string Finish();

private:
    std::string mRoot;
    std::string mText;
    int mDepth = 1;
};

}  // namespace YssEmulator
