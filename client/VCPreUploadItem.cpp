/*
 * A widget row for one file the user has added but not yet queued. It holds the title, tags and
 * description, plus the category and the template-group-or-workflow choices, and GetUploadItemInfo
 * turns all of these into the record to upload. A row is filled either from a new file through
 * SetFile then InitWidgets, or from a stored record through SetUploadItemInfo; both paths end in
 * ShowFileWidgets, which fills the two choosers from VCUploadMgr. The manager's list and
 * global-choice signals refill the choosers as lists arrive. The row keeps its own ids in mCateId,
 * mTemplateGroupId and mWorkflowId so that each refill can select them again. Its media id carries
 * a temporary prefix until a credential reply in VCUploadItem swaps it for the service's id.
 */
#include "client/VCPreUploadItem.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QFontMetrics>

#include "client/ElideTextEventFilter.h"
#include "ui_VCPreUploadItem.h"
#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"
#include "utils/VCUtils.h"

namespace {

// Marks a media id as temporary; VCUploadItem::IsPreUpload tests for the same prefix, so the two
// must stay equal.
const char kPreUploadPrefix[] = "preupload:";

// Opens the drop-down wide enough for its longest entry.
void SizePopupToItems(QComboBox* combo)
{
    // Widths are measured with a copy of the combo's font set to 13 pixels; the combo's own font
    // is left unchanged.
    QFont font = combo->font();
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i) {
        widest = qMax(widest, metrics.boundingRect(combo->itemText(i)).width());
    }
    // Only the popup view widens; with no entries its minimum width becomes 0.
    combo->view()->setMinimumWidth(widest);
}

} // namespace

VCPreUploadItem::VCPreUploadItem(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::VCPreUploadItem)
{
    ui->setupUi(this);
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    // The manager's connections are collected so the destructor can cut them before ui is deleted;
    // the two chooser connections below end with the row's own child widgets.
    mConnections << connect(manager, &VCUploadMgr::SgnTemplateGroupsUpdate,
                            this, &VCPreUploadItem::OnTemplateGroupsUpdate)
                 << connect(manager, &VCUploadMgr::SgnCategoriesUpdate,
                            this, &VCPreUploadItem::OnCategoriesUpdate)
                 << connect(manager, &VCUploadMgr::SgnSelectedTemplateOrWorkflowUpdate,
                            this, &VCPreUploadItem::OnGlobalTemplateOrWorkflowUpdate)
                 << connect(manager, &VCUploadMgr::SgnSelectedCategoryUpdate,
                            this, &VCPreUploadItem::OnGlobalCategoryUpdate);
    // Refills block the choosers' signals: only the user's picks come here.
    connect(ui->comboCategory, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VCPreUploadItem::KeepChosenCategory);
    connect(ui->combotTemplateGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VCPreUploadItem::KeepChosenTemplateOrWorkflow);
}

VCPreUploadItem::~VCPreUploadItem()
{
    for (const QMetaObject::Connection& connection : mConnections) {
        disconnect(connection);
    }
    delete ui;
}

void VCPreUploadItem::SetFile(const QString& filePath)
{
    // The path is kept even when the file is then rejected.
    mFilePath = filePath;
    const QFileInfo file(filePath);
    // An empty or missing path leaves the row invalid with a select-file message, and with no
    // media id, title or choices.
    if (filePath.isEmpty() || !file.exists()) {
        mValid = false;
        mErrorText = QObject::tr("ID_Select_File");
        return;
    }
    // Each call builds a new id from a GUID, so adding the same file twice still gives two
    // separate records.
    mMediaId = QString::fromLatin1(kPreUploadPrefix) + QString::fromLatin1(VCUtils::CreateGuid());
    // completeBaseName drops only the last suffix: "clip.final.mp4" gives title "clip.final" and
    // format "mp4".
    mTitle = file.completeBaseName();
    mFileName = file.fileName();
    mFormat = file.suffix();
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    // A new row starts from the choices currently selected in the manager; the KeepChosen and
    // OnGlobal slots change them later.
    mTemplateGroupId = manager->GetSelectedTemplateGroup().templateGroupId;
    mWorkflowId = manager->GetSelectedWorkflow().workflowId;
    mCateId = manager->GetSelectedCategory().cateId;
    mFileSize = file.size();
    mSizeText = VCUtils::FormatFileSize(mFileSize);
    // Only a supported media suffix sets mValid; otherwise it is not set here and an error text is
    // stored instead.
    if (VCUtils::IsSupportedMediaSuffix(mFormat)) {
        mValid = true;
    } else {
        mErrorText = QObject::tr("ID_File_Not_Found");
    }
}

bool VCPreUploadItem::IsValid() const
{
    return mValid;
}

QString VCPreUploadItem::GetErrorText() const
{
    return mErrorText;
}

// Meant for a row made by SetFile; the restore path calls ShowFileWidgets itself.
void VCPreUploadItem::InitWidgets()
{
    ShowFileWidgets();
}

void VCPreUploadItem::ShowFileWidgets()
{
    ui->editTitle->setText(mTitle);
    ui->labelFormat->setText(mFormat);
    ui->labelSize->setText(mSizeText);
    ui->combotTemplateGroup->installEventFilter(new ElideTextEventFilter(ui->combotTemplateGroup));
    // The template chooser is filled before the category chooser; each selects the row's kept id
    // if its list holds that id.
    RefreshTemplateOrWorkflowCombo();
    RefreshCategoryCombo();
}

void VCPreUploadItem::SetUploadItemInfo(const UploadItemInfo& info)
{
    // These fields come back from the stored record; file name, format and size text are worked
    // out again from the file on disk.
    mMediaId = info.mediaID;
    mFilePath = info.filePath;
    mFileSize = info.fileSize;
    mTitle = info.title;
    mCateId = info.cateId;
    mTemplateGroupId = info.templateGroupId;
    mWorkflowId = info.workflowId;
    ui->editTags->setText(info.tags);
    ui->editDescription->setText(info.description);
    // With no path or a missing file, the widgets keep their form defaults, apart from tags and
    // description.
    if (mFilePath.isEmpty()) {
        return;
    }
    const QFileInfo file(mFilePath);
    if (!file.exists()) {
        return;
    }
    mFileName = file.fileName();
    mFormat = file.suffix();
    // The size text comes from the file as it is now, while mFileSize keeps the stored size.
    mSizeText = VCUtils::FormatFileSize(file.size());
    ShowFileWidgets();
}

UploadItemInfo VCPreUploadItem::GetUploadItemInfo() const
{
    UploadItemInfo info;
    info.mediaID = mMediaId;
    // An image has no category chooser: it goes without a category (-1), as a
    // video without a choice does, never as category 0.
    info.cateId = IsImage() ? -1 : ChosenCategory();
    info.description = ui->editDescription->text();
    info.filePath = mFilePath;
    info.fileName = mFileName;
    info.format = mFormat;
    // Title, tags and description are read from the edits, so the user's typing since the last
    // refresh is included.
    info.title = ui->editTitle->text();
    info.sizeText = ui->labelSize->text();
    info.fileSize = mFileSize;
    info.tags = ui->editTags->text();
    // Only the id for the current work type is filled; the other one is not set here.
    if (VCUploadMgr::GetInstance()->IsTranscodeWorkType()) {
        info.templateGroupId = ChosenTemplateOrWorkflow(mTemplateGroupId);
    } else {
        info.workflowId = ChosenTemplateOrWorkflow(mWorkflowId);
    }
    return info;
}

// What the chooser shows once its list has come; before (or with the file
// gone), the row's kept choice, so that saving loses nothing.
qint32 VCPreUploadItem::ChosenCategory() const
{
    // Its first entry, "not classified", is there before the list; a
    // sub-category waits for the page of the walk that lists it.
    const QComboBox* combo = ui->comboCategory;
    // For example, a chooser holding only "not classified" (count 1), or one refilled while the
    // manager's category walk is still running, yields mCateId. This keeps a stored sub-category
    // from being replaced by -1.
    const bool whole = combo->count() > 1 && !VCUploadMgr::GetInstance()->IsCategoryWalkUnderWay();
    return whole ? combo->currentData().toInt() : mCateId;
}

QString VCPreUploadItem::ChosenTemplateOrWorkflow(const QString& kept) const
{
    const QComboBox* combo = ui->combotTemplateGroup;
    // An empty chooser (never filled, or an image row) gives back the kept id.
    return combo->count() > 0 ? combo->currentData().toString() : kept;
}

void VCPreUploadItem::KeepChosenCategory(int index)
{
    // Index -1 means no selection and leaves the kept id alone.
    if (index >= 0) {
        mCateId = ui->comboCategory->itemData(index).toInt();
    }
}

void VCPreUploadItem::KeepChosenTemplateOrWorkflow(int index)
{
    if (index < 0) {
        return;
    }
    const QString id = ui->combotTemplateGroup->itemData(index).toString();
    // The same chooser lists template groups or workflows depending on the work type, so the pick
    // goes to the id of the current type.
    if (VCUploadMgr::GetInstance()->IsTranscodeWorkType()) {
        mTemplateGroupId = id;
    } else {
        mWorkflowId = id;
    }
}

bool VCPreUploadItem::DeleteRecord()
{
    // When the store refuses, nothing is emitted and the row stays in the list.
    if (!VCStorage::GetInstance().DeleteUploadItem(mMediaId)) {
        return false;
    }
    VCUploadMgr::GetInstance()->EmitDeleteUploadItem(this, UploadStatusPreUpload);
    return true;
}

bool VCPreUploadItem::IsImage() const
{
    return VCUtils::IsImageSuffix(mFormat);
}

void VCPreUploadItem::RefreshCategoryCombo()
{
    QComboBox* combo = ui->comboCategory;
    // Images take no category: the chooser is only disabled and keeps whatever it held.
    if (IsImage()) {
        combo->setEnabled(false);
        return;
    }
    const QList<CategoryInfo> categories = VCUploadMgr::GetInstance()->GetCategoryInfos();
    // Blocking signals keeps clear and refill from reaching KeepChosenCategory and overwriting
    // mCateId.
    combo->blockSignals(true);
    combo->clear();
    // Entry 0 is "not classified" with data -1, so the category at list index i sits at combo
    // index i + 1. For example, a kept id matching categories[2] selects entry 3; with no match
    // the combo stays on entry 0.
    combo->addItem(QObject::tr("ID_Combo_NoClassify"), -1);
    for (int i = 0; i < categories.size(); ++i) {
        combo->addItem(categories[i].cateName, categories[i].cateId);
        if (categories[i].cateId == mCateId) {
            combo->setCurrentIndex(i + 1);
        }
    }
    SizePopupToItems(combo);
    combo->blockSignals(false);
}

void VCPreUploadItem::RefreshTemplateOrWorkflowCombo()
{
    QComboBox* combo = ui->combotTemplateGroup;
    if (IsImage()) {
        combo->setEnabled(false);
        return;
    }
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    combo->blockSignals(true);
    combo->clear();
    // Outside the transcode work type the chooser lists workflows; with no match it stays on the
    // first one.
    if (!manager->IsTranscodeWorkType()) {
        const QList<WorkflowInfo> workflows = manager->RequestWorkflowList();
        for (int i = 0; i < workflows.size(); ++i) {
            combo->addItem(workflows[i].name, workflows[i].workflowId);
            if (workflows[i].workflowId == mWorkflowId) {
                combo->setCurrentIndex(i);
            }
        }
    } else {
        const QList<TemplateGroupInfo> groups = manager->RequestTemplateGroups();
        // A kept template group wins; failing that, the last group flagged default; failing that,
        // entry 0. For example, with groups A, B (default) and C, a kept id of C selects index 2,
        // and an unknown kept id selects index 1.
        int defaultIndex = 0;
        int chosen = -1;
        for (int i = 0; i < groups.size(); ++i) {
            combo->addItem(groups[i].name, groups[i].templateGroupId);
            if (groups[i].isDefault) {
                defaultIndex = i;
            }
            if (groups[i].templateGroupId == mTemplateGroupId) {
                chosen = i;
            }
        }
        combo->setCurrentIndex(chosen >= 0 ? chosen : defaultIndex);
    }
    SizePopupToItems(combo);
    combo->blockSignals(false);
}

void VCPreUploadItem::on_btnDelete_clicked()
{
    VCUtils::Log(4, "[UI] VCPreUploadItem::on_btnDelete_clicked, %p\r\n", static_cast<void*>(this));
    // The result is dropped: a refused delete just leaves the row in place.
    DeleteRecord();
}

void VCPreUploadItem::OnTemplateGroupsUpdate()
{
    RefreshTemplateOrWorkflowCombo();
}

void VCPreUploadItem::OnCategoriesUpdate()
{
    RefreshCategoryCombo();
}

// A global change overrides the row's own picks for both ids before the refill.
void VCPreUploadItem::OnGlobalTemplateOrWorkflowUpdate()
{
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    mTemplateGroupId = manager->GetSelectedTemplateGroup().templateGroupId;
    mWorkflowId = manager->GetSelectedWorkflow().workflowId;
    RefreshTemplateOrWorkflowCombo();
}

void VCPreUploadItem::OnGlobalCategoryUpdate()
{
    // The global category replaces the row's own pick, and the refill then selects it.
    mCateId = VCUploadMgr::GetInstance()->GetSelectedCategory().cateId;
    RefreshCategoryCombo();
}

// The work type decides between workflows and template groups, so the chooser is rebuilt.
void VCPreUploadItem::OnWorkTypeUpdate(WorkType&)
{
    RefreshTemplateOrWorkflowCombo();
}
