/*
 * Turns a "LifecycleConfiguration" body into a list of lifecycle rules. Parse walks every "Rule"
 * child with one RuleReader, which fills a LifecycleRule from its ID, prefix, status, expirations,
 * transitions, abort-upload expiry and tags. The reader keeps one flag for the whole walk, and any
 * day count that fails to parse clears it. In that case Parse marks the result unparsed and does
 * not fill mRules, rather than keeping the rules that did read.
 */
#include "storage/model/GetBucketLifecycleResult.h"

#include <tinyxml2.h>

#include "storage/foundation/EnumNames.h"
#include "storage/model/NumberText.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

namespace {

// Reads one rule; false when a day count is unreadable.
class RuleReader
{
public:
    // Optional text fields are set only when present. When an Expiration block exists, the
    // delete-marker flag is always written, false unless the child says otherwise. The return
    // value is mReadable, which is never reset, so after one bad rule every later Read on the same
    // reader returns false.
    bool Read(const XMLElement& node, LifecycleRule& rule)
    {
        std::string text;
        if (ReadChildText(node, "ID", text)) {
            rule.SetID(text);
        }
        if (ReadChildText(node, "Prefix", text)) {
            rule.SetPrefix(text);
        }
        if (ReadChildText(node, "Status", text)) {
            rule.SetStatus(StatusFromString(text.c_str()));
        }
        if (const XMLElement* expiration = node.FirstChildElement("Expiration")) {
            ReadExpiry(*expiration, "Days", true, rule.Expiration());
            bool marker = false;
            ReadChildPrefixBool(*expiration, "ExpiredObjectDeleteMarker", marker);
            rule.SetExpiredObjectDeleteMarker(marker);
        }
        ReadTransitions(node, "Transition", "Days", true, rule.TransitionList());
        if (const XMLElement* abort = node.FirstChildElement("AbortMultipartUpload")) {
            ReadExpiry(*abort, "Days", true, rule.AbortMultipartUpload());
        }
        ReadTags(node, rule.Tags());
        if (const XMLElement* noncurrent = node.FirstChildElement("NoncurrentVersionExpiration")) {
            // Noncurrent versions count in NoncurrentDays and never look for a CreatedBeforeDate.
            ReadExpiry(*noncurrent, "NoncurrentDays", false, rule.NoncurrentVersionExpiration());
        }
        ReadTransitions(node, "NoncurrentVersionTransition", "NoncurrentDays", false,
                        rule.NoncurrentVersionTransitionList());
        return mReadable;
    }

private:
    // The day count first, then the date: with both, the date stays.
    void ReadExpiry(const XMLElement& parent, const char* daysName, bool withDate, LifecycleExpiry& expiry)
    {
        std::string text;
        if (ReadChildText(parent, daysName, text)) {
            std::int32_t days = 0;
            // ParseLeadingInt32 sits left of the && so it still runs once mReadable is false.
            // SetDays also runs after a failed parse, with whatever days then holds, but Parse
            // discards that rule list.
            mReadable = ParseLeadingInt32(text, days) && mReadable;
            expiry.SetDays(days);
        }
        if (withDate && ReadChildText(parent, "CreatedBeforeDate", text)) {
            expiry.SetCreatedBeforeDate(text);
        }
    }

    void ReadTransitions(const XMLElement& node, const char* name, const char* daysName, bool withDate,
                         LifecycleTransitionList& transitions)
    {
        // Makes one transition per child named name, in document order, and appends it to the list
        // without clearing the list first.
        for (const XMLElement* element = node.FirstChildElement(name); element != nullptr;
             element = element->NextSiblingElement(name)) {
            LifecycleTransition transition;
            ReadExpiry(*element, daysName, withDate, transition.Expiry());
            // Seeded with the new transition's own default so ReadChildEnum starts from a defined
            // value.
            StorageClassType storageClass = transition.StorageClass();
            ReadChildEnum(*element, "StorageClass", StorageClassFromString, storageClass);
            transition.SetStorageClass(storageClass);
            transitions.push_back(transition);
        }
    }

    bool mReadable = true;
};

} // namespace

GetBucketLifecycleResult::GetBucketLifecycleResult() = default;

GetBucketLifecycleResult::GetBucketLifecycleResult(const std::string& body)
{
    Parse(body);
}

GetBucketLifecycleResult::GetBucketLifecycleResult(const std::shared_ptr<std::iostream>& body)
{
    Parse(ReadWholeStream(body));
}

void GetBucketLifecycleResult::Parse(const std::string& body)
{
    bool readable = true;
    // Rules gather here and reach mRules only after every rule read cleanly. For example, two
    // rules where the second has Days "x" leave mRules as it was.
    LifecycleRuleList rules;
    ParseXml(body, "LifecycleConfiguration", ParseRule::RootMatch, [&](const XMLElement& root) {
        RuleReader reader;
        for (const XMLElement* node = root.FirstChildElement("Rule"); node != nullptr;
             node = node->NextSiblingElement("Rule")) {
            LifecycleRule rule;
            // Read is evaluated before the &&, so each rule is still read after an earlier
            // failure.
            readable = reader.Read(*node, rule) && readable;
            rules.push_back(rule);
        }
    });
    if (!readable) {
        // Half a lifecycle is worse than none: the caller sees a parse failure.
        SetParseDone(false);
        return;
    }
    mRules = std::move(rules);
}

} // namespace YSS
} // namespace QuendalCloud
