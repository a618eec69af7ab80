#pragma once

#include <QMetaObject>
#include <QWidget>

namespace Ui {
class VCUploadItemHeader;
}

// The column header of the uploading list (type 1) or the uploaded list (type 2),
// whose box selects or unselects every row of its list; any other type connects
// to nothing.
class VCUploadItemHeader : public QWidget
{
    Q_OBJECT

public:
    enum { TypeUploading = 1, TypeUploaded = 2 };

    VCUploadItemHeader(QWidget* parent, int type);
    ~VCUploadItemHeader() override;

private slots:
    void on_checkBox_clicked(bool checked);
    // A row that was unselected clears the select-all box.
    void OnSelectUploadItem(bool bSelected);

private:
    Ui::VCUploadItemHeader* ui;
    int mType;
    QMetaObject::Connection mSelectConnection;
};
