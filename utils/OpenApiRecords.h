#pragma once

#include <QMetaType>
#include <QString>

// The records of the OpenAPI lists that the upload manager keeps.

struct TemplateGroupInfo
{
    QString templateGroupId;
    QString name;
    bool isDefault = false;
};

struct WorkflowInfo
{
    QString workflowId;
    QString name;
    QString appId;
};

struct StorageInfo
{
    QString groupId;
    // The storage location that the lists show and uploads send.
    QString location;
    QString region;
    bool defaultUpload = false;
    int type = 0;
};

struct CategoryInfo
{
    QString cateName;
    qint32 cateId = -1;
    qint32 parentId = -1;
    // The number of sub-categories.
    qint32 subTotal = 0;
};

// Whether uploads are processed by a transcode template group or a workflow.
enum WorkType {
    WorkTypeWorkflow = 0,
    WorkTypeTemplateGroup = 1,
};

Q_DECLARE_METATYPE(TemplateGroupInfo)
Q_DECLARE_METATYPE(WorkflowInfo)
Q_DECLARE_METATYPE(StorageInfo)
Q_DECLARE_METATYPE(CategoryInfo)
