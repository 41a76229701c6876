// Outcomes of opening compound files, their storages and their streams.
#pragma once

enum class StorageStatus {
    ok,
    fileNotFound,
    pathNotFound, // a folder on the way is missing, or the name is not valid
    accessDenied,
    notCompoundFile,
    alreadyExists,
    entryNotFound, // no storage or stream of that name
    failed,
};
