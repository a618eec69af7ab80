<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>ID_AccessKey_Not_Folder</source>
        <translation>The AccessKey ID cannot name a local folder: %1</translation>
    </message>
    <message>
        <source>ID_Account_Folder_Not_Writable</source>
        <translation>The account folder cannot be written: %1&lt;br&gt;Make it writable for this user, then sign in again.</translation>
    </message>
    <message>
        <source>ID_Account_In_Use</source>
        <translation>This AccessKey ID is in use by another KuvVodClient on this computer. Close that program first.</translation>
    </message>
    <message>
        <source>ID_Account_Lock_Not_File</source>
        <translation>The lock file of this account cannot be made: %1 is not a file.&lt;br&gt;Move or remove it, then sign in again.</translation>
    </message>
    <message>
        <source>ID_Batch_Delete</source>
        <translation>Batch Delete</translation>
    </message>
    <message>
        <source>ID_Changed_Language_en</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID_Checkpoint_Folder_Not_Made</source>
        <translation>The checkpoint folder %1 cannot be created.</translation>
    </message>
    <message>
        <source>ID_Combo_Choose</source>
        <translation>Please secect</translation>
    </message>
    <message>
        <source>ID_Combo_NoClassify</source>
        <translation>Not Classified</translation>
    </message>
    <message>
        <source>ID_Combo_Transcode</source>
        <translation>transcoding template group</translation>
    </message>
    <message>
        <source>ID_Combo_Workflow</source>
        <translation>workflow</translation>
    </message>
    <message>
        <source>ID_Connection_Lost</source>
        <translation>The connection to the service was lost before it answered.</translation>
    </message>
    <message>
        <source>ID_Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>ID_Delete_Selected</source>
        <translation>Are you sure you want to clear the entire unuploaded list?</translation>
    </message>
    <message>
        <source>ID_East_China</source>
        <translation>China (Shanghai)</translation>
    </message>
    <message>
        <source>ID_Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>ID_Error_Msg</source>
        <translation>Error Message</translation>
    </message>
    <message>
        <source>ID_Failed_Without_Reason</source>
        <translation>The upload failed and no reason was given (code %1).</translation>
    </message>
    <message>
        <source>ID_File_Changed</source>
        <translation>The file size is changed. Delete and upload the file again.</translation>
    </message>
    <message>
        <source>ID_File_Not_Exist</source>
        <translation>File does not exist!</translation>
    </message>
    <message>
        <source>ID_File_Not_Found</source>
        <translation>Please select a video, audio or picture file!</translation>
    </message>
    <message>
        <source>ID_Germany</source>
        <translation>Germany (Frankfurt)</translation>
    </message>
    <message>
        <source>ID_Has_Uploaded </source>
        <translation>has uploaded</translation>
    </message>
    <message>
        <source>ID_India</source>
        <translation>India (Mumbai)</translation>
    </message>
    <message>
        <source>ID_Indonesia</source>
        <translation>Indonesia (Jakarta)</translation>
    </message>
    <message>
        <source>ID_Japan</source>
        <translation>Japan (Tokyo)</translation>
    </message>
    <message>
        <source>ID_Learn_More_Acc</source>
        <translation>&lt;br&gt;&lt;a style='color:#0070CC;' href='https://help.quendalcloud.com/vod/upload-acceleration'&gt;Learn more Upload acceleration&amp;gt;&amp;gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>ID_Login_Failed</source>
        <translation>Logon Failed</translation>
    </message>
    <message>
        <source>ID_Media_Id_Held</source>
        <translation>The service gave this file the media id %1, which another upload already holds. Nothing was uploaded; Retry asks for a new id.</translation>
    </message>
    <message>
        <source>ID_Media_Id_Mismatch</source>
        <translation>The service answered for the media id %2, not for this upload's %1. Nothing was uploaded.</translation>
    </message>
    <message>
        <source>ID_Media_Id_Not_Folder</source>
        <translation>The media id &quot;%1&quot; cannot name a checkpoint folder.</translation>
    </message>
    <message>
        <source>ID_Media_Store</source>
        <translation>Media Library</translation>
    </message>
    <message>
        <source>ID_NO_BUCKET</source>
        <translation>The storage bucket is not enabled.&lt;a style='color:#0070CC;text-decoration:none;' href='https://vod.console.quendalcloud.com/storage'&gt; To set up &lt;/a&gt;。</translation>
    </message>
    <message>
        <source>ID_NoTranscode</source>
        <translation>NoTranscode</translation>
    </message>
    <message>
        <source>ID_No_File_Selected</source>
        <translation>No file selected. Select the files that you want to delete.</translation>
    </message>
    <message>
        <source>ID_North_China</source>
        <translation>China (Beijing)</translation>
    </message>
    <message>
        <source>ID_Not_Video_PIC</source>
        <translation>You can upload only video, audio, or image files. Delete invalid files and upload again.</translation>
    </message>
    <message>
        <source>ID_Paused</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>ID_Record_Not_Deleted</source>
        <translation>The upload record cannot be deleted; nothing was changed.</translation>
    </message>
    <message>
        <source>ID_Record_Not_Written</source>
        <translation>The upload record cannot be written to %1: %2. The upload is not started.</translation>
    </message>
    <message>
        <source>ID_Reply_Lacks_Credential</source>
        <translation>The upload credential reply lacks UploadAuth, UploadAddress or %1.</translation>
    </message>
    <message>
        <source>ID_Reply_Not_Json</source>
        <translation>The upload credential reply is not a JSON object.</translation>
    </message>
    <message>
        <source>ID_Reply_Too_Large</source>
        <translation>The service's reply is larger than %1 MiB; it was cut off.</translation>
    </message>
    <message>
        <source>ID_Request_Timed_Out</source>
        <translation>The service did not answer in time; the request timed out.</translation>
    </message>
    <message>
        <source>ID_Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>ID_Select_File</source>
        <translation>File does not exist!</translation>
    </message>
    <message>
        <source>ID_Setting_Lang_en</source>
        <translation>切换到中文</translation>
    </message>
    <message>
        <source>ID_Singapore</source>
        <translation>Singapore</translation>
    </message>
    <message>
        <source>ID_South_China</source>
        <translation>China (Shenzhen)</translation>
    </message>
    <message>
        <source>ID_Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>ID_Start_upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>ID_Store_Not_Opened</source>
        <translation>The local store cannot be opened: %1</translation>
    </message>
    <message>
        <source>ID_Store_Unwritten_Close</source>
        <translation>The upload records cannot be written to %1: %2

If the program closes now, the latest state of these uploads is lost, and finished ones may be offered for upload again at the next start. Close anyway?</translation>
    </message>
    <message>
        <source>ID_Store_Write_Failed</source>
        <translation>The upload records cannot be written to %1: %2

Uploads are not started while their records cannot be written. What could not be written is written as soon as the store can be written again.</translation>
    </message>
    <message>
        <source>ID_Token_invalid</source>
        <translation>The token is expired. Delete and upload the file again.</translation>
    </message>
    <message>
        <source>ID_US_WEST</source>
        <translation>US (Silicon Valley)</translation>
    </message>
    <message>
        <source>ID_Unknown_Region</source>
        <translation>The upload's region &quot;%1&quot; is unknown.</translation>
    </message>
    <message>
        <source>ID_Upload_Address_Invalid</source>
        <translation>The upload address that the service gave is not valid: its endpoint &quot;%1&quot; is neither http nor https.</translation>
    </message>
    <message>
        <source>ID_Upload_Auth_Refused</source>
        <translation>The storage refused every upload credential the service issued.</translation>
    </message>
    <message>
        <source>ID_Upload_Failed</source>
        <translation>Upload Failed</translation>
    </message>
    <message>
        <source>ID_Upload_Finish</source>
        <translation>Uploaded</translation>
    </message>
    <message>
        <source>ID_Upload_Manager</source>
        <translation>Upload Management</translation>
    </message>
    <message>
        <source>ID_Upload_Prepare</source>
        <translation>Preparing</translation>
    </message>
    <message>
        <source>ID_Upload_Select</source>
        <translation>Select a file to upload.</translation>
    </message>
    <message>
        <source>ID_Uploader_Refused_Call</source>
        <translation>The uploader refused %1 for this credential.</translation>
    </message>
    <message>
        <source>ID_Uploader_Refused_Credential</source>
        <translation>The uploader refused the new upload credential.</translation>
    </message>
    <message>
        <source>ID_Uploader_Refused_File</source>
        <translation>The upload library refused the file.</translation>
    </message>
    <message>
        <source>ID_Uploader_Refused_Start</source>
        <translation>The uploader refused to start.</translation>
    </message>
    <message>
        <source>ID_Uploading</source>
        <translation>Uploading</translation>
    </message>
    <message>
        <source>ID_Uploading2</source>
        <translation>Uploading</translation>
    </message>
    <message>
        <source>ID_Uploading_tips</source>
        <translation>Files are being uploaded. Are you sure that you want to exit?\nThe upload is automatically resumed when you enter the page again.</translation>
    </message>
    <message>
        <source>ID_Use_accelerated_upload</source>
        <translation>Accelerated Upload</translation>
    </message>
    <message>
        <source>ID_Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>ID_Waiting_upload</source>
        <translation>Waiting</translation>
    </message>
</context>
<context>
    <name>VCLoginDlg</name>
    <message>
        <source>AccessKey ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AccessKey Secret:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID_Helper</source>
        <translation>&lt;a style='text-decoration:none;color:#555555;' href='https://help.quendalcloud.com/vod/create-user-and-grant-permissions'&gt;Document&lt;/a&gt;</translation>
    </message>
    <message>
        <source>ID_Input_AK</source>
        <translation>Enter your AccessKey ID</translation>
    </message>
    <message>
        <source>ID_Input_SK</source>
        <translation>Enter your AccessKey Secret</translation>
    </message>
    <message>
        <source>ID_Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>ID_Register</source>
        <translation>&lt;a style='text-decoration:none;color:#555555;' href='https://account.quendalcloud.com/register'&gt;Register&lt;/a&gt;</translation>
    </message>
    <message>
        <source>ID_Welcome</source>
        <translation>Welcome to ZorvikVodClient</translation>
    </message>
    <message>
        <source>ID_ZorvikVodClient</source>
        <translation>ZorvikVodClient</translation>
    </message>
</context>
<context>
    <name>VCMainDlg</name>
    <message>
        <source>ID_Add_Files</source>
        <translation>Add Files</translation>
    </message>
    <message>
        <source>ID_Batch_Delete</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>ID_Bucket_Text</source>
        <translation>Select the storage address for the currently uploaded resource. Configure the default storage address. For details, see&lt;a style='color:#0070CC;text-decoration:none;' href='https://vod.console.quendalcloud.com/storage'&gt; Managing Storage Buckets. &lt;/a&gt;</translation>
    </message>
    <message>
        <source>ID_Changed_Language_zh</source>
        <translation>切换到中文,重启后生效</translation>
    </message>
    <message>
        <source>ID_Combo_Choose</source>
        <translation>Please secect</translation>
    </message>
    <message>
        <source>ID_DRAG_FILE</source>
        <translation>Click or drag the file here to upload</translation>
    </message>
    <message>
        <source>ID_Delete_Record</source>
        <translation>clear selected</translation>
    </message>
    <message>
        <source>ID_Setting_Lang_zh</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>ID_Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>ID_Start_upload2</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>ID_Yss_Addr</source>
        <translation>YSS Bucket</translation>
    </message>
    <message>
        <source>ID_ZorvikVodClient</source>
        <translation>ZorvikVodClient</translation>
    </message>
    <message>
        <source>upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uploadPrepare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uploaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uploading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VCPreUploadItem</name>
    <message>
        <source>0M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID_Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>png</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VCPreUploadItemHeader</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID_Classify</source>
        <translation>Classify</translation>
    </message>
    <message>
        <source>ID_Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>ID_Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>ID_Operatioin</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>ID_Resource</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>ID_Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>ID_Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>ID_Templates</source>
        <translation>Workflow/Templates</translation>
    </message>
</context>
<context>
    <name>VCSettingsDlg</name>
    <message>
        <source>ID_Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>ID_Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ID_Maxium_Upload</source>
        <translation>Maximum Number of Files in a Batch Upload</translation>
    </message>
    <message>
        <source>ID_Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>ID_Submit</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ID_Upload_Acceleration</source>
        <translation>Upload Acceleration</translation>
    </message>
    <message>
        <source>ID_Upload_Acceleration_Desc</source>
        <translation>Speeds up uploads over long distances; the storage location must have acceleration enabled. &lt;a style='color:#0070CC;' href='https://help.quendalcloud.com/vod/upload-acceleration'&gt;Learn more&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>VCUploadItem</name>
    <message>
        <source>0M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID_Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>ID_Error_Msg</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>ID_Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>ID_Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>region</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在上传 12.34%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VCUploadItemHeader</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID_Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>ID_Location</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>ID_Operation</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>ID_Resource</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>ID_Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>ID_Status</source>
        <translation>Status</translation>
    </message>
</context>
</TS>
