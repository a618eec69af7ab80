/*
 * Builds the pre-upload list's column header from its generated form, and frees the form on
 * destruction.
 */
#include "client/VCPreUploadItemHeader.h"

#include "ui_VCPreUploadItemHeader.h"

VCPreUploadItemHeader::VCPreUploadItemHeader(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::VCPreUploadItemHeader)
{
    ui->setupUi(this);
}

VCPreUploadItemHeader::~VCPreUploadItemHeader()
{
    delete ui;
}
