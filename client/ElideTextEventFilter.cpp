/*
 * Replaces a combo box's own painting. On a paint event of a combo box, the style draws the
 * control's frame, arrow and icon, then the filter draws the current text itself, elided at the
 * right to the edit field's width, and swallows the event. Any other event, or any object that is
 * not a combo box, goes to the base filter.
 */
#include "client/ElideTextEventFilter.h"

#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

ElideTextEventFilter::ElideTextEventFilter(QObject* parent)
    : QObject(parent)
{
}

bool ElideTextEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    QComboBox* combo = qobject_cast<QComboBox*>(watched);
    if (event->type() != QEvent::Paint || !combo) {
        return QObject::eventFilter(watched, event);
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    option.currentText = combo->currentText();
    option.editable = combo->isEditable();
    if (combo->currentIndex() >= 0) {
        option.currentIcon = combo->itemIcon(combo->currentIndex());
    }
    QPainter painter(combo);
    // drawComplexControl for CC_ComboBox does not draw the label text, so the elided text drawn
    // below is the only text on the combo.
    combo->style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, combo);
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    const QString elided = option.fontMetrics.elidedText(option.currentText, Qt::ElideRight, field.width());
    painter.drawText(field, Qt::AlignLeft | Qt::AlignVCenter, elided);
    // Returning true stops the combo's own paintEvent, which would otherwise paint the full text
    // over the elided one.
    return true;
}
