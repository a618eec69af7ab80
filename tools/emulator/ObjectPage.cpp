/*
 * Fills an ObjectPage for one listing request and writes its entries as XML. Read parses the
 * paging query, copies the bucket's objects and owner, picks the key encoder, then builds the
 * page. AddEntries relies on that page, so it only makes sense after Read returned true.
 */
#include "tools/emulator/ObjectPage.h"

#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/ObjectStore.h"
#include "tools/emulator/OperationSupport.h"
#include "tools/emulator/Reply.h"

namespace YssEmulator {

bool ObjectPage::Read(ObjectStore &store, IncomingRequest &request, Reply &reply, const char *markerName)
{
    if (!ReadPageParams(request, reply, markerName, "max-keys", params, urlEncoding)) return false;
    // The owner comes from this separate lookup; if the bucket is not found here, the owner stays
    // empty.
    auto bucket = store.FindBucket(request.bucket);
    if (FailOnStore(reply, request, store.ListObjects(request.bucket, objects))) return false;
    owner = bucket ? bucket->owner : std::string();
    encode = ListingEncoder(urlEncoding);
    page = BuildPage<StoredObject>(objects, params, KeyOfObject,
                                   [this](const StoredObject &object) { return object.key > params.keyMarker; });
    return true;
}

void ObjectPage::AddEntries(XmlText &xml, const char *entryName, const std::function<void(XmlText &)> &lead) const
{
    for (const StoredObject *object : page.entries) {
        xml.Open(entryName);
        lead(xml);
        AddObjectEntry(xml, *object, owner, encode);
        xml.Close(entryName);
    }
    AddCommonPrefixes(xml, page.prefixes, encode);
}

}  // namespace YssEmulator
