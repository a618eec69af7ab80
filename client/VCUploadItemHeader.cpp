/*
 * Builds the column header of one list and ties its select-all box to the upload manager both
 * ways. Clicking the box asks the manager to emit select-all or unselect-all for that list. The
 * manager's select signal for the same list comes back to clear the box. The type given at
 * construction picks the list, and on the uploading list the box is hidden.
 */
#include "client/VCUploadItemHeader.h"

#include "ui_VCUploadItemHeader.h"
#include "utils/VCUploadMgr.h"
#include "utils/VCUtils.h"

VCUploadItemHeader::VCUploadItemHeader(QWidget* parent, int type)
    : QWidget(parent)
    , ui(new Ui::VCUploadItemHeader)
    , mType(type)
{
    ui->setupUi(this);
    // The rows below hide their box the same way, so the columns stay aligned.
    QSizePolicy policy = ui->checkBox->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    ui->checkBox->setSizePolicy(policy);

    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    if (mType == TypeUploading) {
        ui->checkBox->hide();
        mSelectConnection = connect(manager, &VCUploadMgr::SgnSelectUploadingItem,
                                    this, &VCUploadItemHeader::OnSelectUploadItem);
    } else if (mType == TypeUploaded) {
        mSelectConnection = connect(manager, &VCUploadMgr::SgnSelectUploadedItem,
                                    this, &VCUploadItemHeader::OnSelectUploadItem);
    }
}

VCUploadItemHeader::~VCUploadItemHeader()
{
    // The connection is dropped before ui is deleted, so the slot is not left reaching a deleted
    // box.
    disconnect(mSelectConnection);
    delete ui;
}

void VCUploadItemHeader::on_checkBox_clicked(bool checked)
{
    VCUtils::Log(4, "[UI] VCUploadItemHeader::on_checkBox_clicked, mType=%d\r\n", mType);
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    if (mType == TypeUploading) {
        // With any type other than the two lists, a click emits nothing.
        checked ? manager->EmitSelectAllUploadingItem() : manager->EmitUnselectAllUploadingItem();
    } else if (mType == TypeUploaded) {
        checked ? manager->EmitSelectAllUploadedItem() : manager->EmitUnselectAllUploadedItem();
    }
}

void VCUploadItemHeader::OnSelectUploadItem(bool bSelected)
{
    // A true value is ignored: selecting a row never ticks the select-all box, while an unselect
    // clears it.
    if (!bSelected) {
        ui->checkBox->setChecked(false);
    }
}
