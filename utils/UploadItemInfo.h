#pragma once

#include <QMetaType>
#include <QString>

// 0 a pre-upload row saved at exit, 1 waiting, 2 uploading, 3 paused,
// 4 uploaded, 5 failed.
// Fixed to int: a stored record may hold any number, which the lists skip.
enum UploadStatus : int {
    UploadStatusPreUpload = 0,
    UploadStatusWaiting = 1,
    UploadStatusUploading = 2,
    UploadStatusPaused = 3,
    UploadStatusUploaded = 4,
    UploadStatusFailed = 5,
};
Q_DECLARE_METATYPE(UploadStatus)

// One upload row's record. fileName, format and sizeText are not stored: they
// come back empty from the store. A video's workflowId and the storage
// location a row was queued with are stored in extJson, which otherwise holds
// an image's credential reply.
struct UploadItemInfo
{
    QString mediaID;
    QString uploadID;
    QString filePath;
    QString fileName;
    QString title;
    QString format;
    QString sizeText;
    QString templateGroupId;
    QString workflowId;
    QString tags;
    QString description;
    QString extJson;
    QString region;
    // Empty: the service's default location of the region.
    QString storageLocation;
    qint32 cateId = -1;
    qint64 fileSize = 0;
    UploadStatus status = UploadStatusPreUpload;
    // Percent; once uploaded, the finish time in seconds since 1970.
    double uploadPercent = 0.0;
    QString error_code;
    QString error_message;
};
