#pragma once

#include <QByteArray>
#include <QString>

// The client's helpers without state of their own, one source per concern.
class VCUtils
{
public:
    // A new GUID as 36 lower-case characters, 8-4-4-4-12.
    static QByteArray CreateGuid();
    // "1023B", "1.50KB", "2.00MB", ...
    static QString FormatFileSize(qint64 size);
    // Whole suffix, any case: "png", "jpg", "jpeg", "gif".
    static bool IsImageSuffix(const QString& suffix);
    // Whole suffix, any case: a video, audio or image that can be uploaded.
    static bool IsSupportedMediaSuffix(const QString& suffix);
};
