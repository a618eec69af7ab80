#pragma once

#include <functional>
#include <string>

#include "storage/model/YssResult.h"

namespace tinyxml2 {
class XMLElement;
}

namespace QuendalCloud {
namespace YSS {

// What the answers to the two multi-object deletes share: root "DeleteResult",
// parsed for any well-formed document; an empty body is a quiet answer and
// counts as parsed.
class DeleteListResult : public YssResult
{
public:
    bool Quiet() const { return mQuiet; }

protected:
    using DeletedReader = std::function<void(const tinyxml2::XMLElement& deleted, bool urlDecode)>;

    // Calls read for every "Deleted" element, in document order.
    void ParseDeleted(const std::string& body, const DeletedReader& read);

private:
    bool mQuiet = false;
};

} // namespace YSS
} // namespace QuendalCloud
