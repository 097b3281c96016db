/*
 * Runs XSL transformations through libxml2 and libxslt, and builds file paths from names after
 * checking them. A transformation initialises the libraries, redirects their messages into a
 * string, parses the style sheet and then the XML, sets the access limits and parameters on a
 * context, applies the sheet and serialises the result. Each failing step leaves through Echec,
 * which joins the collected messages to its own text. Ownership sits in smart pointers, so every
 * early return frees what was built so far.
 */
#include "fondrel/RoutinesGenerales.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

namespace {

// The messages of the libraries during one transformation, instead of their default printing on the
// standard error.
thread_local std::string* tMessages = nullptr;

// Called back by the C libraries, on the thread that runs the transformation. A single report can
// arrive in several calls, hence the appending.
void RecueilleMessage(void*, const char* format, ...) {
    if (!tMessages)
        return;
    char tampon[512];
    va_list arguments;
    va_start(arguments, format);
    // Cuts a piece longer than 511 characters, leaving room for the final NUL.
    std::vsnprintf(tampon, sizeof tampon, format, arguments);
    va_end(arguments);
    *tMessages += tampon;
}

// One instance at a time per thread: the destructor resets the pointer to null, not to an earlier
// collector. Passing null functions gives the libraries back their default printing.
struct MessagesRecueillis {
    std::string texte;
    MessagesRecueillis() {
        tMessages = &texte;
        xmlSetGenericErrorFunc(nullptr, RecueilleMessage);
        xsltSetGenericErrorFunc(nullptr, RecueilleMessage);
    }
    ~MessagesRecueillis() {
        tMessages = nullptr;
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
    }
};

// Threads arriving together wait until the first has finished both initialisations.
void InitialiseUneFois() {
    static std::once_flag fait;
    std::call_once(fait, [] {
        xmlInitParser();
        xsltInit();
    });
}

// These deleters hand each object back to the C function that matches it; unique_ptr does not call
// them on null.
struct LibereDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct LibereFeuille {
    void operator()(xsltStylesheet* f) const { xsltFreeStylesheet(f); }
};
struct LibereSecurite {
    void operator()(xsltSecurityPrefs* s) const { xsltFreeSecurityPrefs(s); }
};
struct LibereContexte {
    void operator()(xsltTransformContext* c) const { xsltFreeTransformContext(c); }
};

UniChaine Echec(UniChaine* erreur, const char* quoi, const std::string& details) {
    if (erreur) {
        std::string texte = quoi;
        if (!details.empty())
            texte += " : " + details;
        // Library messages usually end with a newline, which would otherwise remain in the text
        // shown.
        while (!texte.empty() && (texte.back() == '\n' || texte.back() == ' '))
            texte.pop_back();
        *erreur = UniChaine::DepuisUTF8(texte);
    }
    // The empty string is the failure result, so callers can write `return Echec(...)` whether or
    // not they asked for a message.
    return UniChaine();
}

} // namespace

UniChaine RoutinesGenerales::AppliqueTransformationXSL_Fichier(const UniChaine& xml, const UniChemin& feuille,
                                                               const std::vector<ParametreXSL>& parametres,
                                                               UniChaine* erreur) {
    InitialiseUneFois();
    // Declared before the library objects so that it is destroyed after them and still collects
    // what they report while being freed.
    MessagesRecueillis messages;

    // No network, no entity expansion, no external DTD: the engine's XML needs none of them.
    constexpr int kOptionsLecture = XML_PARSE_NONET | XML_PARSE_NOCDATA;
    const std::string chemin = feuille.Natif();
    std::unique_ptr<xmlDoc, LibereDoc> docFeuille(xmlReadFile(chemin.c_str(), nullptr, kOptionsLecture));
    if (!docFeuille)
        return Echec(erreur, "feuille de style illisible", chemin + " " + messages.texte);
    // Until the release below, docFeuille owns the document, so a sheet that fails to parse still
    // has its document freed here.
    std::unique_ptr<xsltStylesheet, LibereFeuille> style(xsltParseStylesheetDoc(docFeuille.get()));
    if (!style)
        return Echec(erreur, "feuille de style invalide", chemin + " " + messages.texte);
    docFeuille.release(); // the style sheet owns its document now

    const std::string octets = xml.EnUTF8();
    // The file name only labels the document in messages. The explicit encoding matches the bytes
    // made by EnUTF8, whatever the XML declaration says.
    std::unique_ptr<xmlDoc, LibereDoc> doc(xmlReadMemory(octets.data(), static_cast<int>(octets.size()),
                                                         "infobulle.xml", "UTF-8", kOptionsLecture));
    if (!doc)
        return Echec(erreur, "XML mal formé", messages.texte);

    // Must outlive the context, which refers to these preferences without owning them. Locals are
    // destroyed in reverse order, so the context goes first.
    std::unique_ptr<xsltSecurityPrefs, LibereSecurite> securite(xsltNewSecurityPrefs());
    xsltSetSecurityPrefs(securite.get(), XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(securite.get(), XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(securite.get(), XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(securite.get(), XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);

    std::unique_ptr<xsltTransformContext, LibereContexte> contexte(
        xsltNewTransformContext(style.get(), doc.get()));
    if (!contexte)
        return Echec(erreur, "transformation impossible", messages.texte);
    xsltSetCtxtSecurityPrefs(securite.get(), contexte.get());

    // The values are quoted by the library itself: any text is taken as a string.
    std::vector<std::string> textes;
    textes.reserve(parametres.size() * 2);
    for (const ParametreXSL& p : parametres) {
        textes.push_back(p.first);
        textes.push_back(p.second.EnUTF8());
    }
    // Pointers are taken only once textes is complete, because they point into its strings. The
    // layout is name, value, name, value, then null: two parameters give four strings and five
    // pointers.
    std::vector<const char*> tableau;
    for (const std::string& t : textes)
        tableau.push_back(t.c_str());
    tableau.push_back(nullptr);
    if (xsltQuoteUserParams(contexte.get(), tableau.data()) != 0)
        return Echec(erreur, "paramètres de transformation invalides", messages.texte);

    std::unique_ptr<xmlDoc, LibereDoc> resultat(
        xsltApplyStylesheetUser(style.get(), doc.get(), nullptr, nullptr, nullptr, contexte.get()));
    // A document can come back even when the sheet stopped or hit an error, so the context's state
    // is checked as well.
    if (!resultat || contexte->state != XSLT_STATE_OK)
        return Echec(erreur, "transformation échouée", messages.texte);

    xmlChar* sortie = nullptr;
    int longueur = 0;
    // Takes the style sheet too, because its xsl:output settings decide the method and encoding of
    // the text.
    if (xsltSaveResultToString(&sortie, &longueur, resultat.get(), style.get()) != 0)
        return Echec(erreur, "résultat de transformation illisible", messages.texte);
    // An empty result can leave the pointer null with length 0, and std::string must not be built
    // from null.
    std::string texte(sortie ? reinterpret_cast<const char*>(sortie) : "",
                      static_cast<std::size_t>(longueur));
    xmlFree(sortie);
    return UniChaine::DepuisUTF8(texte);
}

bool RoutinesGenerales::EstNomFichierValide(const UniChaine& nom) {
    const std::u16string& texte = nom.u16();
    // Only these exact names are refused for their dots: "..." and ".a" pass.
    if (texte.empty() || texte == u"." || texte == u"..")
        return false;
    for (char16_t c : texte)
        if (c == u'/' || c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return false;
    return true;
}

UniChemin RoutinesGenerales::DonneCheminPourTypRep(const UniChemin& dossier, const UniChaine& nom) {
    // An empty folder is refused too; otherwise the name alone could become a path relative to the
    // current directory.
    if (dossier.EstVide() || !EstNomFichierValide(nom))
        return UniChemin();
    return UniChemin(dossier.DonneChaineEnAjoutantComposantChemin(nom));
}

UniChemin RoutinesGenerales::DonneCheminPourTypRep(sdd::eDossierXdg typRep, const UniChaine& nom) {
    // An empty folder from the lookup gives an empty path through the other overload.
    return DonneCheminPourTypRep(sdd::DonneDossierQuillane(typRep), nom);
}
