// Lectorel: the page-parser plug-in of the encyclopaedia page. Its one exported factory makes an
// instance of the parser type; the instance answers the parser interface and IUnknown's, and is
// counted: the last Release frees it.

#include "AdressesLectorel.h"
#include "RecritureLectorel.h"

#include "fondrel/EmplacementsProgramme.h"
#include "illustrations-wikipedia/IParserWikipedia.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// The list of adult pages and categories, shipped beside the plug-in.
constexpr const char* kFichierListeAdulte = "lectorel-adulte.txt";

// The count starts at one, which is the reference the factory hands to its caller. The two
// language flags are read by CompleteDocument alone; they do not change how addresses are
// classified.
struct InstanceLectorel {
    const IParserWikipedia* table; // first: the instance is a pointer to its table
    std::atomic<std::uint32_t> references{1};
    lectorel::Classeur classeur;
    lectorel::ListeAdulte listeAdulte;
    bool francaisActif = true;
    bool anglaisActif = true;
};

// Valid only for a pointer that came from the factory or from QueryInterface, as both give the
// address of the InstanceLectorel itself.
InstanceLectorel* Moi(void* soi) { return static_cast<InstanceLectorel*>(soi); }

// Allocated with array new, as the interface promises, with the final NUL copied along. The caller
// owns the result.
char* Copie(const std::string& s) {
    char* c = new char[s.size() + 1];
    std::memcpy(c, s.c_str(), s.size() + 1);
    return c;
}

// A null C string is read as an empty one, since building a std::string from null is undefined.
std::string Texte(const char* s) { return s ? std::string(s) : std::string(); }

// Both accepted UUIDs lead to the same pointer, with one more reference that the caller must
// release. For any other UUID `*instance` is set to null and the count does not move.
std::int32_t QueryInterface(void* soi, OctetsUUID interface, void** instance) {
    if (!instance)
        return kResultatSansInterface;
    if (interface == kUUIDInterfaceParserWikipedia || interface == kUUIDIUnknown) {
        ++Moi(soi)->references;
        *instance = soi;
        return kResultatOK;
    }
    *instance = nullptr;
    return kResultatSansInterface;
}

std::uint32_t AddRef(void* soi) { return ++Moi(soi)->references; }

std::uint32_t Release(void* soi) {
    // The new count is kept in a local because the object may be gone by the return. The decrement
    // is atomic, so of several threads releasing at once exactly one sees zero and deletes.
    const std::uint32_t restantes = --Moi(soi)->references;
    if (restantes == 0)
        delete Moi(soi);
    return restantes;
}

char* TransformeImage(void* soi, const char* html, const UniChaine& adresse, const UniChaine& baseFichier,
                      const UniChaine& nomArticle) {
    return Copie(lectorel::TransformeImage(Moi(soi)->classeur, Texte(html), adresse.EnUTF8(), baseFichier.EnUTF8(),
                                           nomArticle.EnUTF8()));
}

bool EstContenuAdulte(void* soi, const char* nomPage, const char* html) {
    return Moi(soi)->listeAdulte.EstAdulte(Texte(nomPage), Texte(html));
}

char* TransformeArticle(void* soi, const char* html, const UniChaine& adresse, int pourcentageTaille) {
    const auto page = lectorel::TransformeArticle(Moi(soi)->classeur, Texte(html), adresse.EnUTF8(), pourcentageTaille);
    // No value means the page has no article content to rewrite; the caller gets null and has
    // nothing to free.
    return page ? Copie(*page) : nullptr;
}

void CompleteDocument(void* soi, DDOMDocumentC* document, bool bilingue, const char* enFrancais, const char* enAnglais) {
    const InstanceLectorel* moi = Moi(soi);
    // The link to the other language is wanted only while both sites are active, whatever the
    // caller asks for.
    lectorel::CompleteDocument(document, bilingue && moi->francaisActif && moi->anglaisActif, enFrancais, enAnglais);
}

lectorel::Genre Genre(void* soi, const UniChaine& adresse) { return Moi(soi)->classeur.DonneGenre(adresse.EnUTF8()); }
bool EstImage(void* soi, const UniChaine& a) { return Genre(soi, a) == lectorel::Genre::kImage; }
bool EstArticle(void* soi, const UniChaine& a) { return Genre(soi, a) == lectorel::Genre::kArticle; }
bool EstAutrePage(void* soi, const UniChaine& a) { return Genre(soi, a) == lectorel::Genre::kAutrePage; }
bool EstPageInterne(void* soi, const UniChaine& a) { return Genre(soi, a) == lectorel::Genre::kInterne; }
bool EstRecherche(void* soi, const UniChaine& a) { return Moi(soi)->classeur.EstRecherche(a.EnUTF8()); }

UniChaine DonneNomPage(void* soi, const UniChaine& adresse) {
    return UniChaine::DepuisUTF8(Moi(soi)->classeur.DonneNomPage(adresse.EnUTF8()));
}

void MetsHotes(void* soi, const UniChaine& francais, const UniChaine& anglais, const UniChaine& interne) {
    // The braces fill Hotes by position, so the order must stay French, English, internal.
    Moi(soi)->classeur.MetsHotes({francais.EnUTF8(), anglais.EnUTF8(), interne.EnUTF8()});
}

const char* DonneVersion(void*) { return "1.0"; }
void MetsFrancaisActif(void* soi, bool actif) { Moi(soi)->francaisActif = actif; }
void MetsAnglaisActif(void* soi, bool actif) { Moi(soi)->anglaisActif = actif; }

// Filled by position, in the exact order of IParserWikipedia. Several neighbours, such as EstImage
// and EstArticle, have the same signature, so swapping them would compile and silently answer the
// wrong question.
const IParserWikipedia kTable{nullptr,          QueryInterface,   AddRef,       Release,           TransformeImage,
                              EstContenuAdulte, TransformeArticle, CompleteDocument, EstImage,     EstArticle,
                              EstAutrePage,     EstRecherche,     EstPageInterne, DonneNomPage, MetsHotes,
                              DonneVersion,     MetsFrancaisActif, MetsAnglaisActif};

// A folder that is not known or a file that cannot be opened gives an empty text, hence an empty
// list, with which EstAdulte answers false.
std::string LisListeAdulte() {
    const std::string dossier = sdd::DonneDossierModule();
    if (dossier.empty())
        return std::string();
    std::ifstream fichier(dossier + "/" + kFichierListeAdulte, std::ios::binary);
    std::ostringstream texte;
    texte << fichier.rdbuf();
    return texte.str();
}

} // namespace

extern "C" __attribute__((visibility("default"))) void* LectorelCreeInstance(const OctetsUUID* type) {
    if (!type || !(*type == kUUIDTypeParserWikipedia))
        return nullptr;
    auto* instance = new InstanceLectorel;
    // Callers reach each function through this pointer, so it must be set before the instance is
    // returned. The adult list is read once for each instance, here.
    instance->table = &kTable;
    instance->listeAdulte.Lis(LisListeAdulte());
    return instance;
}
