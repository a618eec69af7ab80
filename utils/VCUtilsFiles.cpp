/*
 * Helpers for naming, showing and sorting files: new GUIDs, readable byte counts, and suffix
 * checks. The suffix checks use case-insensitive regular expressions that must match the whole
 * suffix.
 */
#include "utils/VCUtils.h"

#include <QRegularExpression>
#include <QUuid>

namespace {

bool MatchesWholly(const QString& pattern, const QString& suffix)
{
    // Anchoring makes the whole suffix match, so "mp4x" is rejected while "MP4" is accepted.
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(suffix).hasMatch();
}

} // namespace

QByteArray VCUtils::CreateGuid()
{
    return QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
}

QString VCUtils::FormatFileSize(qint64 size)
{
    if (size < 1024)
        return QStringLiteral("%1B").arg(size);
    static const char* const kUnits[] = {"KB", "MB", "GB"};
    double value = static_cast<double>(size);
    // Divides by 1024 until the value drops below 1024. For example, 1536 becomes 1.5, giving
    // "1.50KB", and 1048576 passes KB to give "1.00MB".
    for (const char* unit : kUnits) {
        value /= 1024.0;
        if (value < 1024.0)
            return QStringLiteral("%1%2").arg(value, 0, 'f', 2).arg(QLatin1String(unit));
    }
    // Reached only when the value is still at least 1024 in GB, so one more division gives TB.
    return QStringLiteral("%1TB").arg(value / 1024.0, 0, 'f', 2);
}

bool VCUtils::IsImageSuffix(const QString& suffix)
{
    return MatchesWholly(QStringLiteral("(png|jpg|jpeg|gif)"), suffix);
}

bool VCUtils::IsSupportedMediaSuffix(const QString& suffix)
{
    return MatchesWholly(QStringLiteral(
        "(mp4|ts|3gp|mpg|mpeg|mpe|dat|vob|asf|avi|wmv|flv|f4v|rm|rmvb|mov|mkv|dv|gif|m2t|m4v|mj2|"
        "mjpeg|mts|ogg|qt|swf|webm|mp3|wma|wav|aac|ra|m4a|flac|ape|ac3|amr|caf|acm|png|jpg|jpeg)"),
        suffix);
}
