/*
 * Paints the rows of a tree view by hand. The style draws each row's panel and focus frame. A row
 * that has an icon gets the icon shifted right, plus an up or down arrow at its right edge chosen
 * by whether the view has that row expanded. Every row's text is then drawn shifted right, by an
 * offset that depends on whether an icon was drawn.
 */
#include "client/IndentItemDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTreeView>

namespace {
// Pixel shifts: an icon row moves its icon 24 px and its text 24 px, while a row without an icon
// moves its text 40 px, so page rows sit further in than the group row.
const int kIconShift = 24;
const int kArrowMargin = 20;
const int kTextOffsetWithIcon = 24;
const int kTextOffsetWithoutIcon = 40;
}

IndentItemDelegate::IndentItemDelegate(QTreeView* treeView)
    : QStyledItemDelegate(treeView)
    , mTreeView(treeView)
    , mArrowUp(QStringLiteral(":/res/images/item_angle_up.png"))
    , mArrowDown(QStringLiteral(":/res/images/item_angle_down.png"))
{
}

void IndentItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, painter, widget);

    const QVariant decoration = index.data(Qt::DecorationRole);
    const QIcon icon = decoration.canConvert<QIcon>() ? decoration.value<QIcon>() : QIcon();
    int textOffset = kTextOffsetWithoutIcon;
    if (!icon.isNull()) {
        const QRect iconRect = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, widget);
        icon.paint(painter, iconRect.translated(kIconShift, 0), opt.decorationAlignment, QIcon::Normal, QIcon::Off);
        // The arrow takes the icon's size and ends kArrowMargin px in from the row's right edge.
        // For example, a row whose right edge is at 300 with a 16 px icon gets an arrow from x 264
        // to 279.
        const QRect arrowRect(opt.rect.right() - kArrowMargin - iconRect.width(), iconRect.top(), iconRect.width(),
                              iconRect.height());
        // Without a tree view the arrow is always the down one.
        const QIcon& arrow = mTreeView && mTreeView->isExpanded(index) ? mArrowUp : mArrowDown;
        arrow.paint(painter, arrowRect, opt.decorationAlignment, QIcon::Normal, QIcon::Off);
        textOffset = kTextOffsetWithIcon;
    }

    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    textRect.setLeft(textRect.left() + textOffset);
    painter->save();
    // The clip keeps the shifted text inside the row; save and restore hand the painter's clip and
    // font back to the view as they were.
    painter->setClipRect(opt.rect);
    painter->setFont(opt.font);
    painter->drawText(textRect, int(opt.displayAlignment), opt.text);
    painter->restore();
}
