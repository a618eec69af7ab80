/*
 * Checks the plain model records: a default CorsRule has a max age of -1 and empty lists, the list
 * adders and TagSet keep insertion order and duplicates, and default Part, Owner and Tag hold
 * zeros and empty strings.
 */
#include <gtest/gtest.h>

#include "storage/model/CorsRule.h"
#include "storage/model/Owner.h"
#include "storage/model/Part.h"
#include "storage/model/TagSet.h"

namespace QuendalCloud {
namespace YSS {
namespace {

TEST(RecordsTest, DefaultCorsRuleHasNoMaxAge)
{
    const CorsRule rule;
    EXPECT_EQ(-1, rule.MaxAgeSeconds());
    EXPECT_TRUE(rule.AllowedOrigins().empty());
    EXPECT_TRUE(rule.AllowedMethods().empty());
    EXPECT_TRUE(rule.AllowedHeaders().empty());
    EXPECT_TRUE(rule.ExposeHeaders().empty());
}

TEST(RecordsTest, ListsKeepOrderAndDuplicates)
{
    CorsRule rule;
    rule.AddAllowedOrigin("b");
    rule.AddAllowedOrigin("a");
    rule.AddAllowedOrigin("b");
    // Adding "b" a second time does not replace the first one, so the vector keeps all three
    // entries in order.
    EXPECT_EQ((std::vector<std::string>{"b", "a", "b"}), rule.AllowedOrigins());

    // Both tags share key "k" and both are kept, at the positions they were given.
    TagSet tags{Tag("k", "1"), Tag("k", "2")};
    ASSERT_EQ(2u, tags.size());
    EXPECT_EQ("1", tags[0].Value());
    EXPECT_EQ("2", tags[1].Value());
}

TEST(RecordsTest, Defaults)
{
    const Part part;
    EXPECT_EQ(0, part.PartNumber());
    EXPECT_EQ(0, part.Size());
    EXPECT_EQ(0u, part.CRC64());
    EXPECT_TRUE(part.ETag().empty());
    const Owner owner;
    EXPECT_TRUE(owner.Id().empty());
    EXPECT_TRUE(owner.DisplayName().empty());
    const Tag tag;
    EXPECT_TRUE(tag.Key().empty());
    EXPECT_TRUE(tag.Value().empty());
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
