#pragma once

// The C entry points of a page's document, for code that lives outside the program (the page-parser
// plug-in): the web view gives C++ no DOM, so the document is read from the page's HTML and every edit
// is recorded, to be replayed in the page as one script. Strings are UTF-8 and NUL-terminated; a
// returned string is allocated with array new and freed by the caller with array delete. An element
// is a number given by a search, -1 for none; an edit of element -1 does nothing.

extern "C" {

struct DDOMDocumentC;

struct DDOMFonctions {
    // The first element with this id.
    int (*ChercheParId)(DDOMDocumentC* document, const char* id);
    // The first element, in document order, that matches a simple selector: a tag name, "#id",
    // ".class" and "[attr]" or "[attr=value]" parts, without combinators.
    int (*ChercheParSelecteur)(DDOMDocumentC* document, const char* selecteur);
    // The attribute's value as the page now has it (edits included); null when absent.
    char* (*DonneAttribut)(DDOMDocumentC* document, int element, const char* nom);
    void (*MetsAttribut)(DDOMDocumentC* document, int element, const char* nom, const char* valeur);
    // `position`: "beforebegin", "afterbegin", "beforeend" or "afterend"; any other is refused.
    void (*InsereHTML)(DDOMDocumentC* document, int element, const char* position, const char* html);
};

struct DDOMDocumentC {
    const DDOMFonctions* fonctions;
    void* objet; // the program's own object; the plug-in never reads it
};

} // extern "C"
