#pragma once

// IParserWikipedia: the interface of the page-parser plug-in (Lectorel.so, in the program's plug-in
// folder), in the plug-in model of an IUnknown: an instance is a pointer to a pointer to a table of
// functions, each taking the instance as its first argument; the first four entries are a reserved
// one, QueryInterface, AddRef and Release. The plug-in exports one C factory (kSymboleFabriqueParser)
// that takes the type's UUID and returns a new instance (one reference) or null.
//
// C strings are UTF-8 and NUL-terminated; a C string returned by the plug-in is allocated with array
// new and freed by the caller with array delete. Addresses and page names pass as UniChaine: the
// plug-in is built with the program, from the same sources.

#include "fondrel/UniChaine.h"
#include "vitrane/noyau/DDOMDocumentC.h"

#include <cstdint>
#include <cstring>

struct OctetsUUID {
    std::uint8_t octets[16];
    friend bool operator==(const OctetsUUID& a, const OctetsUUID& b) {
        return std::memcmp(a.octets, b.octets, sizeof a.octets) == 0;
    }
};

// 82B99043-4642-4986-823E-F7764821869F
inline constexpr OctetsUUID kUUIDTypeParserWikipedia{
    {0x82, 0xB9, 0x90, 0x43, 0x46, 0x42, 0x49, 0x86, 0x82, 0x3E, 0xF7, 0x76, 0x48, 0x21, 0x86, 0x9F}};
// C015E671-1FAA-464F-9F01-B24DA12C90AA
inline constexpr OctetsUUID kUUIDInterfaceParserWikipedia{
    {0xC0, 0x15, 0xE6, 0x71, 0x1F, 0xAA, 0x46, 0x4F, 0x9F, 0x01, 0xB2, 0x4D, 0xA1, 0x2C, 0x90, 0xAA}};
// IUnknown's own interface, which every instance answers too.
inline constexpr OctetsUUID kUUIDIUnknown{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

inline constexpr std::int32_t kResultatOK = 0;
inline constexpr std::int32_t kResultatSansInterface = static_cast<std::int32_t>(0x80004002u);

// The name of the plug-in's file and of its factory.
inline constexpr const char* kNomGreffonParser = "Lectorel.so";
inline constexpr const char* kSymboleFabriqueParser = "LectorelCreeInstance";

extern "C" {
// The factory: a new instance of the type, or null for another type.
typedef void* (*FabriqueParserWikipedia)(const OctetsUUID* type);
}

struct IParserWikipedia {
    using Soi = void*;
    void* reserve;                                                                       // 0
    std::int32_t (*QueryInterface)(Soi soi, OctetsUUID interface, void** instance);      // 1
    std::uint32_t (*AddRef)(Soi soi);                                                    // 2
    std::uint32_t (*Release)(Soi soi);                                                   // 3
    // The rewritten HTML of a file page; never null.
    char* (*TransformeImage)(Soi soi, const char* html, const UniChaine& adresse, const UniChaine& baseFichier,
                             const UniChaine& nomArticle);                               // 4
    // `nomPage`: blanks as "_", percent-escaped UTF-8.
    bool (*EstContenuAdulte)(Soi soi, const char* nomPage, const char* html);            // 5
    // The rewritten HTML of an article or of a page shown in place; null when it cannot be rewritten.
    char* (*TransformeArticle)(Soi soi, const char* html, const UniChaine& adresse, int pourcentageTaille); // 6
    void (*CompleteDocument)(Soi soi, DDOMDocumentC* document, bool bilingue, const char* enFrancais,
                             const char* enAnglais);                                     // 7
    bool (*EstImage)(Soi soi, const UniChaine& adresse);                                 // 8
    bool (*EstArticle)(Soi soi, const UniChaine& adresse);                               // 9
    bool (*EstAutrePage)(Soi soi, const UniChaine& adresse);                             // 10
    // A search page of the encyclopaedia.
    bool (*EstRecherche)(Soi soi, const UniChaine& adresse);                             // 11
    bool (*EstPageInterne)(Soi soi, const UniChaine& adresse);                           // 12
    UniChaine (*DonneNomPage)(Soi soi, const UniChaine& adresse);                        // 13
    // The hosts the program uses (French site, English site, internal host): the parser classifies
    // addresses by them.
    void (*MetsHotes)(Soi soi, const UniChaine& francais, const UniChaine& anglais, const UniChaine& interne); // 14
    // The plug-in's version, as a static string.
    const char* (*DonneVersion)(Soi soi);                                                // 15
    void (*MetsFrancaisActif)(Soi soi, bool actif);                                      // 16
    void (*MetsAnglaisActif)(Soi soi, bool actif);                                       // 17
};

// An instance: what the factory and QueryInterface give.
using InstanceParserWikipedia = IParserWikipedia**;
