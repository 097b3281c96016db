#pragma once

// CacheDocuments: the saved states of corrected documents, one file per document in the folder that
// Lexivor's shared preferences give. Built for a folder through the application's module factory;
// throws when the folder cannot be read.

class CacheDocuments {
public:
    CacheDocuments() = default;
    CacheDocuments(const CacheDocuments&) = delete;
    CacheDocuments& operator=(const CacheDocuments&) = delete;
    virtual ~CacheDocuments() = default;

    // Deletes every file of the cache; throws when the folder cannot be read.
    virtual void Vide() = 0;
};
