/*
 * Tests IndentItemDelegate by painting rows of a two-level tree into transparent 240x40 images and
 * searching their pixels. SetUp builds one group item with an icon over one child page, sets the
 * tree's icon size and model, and the delegate is built with that tree. Paint starts from the
 * tree's own view options and gives the delegate the whole image as its rect. The tests look for a
 * rendered arrow image pixel for pixel in the right 40 columns, and measure indentation as the
 * first column with any non-zero alpha.
 */
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTreeView>

#include "client/IndentItemDelegate.h"

namespace {

// Size of every painted row; the arrow area and the page's empty strip are both measured back from
// kWidth, so changing it moves them too.
const int kWidth = 240;
const int kHeight = 40;

// The options a tree view paints its rows with.
class TreeView : public QTreeView
{
public:
    // viewOptions is protected in QTreeView; exposing it lets Paint start from the font, palette
    // and decoration size the tree itself would pass.
    QStyleOptionViewItem Options() const { return viewOptions(); }
};

// The feature tree's shape: a group with an icon over one page without.
class IndentItemDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* group = new QStandardItem(QIcon(QStringLiteral(":/res/images/ic_cloud_upload.png")), QStringLiteral("G"));
        group->appendRow(new QStandardItem(QStringLiteral("P")));
        mModel.appendRow(group);
        // 12x12 matches the images Icon renders; Contains compares exact pixels, so the tests
        // expect the delegate to draw the arrow at this size.
        mTree.setIconSize(QSize(12, 12));
        mTree.setModel(&mModel);
    }

    QModelIndex Group() const { return mModel.index(0, 0); }
    QModelIndex Page() const { return mModel.index(0, 0, Group()); }

    // Only the rect is overridden; the tests change nothing but the tree's expansion between two
    // paints of the same index.
    QImage Paint(const QModelIndex& index)
    {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QStyleOptionViewItem option = mTree.Options();
        option.rect = image.rect();
        QPainter painter(&image);
        mDelegate.paint(&painter, option, index);
        return image;
    }

    // Renders an icon file into a transparent 12x12 image, the reference that Contains searches
    // for.
    static QImage Icon(const char* path)
    {
        QImage image(12, 12, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QIcon(QString::fromLatin1(path)).paint(&painter, image.rect());
        return image;
    }

    // Whether the picture appears anywhere in the image, pixel for pixel.
    static bool Contains(const QImage& image, const QImage& picture)
    {
        // Tries every offset where the picture fits whole; for the 40x40 arrow area and a 12x12
        // picture that is 29 by 29 positions, each compared as a copied image.
        for (int y = 0; y + picture.height() <= image.height(); ++y) {
            for (int x = 0; x + picture.width() <= image.width(); ++x) {
                if (image.copy(x, y, picture.width(), picture.height()) == picture) {
                    return true;
                }
            }
        }
        return false;
    }

    // The leftmost column with a painted pixel, or -1.
    static int FirstPaintedColumn(const QImage& image)
    {
        // Columns are the outer loop, so the first hit found is the leftmost painted column.
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (qAlpha(image.pixel(x, y)) != 0) {
                    return x;
                }
            }
        }
        return -1;
    }

    QStandardItemModel mModel;
    TreeView mTree;
    // Declared after mTree, and members are built in declaration order, so the tree already exists
    // when the delegate receives it.
    IndentItemDelegate mDelegate{&mTree};
};

TEST_F(IndentItemDelegateTest, TheGroupShowsItsIconIndentedAndAnArrowThatFollowsItsExpansion)
{
    const QImage up = Icon(":/res/images/item_angle_up.png");
    const QImage down = Icon(":/res/images/item_angle_down.png");
    ASSERT_NE(up, down);
    // The arrow sits at the right edge, clear of the text.
    const QRect arrowArea(kWidth - 40, 0, 40, kHeight);

    mTree.expand(Group());
    const QImage expanded = Paint(Group());
    EXPECT_TRUE(Contains(expanded.copy(arrowArea), up));
    EXPECT_FALSE(Contains(expanded.copy(arrowArea), down));
    const int iconLeft = FirstPaintedColumn(expanded);
    // With an indent of 24, the group's icon must begin inside the next 12 columns, that is at x
    // 24 to 35.
    EXPECT_GE(iconLeft, 24);
    EXPECT_LT(iconLeft, 24 + 12);

    // Same index painted again after collapsing, so only the expansion state differs from the
    // paint above.
    mTree.collapse(Group());
    const QImage collapsed = Paint(Group());
    EXPECT_TRUE(Contains(collapsed.copy(arrowArea), down));
    EXPECT_FALSE(Contains(collapsed.copy(arrowArea), up));
}

TEST_F(IndentItemDelegateTest, APageShowsItsTextFurtherInAndNoArrow)
{
    // The group is expanded so its page row is shown in the tree before being painted.
    mTree.expand(Group());
    const QImage page = Paint(Page());
    // The page must start at column 40 or later, to the right of where the group's icon starts.
    EXPECT_GE(FirstPaintedColumn(page), 40);
    QImage empty(40, kHeight, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    // No arrow means the right 40 columns equal a fully transparent image of the same size and
    // format.
    EXPECT_EQ(page.copy(kWidth - 40, 0, 40, kHeight), empty);
}

}  // namespace
