#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QWidget>

#include "utils/OpenApiRecords.h"
#include "utils/UploadItemInfo.h"

namespace Ui {
class VCPreUploadItem;
}

// One file that the user added but has not started yet, with the choosers that
// decide how it will be uploaded. Its temporary media id keys its stored record.
class VCPreUploadItem : public QWidget
{
    Q_OBJECT

public:
    explicit VCPreUploadItem(QWidget* parent = nullptr);
    ~VCPreUploadItem() override;

    // Takes a newly added file; IsValid and GetErrorText tell whether it can go.
    void SetFile(const QString& filePath);
    bool IsValid() const;
    QString GetErrorText() const;
    // Fills the widgets of a row made by SetFile.
    void InitWidgets();
    // Restores a row stored with status 0.
    void SetUploadItemInfo(const UploadItemInfo& info);
    // The record to upload; the main window adds the region and the status.
    UploadItemInfo GetUploadItemInfo() const;
    // Deletes the stored record; on success the row asks to be taken out.
    bool DeleteRecord();
    void RefreshCategoryCombo();
    void RefreshTemplateOrWorkflowCombo();

private slots:
    void on_btnDelete_clicked();
    void OnTemplateGroupsUpdate();
    void OnCategoriesUpdate();
    void OnGlobalTemplateOrWorkflowUpdate();
    void OnGlobalCategoryUpdate();
    void OnWorkTypeUpdate(WorkType& workType);

private:
    void ShowFileWidgets();
    bool IsImage() const;
    qint32 ChosenCategory() const;
    QString ChosenTemplateOrWorkflow(const QString& kept) const;
    // A pick of the user's in the row's own choosers is kept, so that a list
    // that comes again shows it still.
    void KeepChosenCategory(int index);
    void KeepChosenTemplateOrWorkflow(int index);

    Ui::VCPreUploadItem* ui;
    QString mMediaId;
    QString mFilePath;
    QString mFileName;
    QString mErrorText;
    QString mTitle;
    QString mFormat;
    QString mSizeText;
    QString mTemplateGroupId;
    QString mWorkflowId;
    qint32 mCateId = -1;
    qint64 mFileSize = 0;
    bool mValid = false;
    QList<QMetaObject::Connection> mConnections;
};
