#pragma once

#include <functional>

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>

// Closes every message box that a test's code opens modally and keeps its
// text: a box's exec() runs its own event loop, in which the catcher's timer
// still fires.
class MessageBoxCatcher
{
public:
    MessageBoxCatcher();

    // The button pressed in the boxes from now on; without one (the default)
    // a box ends as Escape ends it.
    void SetAnswer(QMessageBox::StandardButton answer) { mAnswer = answer; }

    // The next box caught is saved as a screenshot (SaveScreenshot) before it closes.
    void ScreenshotNextBox(const char* fileName) { mScreenshot = fileName; }

    QStringList Texts() const { return mTexts; }
    QStringList Titles() const { return mTitles; }
    // Plain rich text of the last box as a reader sees it.
    QString LastPlainText() const { return mPlainTexts.isEmpty() ? QString() : mPlainTexts.last(); }

private:
    void Poll();

    QTimer mTimer;
    QMessageBox::StandardButton mAnswer = QMessageBox::NoButton;
    QStringList mTexts;
    QStringList mPlainTexts;
    QStringList mTitles;
    const char* mScreenshot = nullptr;
};

class QWidget;

// Saves what the widget shows under the build folder's artefacts, for a person to look at.
void SaveScreenshot(QWidget& widget, const char* fileName);

// Runs the event loop until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);
