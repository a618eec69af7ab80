/*
 * Builds XML text by appending strings. The constructor writes the declaration and opens the root,
 * so depth starts at 1 and each line is indented by two spaces per level. Open and Close change
 * the depth and must be paired by the caller; Finish returns the text with the root closed and
 * leaves the builder unchanged, so it can be called again.
 */
#include "tools/emulator/XmlText.h"

#include "tools/emulator/WireText.h"

namespace YssEmulator {

XmlText::XmlText(const std::string &root) : mRoot(root)
{
    mText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + ">\n";
}

XmlText &XmlText::Element(const std::string &name, const std::string &text)
{
    mText += std::string(static_cast<size_t>(mDepth) * 2, ' ') + "<" + name + ">" + XmlEscape(text) + "</" + name +
             ">\n";
    return *this;
}

XmlText &XmlText::Element(const std::string &name, uint64_t number) { return Element(name, std::to_string(number)); }

XmlText &XmlText::Open(const std::string &name)
{
    mText += std::string(static_cast<size_t>(mDepth) * 2, ' ') + "<" + name + ">\n";
    ++mDepth;
    return *this;
}

XmlText &XmlText::Close(const std::string &name)
{
    // The depth goes down before writing, so the end tag lines up with its start tag.
    --mDepth;
    mText += std::string(static_cast<size_t>(mDepth) * 2, ' ') + "</" + name + ">\n";
    return *this;
}

XmlText &XmlText::Raw(const std::string &xml)
{
    mText += xml;
    return *this;
}

std::string XmlText::Finish() { return mText + "</" + mRoot + ">\n"; }

}  // namespace YssEmulator
