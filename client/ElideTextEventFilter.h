#pragma once

#include <QObject>

// Paints a combo box itself, with its current text elided at the right to the
// edit field, so that a long name stays readable in a narrow chooser.
class ElideTextEventFilter : public QObject
{
public:
    explicit ElideTextEventFilter(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
