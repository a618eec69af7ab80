#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

class QTreeView;

// Paints the feature tree's rows: the group's icon indented, with an arrow at
// the right edge that follows its expansion; the pages' texts further in.
class IndentItemDelegate : public QStyledItemDelegate
{
public:
    explicit IndentItemDelegate(QTreeView* treeView);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTreeView* mTreeView;
    // Owned here, not static, so that no pixmap outlives the application object.
    QIcon mArrowUp;
    QIcon mArrowDown;
};
