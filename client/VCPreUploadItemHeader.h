#pragma once

#include <QWidget>

namespace Ui {
class VCPreUploadItemHeader;
}

// The column header of the pre-upload list.
class VCPreUploadItemHeader : public QWidget
{
    Q_OBJECT

public:
    explicit VCPreUploadItemHeader(QWidget* parent = nullptr);
    ~VCPreUploadItemHeader() override;

private:
    Ui::VCPreUploadItemHeader* ui;
};
