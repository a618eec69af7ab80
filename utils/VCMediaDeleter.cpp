/*
 * Sends the service's DeleteVideo or DeleteImage request for each pending deletion and judges each
 * answer as done, dropped or to be sent again. mEntries holds one Entry per media id, so an id has
 * at most one request under way or waiting. Forget removes both the entry and the store's copy, so
 * Done and Dropped end a deletion for good. Send reads the current access key and signs a new URL
 * each time, OnReply hands the answer to Judge, and on Retry Send is scheduled again after
 * NextPauseMs, with the failure count kept in the entry.
 */
#include "utils/VCMediaDeleter.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"
#include "utils/VCUtils.h"

namespace {

const char* ActionOf(const PendingDeletion& deletion)
{
    return deletion.image ? "DeleteImage" : "DeleteVideo";
}

VCUtils::ParamMap ParamsOf(const PendingDeletion& deletion)
{
    const QByteArray id = deletion.mediaID.toUtf8();
    // An image deletion names the type of its ids as ImageId; either list carries just the one id.
    if (deletion.image)
        return {{"Action", ActionOf(deletion)}, {"DeleteImageType", "ImageId"}, {"ImageIds", id}};
    return {{"Action", ActionOf(deletion)}, {"VideoIds", id}};
}

// A missing member or one that is no array counts as an empty list.
bool Lists(const QJsonObject& root, const char* member, const QString& mediaID)
{
    const QJsonArray ids = root.value(QLatin1String(member)).toArray();
    return std::any_of(ids.begin(), ids.end(), [&](const QJsonValue& id) { return id.toString() == mediaID; });
}

QByteArray Excerpt(const QString& text)
{
    return VCUtils::LogExcerpt(text.toUtf8());
}

} // namespace

VCMediaDeleter::VCMediaDeleter(QObject* parent) : QObject(parent), mNetworkManager(this)
{
}

void VCMediaDeleter::Delete(const PendingDeletion& deletion)
{
    // A store failure does not stop the deletion: it is still sent now, only not resumed after a
    // restart.
    if (!VCStorage::GetInstance().AddPendingDeletion(deletion)) {
        VCUtils::Log(2, "[VCMediaDeleter] %s of %s is not kept for the next start", ActionOf(deletion),
                     deletion.mediaID.toUtf8().constData());
    }
    CarryOut(deletion);
}

void VCMediaDeleter::CarryOut(const PendingDeletion& deletion)
{
    // An empty id is never sent; a repeated id returns without a new request, so the deletion
    // under way keeps its failure count.
    if (deletion.mediaID.isEmpty() || mEntries.count(deletion.mediaID))
        return;
    // The entry must exist before Send, which looks it up by id.
    mEntries[deletion.mediaID].deletion = deletion;
    Send(deletion.mediaID);
}

void VCMediaDeleter::Resume()
{
    const QList<PendingDeletion> left = VCStorage::GetInstance().ListPendingDeletions();
    if (!left.isEmpty())
        VCUtils::Log(4, "[VCMediaDeleter] %d deletions left by an earlier run", int(left.size()));
    for (const PendingDeletion& deletion : left)
        CarryOut(deletion);
}

bool VCMediaDeleter::HasRequestsInFlight() const
{
    // reply is a QPointer, so it reads null once the reply object is deleted as well as after
    // OnReply clears it; an entry waiting on its retry timer has a null reply.
    return std::any_of(mEntries.cbegin(), mEntries.cend(), [](const auto& entry) { return !entry.second.reply.isNull(); });
}

void VCMediaDeleter::SetRetryPauses(int firstMs, int maxMs)
{
    mFirstRetryPauseMs = firstMs;
    mMaxRetryPauseMs = maxMs;
}

void VCMediaDeleter::Send(const QString& mediaID)
{
    const auto found = mEntries.find(mediaID);
    // Returns quietly when no entry is kept for the id.
    if (found == mEntries.end())
        return;
    Entry& entry = found->second;
    if (VCStorage::GetInstance().HoldsUploadItem(mediaID)) {
        // The service gave the id again, to an upload that is kept: the media is
        // that upload's now.
        VCUtils::Log(2, "[VCMediaDeleter] %s of %s dropped: a kept upload holds that media", ActionOf(entry.deletion),
                     mediaID.toUtf8().constData());
        Forget(mediaID);
        return;
    }
    QString accessKeyId;
    QString accessKeySecret;
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    // The key is read on every attempt, so a retry after a key change signs with the new key.
    manager->GetAccessKey(accessKeyId, accessKeySecret);
    // Signed anew for every attempt: a nonce goes out once.
    const QByteArray url = VCUtils::BuildSignedUrl(accessKeyId.toUtf8(), accessKeySecret.toUtf8(),
                                                   VCUtils::GetEndpointByRegion(entry.deletion.region.toUtf8()),
                                                   "GET", ParamsOf(entry.deletion));
    if (url.isEmpty()) {
        // No endpoint will ever answer for a region that is not in the table.
        VCUtils::Log(2, "[VCMediaDeleter] %s of %s dropped: the region %s is unknown", ActionOf(entry.deletion),
                     mediaID.toUtf8().constData(), entry.deletion.region.toUtf8().constData());
        Forget(mediaID);
        return;
    }
    VCUtils::Log(4, "[VCMediaDeleter] http request, url: %s", VCUtils::UrlForLog(url).constData());
    QNetworkReply* reply = VCUtils::SendOpenApiRequest(mNetworkManager, url, manager->GetRequestDeadline());
    // Storing the reply marks the request as in flight and lets OnReply tell this reply from any
    // other.
    entry.reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, mediaID, reply] { OnReply(mediaID, reply); });
}

void VCMediaDeleter::OnReply(const QString& mediaID, QNetworkReply* reply)
{
    // Queued for deletion before any return, so a reply that is ignored is freed too.
    reply->deleteLater();
    const auto found = mEntries.find(mediaID);
    // A reply that no longer belongs to an entry is ignored.
    if (found == mEntries.end() || found->second.reply != reply)
        return;
    Entry& entry = found->second;
    // Cleared first so that HasRequestsInFlight is false while a retry waits.
    entry.reply = nullptr;
    const QByteArray data = VCUtils::ReadReplyBody(reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const char* action = ActionOf(entry.deletion);
    VCUtils::Log(4, "[VCMediaDeleter] %s answered, media:%s, http status:%d, data:%s", action,
                 mediaID.toUtf8().constData(), status, VCUtils::LogExcerpt(data).constData());
    QString code;
    QString message;
    switch (Judge(entry.deletion, reply, data, code, message)) {
    case Verdict::Done:
        VCUtils::Log(4, "[VCMediaDeleter] %s done, media:%s", action, mediaID.toUtf8().constData());
        Forget(mediaID);
        break;
    case Verdict::Dropped:
        VCUtils::Log(2, "[VCMediaDeleter] %s failed, media:%s, http status:%d, code:%s, message:%s; dropped", action,
                     mediaID.toUtf8().constData(), status, Excerpt(code).constData(), Excerpt(message).constData());
        Forget(mediaID);
        break;
    case Verdict::Retry: {
        // e.g. with the default pauses, failures 1, 2 and 3 wait 2000, 4000 and 8000 ms; the ninth
        // and later wait the 300000 ms cap.
        const int pause = NextPauseMs(++entry.failures);
        VCUtils::Log(2, "[VCMediaDeleter] %s failed, media:%s, http status:%d, code:%s, message:%s; sent again in %d ms",
                     action, mediaID.toUtf8().constData(), status, Excerpt(code).constData(),
                     Excerpt(message).constData(), pause);
        // The timer is tied to this object, so it does not fire after the deleter is gone; Send
        // then looks the entry up again.
        QTimer::singleShot(pause, this, [this, mediaID] { Send(mediaID); });
        break;
    }
    }
    // Emitted for every verdict, including when a retry is scheduled.
    emit SgnRequestSettled();
}

VCMediaDeleter::Verdict VCMediaDeleter::Judge(const PendingDeletion& deletion, QNetworkReply* reply,
                                              const QByteArray& data, QString& code, QString& message)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonDocument document = QJsonDocument::fromJson(data);
    const QJsonObject root = document.object();
    // Read before any check so that every verdict can log them; a body that is no JSON leaves both
    // empty.
    code = root.value(QLatin1String("Code")).toString();
    message = root.value(QLatin1String("Message")).toString();
    // Time-out and oversize are checked before the status: their own message replaces the
    // service's, and both are retried.
    if (VCUtils::IsTimedOutReply(reply)) {
        message = VCUtils::TimedOutReplyMessage();
        return Verdict::Retry;
    }
    if (VCUtils::IsOversizedReply(reply)) {
        message = VCUtils::OversizedReplyMessage();
        return Verdict::Retry;
    }
    // The service's message wins; the network error text only fills an empty one.
    if (message.isEmpty())
        message = VCUtils::IsConnectionLostReply(reply) ? VCUtils::ConnectionLostMessage() : VCUtils::ReplyErrorText(reply);
    // No answer, a service that stumbles, or one that asks to slow down.
    if (status == 0 || status >= 500 || status == 429 || code.startsWith(QLatin1String("Throttling")))
        return Verdict::Retry;
    // A success answer that carries an error code confirms nothing either: it is
    // judged by its code below.
    if (status >= 200 && status < 300 && code.isEmpty()) {
        // Anything but the service's own answer confirms nothing.
        if (!document.isObject()) {
            message = QStringLiteral("The answer is no JSON object.");
            return Verdict::Retry;
        }
        // The list is chosen by deletion.image, e.g. an image deletion whose id appears in
        // ForbiddenImageIds is dropped, not retried.
        if (Lists(root, deletion.image ? "ForbiddenImageIds" : "ForbiddenVideoIds", deletion.mediaID)) {
            code = QStringLiteral("Forbidden");
            message = QStringLiteral("The service refuses to delete the media.");
            return Verdict::Dropped;
        }
        // Deleted, or listed among the ids that do not exist.
        return Verdict::Done;
    }
    // The media does not exist (any more). Only a code about the media says so:
    // an unknown key or action is "not found" too, with the media still there.
    static const QRegularExpression mediaNotFound(
        QStringLiteral("^Invalid(Video|Image|Media)\\w*\\.(NotFound|NotExist)$"));
    // e.g. "InvalidVideo.NotFound" or "InvalidImageId.NotExist" count as done; an empty code on a
    // 4xx, a 2xx that carries a code, or a NotFound about a key drop the deletion.
    return mediaNotFound.match(code).hasMatch() ? Verdict::Done : Verdict::Dropped;
}

void VCMediaDeleter::Forget(const QString& mediaID)
{
    // The stored copy goes too, so the deletion is not resumed at the next start.
    VCStorage::GetInstance().RemovePendingDeletion(mediaID);
    mEntries.erase(mediaID);
}

int VCMediaDeleter::NextPauseMs(int failures) const
{
    // failures is at least 1 here, so the first pause is the first value; the shift stops at 20
    // and is done in 64 bits, e.g. 2000 << 20 is about two billion, which the cap below then cuts
    // down.
    const qint64 pause = qint64(mFirstRetryPauseMs) << std::min(failures - 1, 20);
    return int(std::min<qint64>(pause, mMaxRetryPauseMs));
}
