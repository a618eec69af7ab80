/*
 * Polls the application's top-level widgets every 10 ms for a visible message box, records its
 * text, title and plain text, saves at most one requested screenshot, and then closes the box with
 * the chosen button or with done(0). WaitUntil and SaveScreenshot are the helpers the tests use
 * alongside it.
 */
#include "tests/client/MessageBoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTextDocument>

MessageBoxCatcher::MessageBoxCatcher()
{
    QObject::connect(&mTimer, &QTimer::timeout, [this] { Poll(); });
    mTimer.start(10);
}

void MessageBoxCatcher::Poll()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        QMessageBox* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->isVisible()) {
            continue;
        }
        mTexts << box->text();
        mTitles << box->windowTitle();
        QTextDocument document;
        document.setHtml(box->text());
        // Plain-text boxes keep their text as it is; any other box's text goes through
        // QTextDocument, so tags and entities become what a reader sees.
        mPlainTexts << (box->textFormat() == Qt::PlainText ? box->text() : document.toPlainText());
        if (mScreenshot) {
            SaveScreenshot(*box, mScreenshot);
            mScreenshot = nullptr;
        }
        // button() gives null when mAnswer is NoButton or the box lacks that button, and done(0)
        // then ends the box.
        if (QAbstractButton* answer = box->button(mAnswer)) {
            answer->click();
        } else {
            box->done(0);
        }
    }
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        // Waiting at most 10 ms per pass keeps timers and queued signals running while the
        // condition is polled, the catcher's timer included.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void SaveScreenshot(QWidget& widget, const char* fileName)
{
    QDir().mkpath(QStringLiteral(KUV_ARTEFACT_DIR));
    widget.grab().save(QStringLiteral(KUV_ARTEFACT_DIR "/") + QString::fromLatin1(fileName));
}
