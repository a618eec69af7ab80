/*
 * Tests the stored interface language and the translation catalogues. The choice lives under the
 * "translator" key of config.ini in the working folder; IsEnglishLanguage reads it, and
 * SetLanguage and ApplySavedLanguage both write it and load the catalogue that QObject::tr and
 * QCoreApplication::translate then use. The cases check the default with no file, switching both
 * ways, which stored values count as Chinese, texts looked up by context and id, ids the code
 * needs in both catalogues, and that the program's own failure texts keep the same placeholders in
 * both languages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include "utils/VCLanguage.h"
#include "utils/VCUtils.h"

namespace {

// A fresh QSettings on the same relative file reads what the code under test wrote; an absent key
// gives an empty string.
QString Translator()
{
    return QSettings(QStringLiteral("config.ini"), QSettings::IniFormat)
        .value(QStringLiteral("translator")).toString();
}

// Writes the key directly, without loading any catalogue, so IsEnglishLanguage can be fed raw
// values; the temporary QSettings is destroyed at the end of the statement.
void WriteTranslator(const QString& value)
{
    QSettings(QStringLiteral("config.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("translator"), value);
}

// Each case runs in an empty working folder, so config.ini starts absent.
TEST(LanguageTest, NoConfigMeansChineseAndStartUpWritesIt)
{
    // The whole case depends on this precondition: nothing stored yet.
    ASSERT_FALSE(QFile::exists(QStringLiteral("config.ini")));
    EXPECT_FALSE(IsEnglishLanguage());
    // With no stored value, start-up both loads the Chinese catalogue and writes "zh", as the next
    // two checks show.
    ApplySavedLanguage(qApp);
    EXPECT_EQ(Translator(), QStringLiteral("zh"));
    EXPECT_EQ(QObject::tr("ID_Uploading"), QStringLiteral("正在上传"));
    EXPECT_EQ(QCoreApplication::translate("VCLoginDlg", "ID_Welcome"),
              QStringLiteral("欢迎使用视频点播客户端"));
}

TEST(LanguageTest, SwitchingShowsTheOtherCatalogueAndStoresIt)
{
    SetLanguage(qApp, true);
    EXPECT_EQ(Translator(), QStringLiteral("en"));
    EXPECT_TRUE(IsEnglishLanguage());
    EXPECT_EQ(QObject::tr("ID_Has_Uploaded "), QStringLiteral("has uploaded"));
    // One id, two texts: the form's context differs from the code's.
    EXPECT_EQ(QCoreApplication::translate("VCUploadItem", "ID_Error_Msg"), QStringLiteral("Error"));
    // Same id under the QObject context, giving a different English text than under VCUploadItem.
    EXPECT_EQ(QObject::tr("ID_Error_Msg"), QStringLiteral("Error Message"));
    // An empty translation and an id the catalogue lacks show as the id itself.
    EXPECT_EQ(QObject::tr("ID_Changed_Language_en"), QStringLiteral("ID_Changed_Language_en"));
    EXPECT_EQ(QCoreApplication::translate("VCLoginDlg", "AccessKey ID:"), QStringLiteral("AccessKey ID:"));

    // Switching back must replace the English catalogue, not stack on it: the same id now gives
    // its Chinese text.
    SetLanguage(qApp, false);
    EXPECT_EQ(Translator(), QStringLiteral("zh"));
    EXPECT_EQ(QObject::tr("ID_Has_Uploaded "), QStringLiteral("已上传"));
    // An id whose text is English inside the Chinese catalogue comes back as that text.
    EXPECT_EQ(QObject::tr("ID_Setting_Lang_en"), QStringLiteral("Changed to english"));
}

TEST(LanguageTest, OnlyExactlyZhIsChinese)
{
    // The comparison is exact and case-sensitive: "ZH" counts as English, while an empty value
    // counts as Chinese, the same as a missing file.
    const struct {
        const char* value;
        bool english;
    } cases[] = {{"zh", false}, {"ZH", true}, {"en", true}, {"fr", true}, {"", false}};
    for (const auto& c : cases) {
        WriteTranslator(QString::fromLatin1(c.value));
        EXPECT_EQ(IsEnglishLanguage(), c.english) << c.value;
    }
}

// Texts the windows show as they stand, in both languages.
TEST(LanguageTest, CataloguesHoldTheWindowsOwnTexts)
{
    const struct {
        const char* context;
        const char* id;
        const char* english;
        const char* chinese;
    } cases[] = {
        {"QObject", "ID_Upload_Manager", "Upload Management", "\u4e0a\u4f20\u7ba1\u7406"},
        {"QObject", "ID_Upload_Prepare", "Preparing", "\u4e0a\u4f20\u51c6\u5907"},
        {"QObject", "ID_Start_upload", "Upload", nullptr},
        {"QObject", "ID_Batch_Delete", "Batch Delete", "\u4e00\u952e\u6e05\u9664"},
        {"QObject", "ID_No_File_Selected", "No file selected. Select the files that you want to delete.", nullptr},
        {"VCMainDlg", "ID_Batch_Delete", "Clear All", "\u4e00\u952e\u6e05\u9664"},
        {"VCMainDlg", "ID_Delete_Record", "clear selected", "\u6e05\u9664\u8bb0\u5f55"},
        {"VCMainDlg", "ID_Start_upload2", "Start", "\u5f00\u59cb\u4e0a\u4f20"},
        {"VCMainDlg", "ID_DRAG_FILE", "Click or drag the file here to upload", nullptr},
        {"VCLoginDlg", "ID_Welcome", "Welcome to ZorvikVodClient", nullptr},
    };
    // Each pass sets the language before its lookups, so the English pass and the Chinese pass
    // each read their own catalogue.
    for (bool english : {true, false}) {
        SetLanguage(qApp, english);
        for (const auto& c : cases) {
            // A null Chinese entry skips that row in the Chinese pass; it is checked in English
            // only.
            const char* expected = english ? c.english : c.chinese;
            if (expected) {
                EXPECT_EQ(QCoreApplication::translate(c.context, c.id), QString::fromUtf8(expected))
                    << c.context << " " << c.id << " english=" << english;
            }
        }
    }
}

// The ids the code and the forms look up, in both catalogues.
TEST(LanguageTest, BothCataloguesHoldTheRowAndLoginTexts)
{
    // Each id must translate to something other than itself in both languages, since an id the
    // catalogue lacks comes back unchanged.
    const char* ids[] = {"ID_Waiting_upload", "ID_Uploading", "ID_Paused", "ID_Upload_Failed",
                         "ID_Retry", "ID_Start", "ID_Token_invalid", "ID_File_Changed",
                         "ID_Not_Video_PIC", "ID_File_Not_Exist", "ID_Copy", "ID_Login_Failed",
                         "ID_Learn_More_Acc", "ID_East_China", "ID_US_WEST"};
    for (bool english : {true, false}) {
        SetLanguage(qApp, english);
        for (const char* id : ids) {
            EXPECT_NE(QObject::tr(id), QString::fromLatin1(id)) << id << " english=" << english;
        }
    }
    SetLanguage(qApp, true);
    // The source literal is a backslash followed by n, so the tip must hold those two characters,
    // not a line break.
    EXPECT_TRUE(QObject::tr("ID_Uploading_tips").contains(QStringLiteral("\\n")));
}

// The failures the program words itself speak the interface's language, with
// the same places for what it fills in; in English they read as before they
// had ids.
TEST(LanguageTest, TheProgramsOwnFailuresSpeakTheLanguage)
{
    const char* ids[] = {
        "ID_AccessKey_Not_Folder", "ID_Account_Folder_Not_Writable", "ID_Account_In_Use", "ID_Account_Lock_Not_File",
        "ID_Checkpoint_Folder_Not_Made", "ID_Media_Id_Held", "ID_Media_Id_Mismatch", "ID_Media_Id_Not_Folder", "ID_Record_Not_Deleted",
        "ID_Record_Not_Written", "ID_Reply_Lacks_Credential", "ID_Reply_Not_Json", "ID_Reply_Too_Large",
        "ID_Store_Not_Opened", "ID_Store_Unwritten_Close", "ID_Store_Write_Failed", "ID_Unknown_Region",
        "ID_Upload_Auth_Refused", "ID_Uploader_Refused_Call", "ID_Uploader_Refused_Credential",
        "ID_Uploader_Refused_File", "ID_Uploader_Refused_Start",
    };
    // Matches a percent sign and one digit, as in %1 or %2.
    const QRegularExpression placeholder(QStringLiteral("%\\d"));
    // Any ideograph in the U+4E00 to U+9FFF block counts as Chinese.
    const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    // The language is switched twice per id so both texts of the same id are compared.
    for (const char* id : ids) {
        SetLanguage(qApp, true);
        const QString english = QObject::tr(id);
        SetLanguage(qApp, false);
        const QString zh = QObject::tr(id);
        EXPECT_NE(english, QString::fromLatin1(id)) << id;
        EXPECT_FALSE(english.contains(chinese)) << id;
        EXPECT_TRUE(zh.contains(chinese)) << id << " " << zh.toStdString();
        QStringList englishPlaces;
        QStringList zhPlaces;
        for (auto it = placeholder.globalMatch(english); it.hasNext();) {
            englishPlaces << it.next().captured();
        }
        for (auto it = placeholder.globalMatch(zh); it.hasNext();) {
            zhPlaces << it.next().captured();
        }
        // Sorted because the order of the filled-in values may differ between languages: "%2 ...
        // %1" and "%1 ... %2" both pass, a missing or extra %n does not.
        englishPlaces.sort();
        zhPlaces.sort();
        EXPECT_EQ(zhPlaces, englishPlaces) << id;
    }
    SetLanguage(qApp, true);
    // In English, the text and the message for an oversized reply must be equal.
    EXPECT_EQ(VCUtils::OversizedReplyText(), VCUtils::OversizedReplyMessage());
    // %1 takes the store's path and %2 the reason, in that order.
    EXPECT_EQ(QObject::tr("ID_Store_Write_Failed").arg(QStringLiteral("/a/vod2.db"), QStringLiteral("disk full")),
              QStringLiteral("The upload records cannot be written to /a/vod2.db: disk full\n\nUploads are not "
                             "started while their records cannot be written. What could not be written is written "
                             "as soon as the store can be written again."));
    EXPECT_EQ(QObject::tr("ID_Media_Id_Held").arg(QStringLiteral("v1")),
              QStringLiteral("The service gave this file the media id v1, which another upload already holds. "
                             "Nothing was uploaded; Retry asks for a new id."));
    EXPECT_EQ(QObject::tr("ID_Account_In_Use"),
              QStringLiteral("This AccessKey ID is in use by another KuvVodClient on this computer. "
                             "Close that program first."));
}

} // namespace
