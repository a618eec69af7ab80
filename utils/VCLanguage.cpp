/*
 * Keeps the interface language in an INI file that is opened afresh on each call, and one global
 * translator. SetLanguage deletes the previous translator, loads the catalogue from the resources,
 * saves the choice and installs the new one.
 */
#include "utils/VCLanguage.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {

const char kConfigFile[] = "config.ini";
const char kTranslatorKey[] = "translator";

// The one translator installed in the application.
QTranslator* gTranslator = nullptr;

} // namespace

bool IsEnglishLanguage()
{
    QSettings settings(QString::fromLatin1(kConfigFile), QSettings::IniFormat);
    const QString language = settings.value(QString::fromLatin1(kTranslatorKey)).toString();
    // e.g. "en" or "fr" reads as English; "zh" or a missing key reads as Chinese.
    return !language.isEmpty() && language != QLatin1String("zh");
}

void ApplySavedLanguage(QApplication* app)
{
    SetLanguage(app, IsEnglishLanguage());
}

void SetLanguage(QApplication* app, bool english)
{
    if (gTranslator) {
        app->removeTranslator(gTranslator);
        delete gTranslator;
    }
    gTranslator = new QTranslator;
    // Also sets the default locale that QLocale formatting uses.
    QLocale::setDefault(QLocale(english ? QLocale::English : QLocale::Chinese, QLocale::AnyCountry));
    gTranslator->load(english ? QStringLiteral(":/tr/KuvVodClient_en.qm")
                              : QStringLiteral(":/tr/KuvVodClient_zh.qm"));
    {
        // Scoped so that the settings object writes the choice out when it ends, before the
        // translator is installed.
        QSettings settings(QString::fromLatin1(kConfigFile), QSettings::IniFormat);
        settings.setValue(QString::fromLatin1(kTranslatorKey),
                          english ? QStringLiteral("en") : QStringLiteral("zh"));
    }
    app->installTranslator(gTranslator);
}
