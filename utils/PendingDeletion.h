#pragma once

#include <QString>

// A media deletion the service has not confirmed yet. The account's store keeps
// it until the service has, so that one the service failed is finished later,
// by the next start at the latest.
struct PendingDeletion
{
    QString mediaID;
    bool image = false;
    // The region the media lives in: the row's own.
    QString region;
};
