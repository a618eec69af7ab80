#pragma once

#include <map>

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

#include "utils/PendingDeletion.h"

class QNetworkReply;

// Carries the deletions of media through. Each stays in the account's store
// until the service confirms it or says the media does not exist; while the
// service answers with a network error, a time-out, a 5xx or a throttling, it
// is sent again, signed anew, after a pause that doubles up to a cap. Any other
// refusal is logged with the service's code and message and dropped. GUI
// thread only.
class VCMediaDeleter : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFirstRetryPauseMs = 2000;
    static constexpr int kMaxRetryPauseMs = 300000;

    explicit VCMediaDeleter(QObject* parent = nullptr);

    // Keeps the deletion in the store, then carries it out.
    void Delete(const PendingDeletion& deletion);
    // Carries out a deletion the store holds already; one under way is left to go on.
    void CarryOut(const PendingDeletion& deletion);
    // Carries out every deletion an earlier run left in the store.
    void Resume();
    // A deletion's request is on its way; those waiting to be sent again are not.
    bool HasRequestsInFlight() const;
    void SetRetryPauses(int firstMs, int maxMs);

signals:
    // A deletion's request was answered or ended.
    void SgnRequestSettled();

private:
    enum class Verdict { Done, Retry, Dropped };
    struct Entry
    {
        PendingDeletion deletion;
        int failures = 0;
        QPointer<QNetworkReply> reply;
    };

    void Send(const QString& mediaID);
    void OnReply(const QString& mediaID, QNetworkReply* reply);
    // What the answer means for the deletion; why, for the log, when it is not done.
    static Verdict Judge(const PendingDeletion& deletion, QNetworkReply* reply, const QByteArray& data,
                         QString& code, QString& message);
    void Forget(const QString& mediaID);
    int NextPauseMs(int failures) const;

    QNetworkAccessManager mNetworkManager;
    std::map<QString, Entry> mEntries;
    int mFirstRetryPauseMs = kFirstRetryPauseMs;
    int mMaxRetryPauseMs = kMaxRetryPauseMs;
};
