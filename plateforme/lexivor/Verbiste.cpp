/*
 * Loads French verbs and their conjugation templates from two XML documents, and builds a verb's
 * forms by joining its stem to its template's endings. Lis checks the templates first, because
 * each verb is stored with the index of its template, then sorts the verbs for the binary search
 * in Trouve, on which Connait and Conjugue rest. Commun keeps one shared result, or the error that
 * prevented it, behind a mutex and loads again when the version of the data folders changes.
 */
#include "lexivor/Verbiste.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "lexivor/LectureXML.h"
#include "lexivor/Lexivor.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <malloc.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>

namespace lexivor {

namespace {

constexpr const char* kFichierVerbes = "verbs-fr.xml";
constexpr const char* kFichierModeles = "conjugation-fr.xml";

// Where each tense sits in a template: its mood element, its tense element, its cells.
struct PlaceTemps {
    const char* mode;
    const char* temps;
    int personnes;
};
// The row order is a contract: Lis appends a template's cells in this order, Conjugue reads them
// back in it, and eTempsVerbiste values index the table. The person counts add up to 1 + 7×6 + 3 +
// 1 + 4 = 51 cells per template.
constexpr std::array<PlaceTemps, kNombreTempsVerbiste> kPlaces{{
    {"infinitive", "infinitive-present", 1},
    {"indicative", "present", 6},
    {"indicative", "imperfect", 6},
    {"indicative", "future", 6},
    {"indicative", "simple-past", 6},
    {"conditional", "present", 6},
    {"subjunctive", "present", 6},
    {"subjunctive", "imperfect", 6},
    {"imperative", "imperative-present", 3},
    {"participle", "present-participle", 1},
    {"participle", "past-participle", 4},
}};

// Index of a tense's first cell in the flat list, found by adding the persons of the tenses before
// it: 0 for tense 0, 1 for tense 1, 7 for tense 2. Given the number of tenses, it yields the
// total, which Lis reserves.
int DebutTemps(int temps) {
    int debut = 0;
    for (int t = 0; t < temps; ++t)
        debut += kPlaces[static_cast<std::size_t>(t)].personnes;
    return debut;
}

// Does not return, so the code after a failed check can rely on what was checked.
[[noreturn]] void Erreur(const UniChaine& fichier, const std::string& explication) {
    throw sdd::exceptions::ErreurFichier(
        UniChaine::DepuisUTF8(fichier.EnUTF8() + " : " + explication + " ; la conjugaison française est désactivée"),
        fichier);
}

// Owns the libxml2 tree, so that an exception thrown halfway through Lis still frees it. Node
// pointers taken from the tree are valid only as long as this object lives.
struct Document {
    xmlDocPtr doc = nullptr;
    ~Document() {
        if (doc)
            xmlFreeDoc(doc);
    }
};

// The document of the bytes: not XML is an error naming the file and the line.
void LisDocument(std::string_view octets, const UniChaine& fichier, Document& d) {
    std::string explication;
    d.doc = LisDocumentXML(octets, explication);
    if (!d.doc)
        Erreur(fichier, "ce n'est pas du XML" + (explication.empty() ? std::string() : " (" + explication + ")"));
}

// Blank text and comments are nodes too, hence the type test before the name. A null node gives
// false, so a document without a root is refused by the same call.
bool Nomme(const xmlNode* n, const char* nom) {
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(nom)) == 0;
}

// The first element child of that name, or null.
const xmlNode* Enfant(const xmlNode* parent, const char* nom) {
    // A null parent gives null, which lets calls be nested: Enfant(Enfant(n, mood), tense) is null
    // whichever of the two is missing.
    for (const xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
        if (Nomme(n, nom))
            return n;
    return nullptr;
}

std::string Texte(const xmlNode* n) {
    std::string texte;
    if (!n)
        return texte;
    // libxml2 returns an allocated copy that the caller must release with xmlFree, hence the copy
    // into a std::string first.
    if (xmlChar* c = xmlNodeGetContent(n)) {
        texte = reinterpret_cast<const char*>(c);
        xmlFree(c);
    }
    const auto blanc = [](char x) { return x == ' ' || x == '\t' || x == '\n' || x == '\r'; };
    while (!texte.empty() && blanc(texte.back()))
        texte.pop_back();
    std::size_t debut = 0;
    while (debut < texte.size() && blanc(texte[debut]))
        ++debut;
    return texte.substr(debut);
}

// An absent attribute and an empty one both give an empty string; a template without a name is
// then stopped in Lis by the search for its colon.
std::string Attribut(const xmlNode* n, const char* nom) {
    std::string valeur;
    if (xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nom))) {
        valeur = reinterpret_cast<const char*>(v);
        xmlFree(v);
    }
    return valeur;
}

std::string LisOctets(const UniChemin& chemin) {
    std::ifstream f(chemin.Natif(), std::ios::binary);
    if (!f)
        throw sdd::exceptions::ErreurFichier(
            UniChaine::DepuisUTF8(chemin.DonneChaine().EnUTF8() + " : illisible ; la conjugaison française est désactivée"),
            chemin.DonneChaine());
    std::ostringstream tampon;
    tampon << f.rdbuf();
    return tampon.str();
}

UniChemin Dans(const UniChemin& dossier, const char* fichier) {
    UniChemin c = dossier;
    c.AjouteComposantChemin(UniChaine::DepuisUTF8(fichier));
    return c;
}

} // namespace

int DonneNombrePersonnes(eTempsVerbiste temps) {
    return kPlaces[static_cast<std::size_t>(temps)].personnes;
}

// The two names serve only in error messages. Any irregularity throws, so a returned object has at
// least one template and one verb, every verb's template index is valid and every template has all
// its cells.
std::unique_ptr<DonneesVerbiste> DonneesVerbiste::Lis(std::string_view verbes, std::string_view modeles,
                                                      const UniChaine& nomVerbes, const UniChaine& nomModeles) {
    std::unique_ptr<DonneesVerbiste> d(new DonneesVerbiste());

    Document docModeles;
    LisDocument(modeles, nomModeles, docModeles);
    const xmlNode* racine = xmlDocGetRootElement(docModeles.doc);
    if (!Nomme(racine, "conjugation-fr"))
        Erreur(nomModeles, "l'élément racine n'est pas conjugation-fr");
    // Template name to index in mesModeles. An index stays right while the vector grows, where a
    // pointer to an element would not.
    std::map<std::string, std::uint32_t, std::less<>> parNom;
    for (const xmlNode* n = racine->children; n; n = n->next) {
        if (!Nomme(n, "template"))
            continue;
        Modele m;
        m.nom = Attribut(n, "name");
        const std::size_t deuxPoints = m.nom.find(':');
        if (deuxPoints == std::string::npos)
            Erreur(nomModeles, "le modèle « " + m.nom + " » n'a pas de « : »");
        // The ending is what follows the first colon: a template named "aim:er" has the ending
        // "er".
        m.terminaison = m.nom.substr(deuxPoints + 1);
        m.cellules.reserve(static_cast<std::size_t>(DebutTemps(kNombreTempsVerbiste)));
        for (const PlaceTemps& place : kPlaces) {
            const xmlNode* temps = Enfant(Enfant(n, place.mode), place.temps);
            if (!temps)
                Erreur(nomModeles, "le modèle « " + m.nom + " » n'a pas le temps " + place.mode + "/" + place.temps);
            int personnes = 0;
            for (const xmlNode* p = temps->children; p; p = p->next) {
                if (!Nomme(p, "p"))
                    continue;
                std::vector<std::string> terminaisons;
                for (const xmlNode* i = p->children; i; i = i->next)
                    if (Nomme(i, "i"))
                        terminaisons.push_back(Texte(i));
                // A person without endings still adds an empty cell, because cells are found by
                // position alone.
                m.cellules.push_back(std::move(terminaisons));
                ++personnes;
            }
            // One cell too few or too many would shift all the later tenses of the template, so
            // the count must match exactly.
            if (personnes != place.personnes)
                Erreur(nomModeles, "le modèle « " + m.nom + " » a " + std::to_string(personnes) + " personnes au temps " +
                                       place.mode + "/" + place.temps + " au lieu de " +
                                       std::to_string(place.personnes));
        }
        // The size before the push_back below is the index this template is about to take.
        if (!parNom.emplace(m.nom, static_cast<std::uint32_t>(d->mesModeles.size())).second)
            Erreur(nomModeles, "le modèle « " + m.nom + " » est décrit deux fois");
        d->mesModeles.push_back(std::move(m));
    }
    if (d->mesModeles.empty())
        Erreur(nomModeles, "aucun modèle de conjugaison");

    Document docVerbes;
    LisDocument(verbes, nomVerbes, docVerbes);
    racine = xmlDocGetRootElement(docVerbes.doc);
    if (!Nomme(racine, "verbs-fr"))
        Erreur(nomVerbes, "l'élément racine n'est pas verbs-fr");
    for (const xmlNode* n = racine->children; n; n = n->next) {
        if (!Nomme(n, "v"))
            continue;
        const std::string infinitif = Texte(Enfant(n, "i"));
        const std::string modele = Texte(Enfant(n, "t"));
        if (infinitif.empty() || modele.empty())
            Erreur(nomVerbes, "un verbe sans infinitif ou sans modèle (ligne " + std::to_string(n->line) + ")");
        const auto it = parNom.find(modele);
        if (it == parNom.end())
            Erreur(nomVerbes, "le verbe « " + infinitif + " » renvoie au modèle « " + modele + " », absent de " +
                                  nomModeles.EnUTF8());
        const std::string& terminaison = d->mesModeles[it->second].terminaison;
        // The length is tested first because the subtraction is unsigned. For "aimer" and "er",
        // the two characters from index 3 are compared. Conjugue relies on this check when it cuts
        // the stem.
        if (infinitif.size() < terminaison.size() ||
            infinitif.compare(infinitif.size() - terminaison.size(), terminaison.size(), terminaison) != 0)
            Erreur(nomVerbes, "le verbe « " + infinitif + " » ne finit pas comme son modèle « " + modele + " »");
        // The presence of the aspirate-h element is enough; its content is not read.
        d->mesVerbes.push_back({infinitif, it->second, Enfant(n, "aspirate-h") != nullptr});
    }
    if (d->mesVerbes.empty())
        Erreur(nomVerbes, "aucun verbe");
    // Trouve needs this order, which is the byte order of the strings, not a French alphabetical
    // one.
    std::sort(d->mesVerbes.begin(), d->mesVerbes.end(),
              [](const Verbe& a, const Verbe& b) { return a.infinitif < b.infinitif; });
    return d;
}

std::unique_ptr<DonneesVerbiste> DonneesVerbiste::Ouvre(const UniChemin& dossier) {
    const UniChemin verbes = Dans(dossier, kFichierVerbes);
    const UniChemin modeles = Dans(dossier, kFichierModeles);
    // The file contents are temporaries that live until the end of this statement, long enough for
    // the views Lis takes. They and the trees are freed before the trim that follows.
    auto donnees = Lis(LisOctets(verbes), LisOctets(modeles), verbes.DonneChaine(), modeles.DonneChaine());
    // The documents' trees took ten times what is kept: give that memory back to the system.
    malloc_trim(0);
    return donnees;
}

// Both files must be in the same folder: a folder holding only one of them is passed over. The
// "verbiste" subfolder is tried before the data folder itself, and an empty path means that none
// fits.
UniChemin DonneesVerbiste::TrouveDossier() {
    for (const UniChemin& dossier : DonneDossiersDonnees()) {
        UniChemin sous = dossier;
        sous.AjouteComposantChemin(UniChaine("verbiste"));
        // The cast gives both pointers the same type, without which the list's element type could
        // not be deduced.
        for (const UniChemin* candidat : {static_cast<const UniChemin*>(&sous), &dossier})
            if (RoutinesFichier::FichierExiste(Dans(*candidat, kFichierVerbes)) &&
                RoutinesFichier::FichierExiste(Dans(*candidat, kFichierModeles)))
                return *candidat;
    }
    return {};
}

namespace {

// Every field is read and written under the mutex. When lu is true and donnees is null, the
// loading was tried and failed.
struct EtatCommunVerbiste {
    std::mutex mutex;
    bool lu = false;
    std::uint64_t version = 0;
    std::shared_ptr<const DonneesVerbiste> donnees;
    UniChaine erreur;
    std::string dernierMessage;
};

EtatCommunVerbiste& EtatVerbiste() {
    static EtatCommunVerbiste etat;
    return etat;
}

} // namespace

// Null when the data cannot be loaded. A caller holding an earlier result keeps it alive through
// its shared_ptr, even after a reload has replaced it here.
std::shared_ptr<const DonneesVerbiste> DonneesVerbiste::Commun() {
    EtatCommunVerbiste& etat = EtatVerbiste();
    std::lock_guard verrou(etat.mutex);
    const std::uint64_t version = DonneVersionDossiersDonnees();
    // A failure is remembered like a success: the files are not tried again until the version
    // changes.
    if (etat.lu && etat.version == version)
        return etat.donnees;
    etat.lu = true;
    etat.version = version;
    etat.donnees.reset();
    etat.erreur = UniChaine();
    const UniChemin dossier = TrouveDossier();
    if (dossier.EstVide()) {
        etat.erreur = UniChaine::DepuisUTF8("Verbiste absent (paquet verbiste, /usr/share/verbiste-0.1) : "
                                            "la conjugaison française est désactivée");
    } else {
        try {
            etat.donnees = Ouvre(dossier);
        } catch (const sdd::exceptions::Exception& e) {
            etat.erreur = e.DonneMessage();
        } catch (const std::bad_alloc&) {
            // std::bad_alloc derives from std::exception, so it needs its own handler first, or a
            // lack of memory would be reported as unreadable data.
            throw;
        } catch (const std::exception& e) {
            etat.erreur = UniChaine::DepuisUTF8(std::string("Verbiste illisible : ") + e.what());
        }
    }
    // dernierMessage survives reloads, so the same error found again after a version change is not
    // printed twice in a row.
    if (!etat.erreur.EstVide() && etat.erreur.EnUTF8() != etat.dernierMessage) {
        etat.dernierMessage = etat.erreur.EnUTF8();
        std::fprintf(stderr, "%s\n", etat.dernierMessage.c_str());
    }
    return etat.donnees;
}

UniChaine DonneesVerbiste::DonneErreurCommun() {
    // Brings the state up to date first, so the message matches the current folders. It must come
    // before the lock below: Commun takes the same mutex, which is not recursive.
    Commun();
    EtatCommunVerbiste& etat = EtatVerbiste();
    std::lock_guard verrou(etat.mutex);
    return etat.erreur;
}

const DonneesVerbiste::Verbe* DonneesVerbiste::Trouve(std::string_view infinitif) const {
    const auto it = std::lower_bound(mesVerbes.begin(), mesVerbes.end(), infinitif,
                                     [](const Verbe& v, std::string_view i) { return v.infinitif < i; });
    // lower_bound gives the first verb not less than the one sought, so for an absent verb it
    // lands on a neighbour or the end; hence both tests.
    return it != mesVerbes.end() && it->infinitif == infinitif ? &*it : nullptr;
}

bool DonneesVerbiste::Connait(std::string_view infinitif) const {
    return Trouve(infinitif) != nullptr;
}

// Nothing for an unknown verb. A cell with several endings gives as many variants, and an empty
// cell gives a person without forms.
std::optional<FormesVerbiste> DonneesVerbiste::Conjugue(std::string_view infinitif) const {
    const Verbe* v = Trouve(infinitif);
    if (!v)
        return std::nullopt;
    const Modele& m = mesModeles[v->modele];
    FormesVerbiste f;
    f.infinitif = v->infinitif;
    f.modele = m.nom;
    f.hAspire = v->hAspire;
    // For "aimer" with the ending "er", the first 5 - 2 = 3 bytes, "aim", are kept; an ending
    // "ons" then gives "aimons".
    const std::string radical = v->infinitif.substr(0, v->infinitif.size() - m.terminaison.size());
    // Runs on across the tenses without being reset: the second tense starts at cell 1 and the
    // third at cell 7, as the cells were stored.
    std::size_t cellule = 0;
    for (int t = 0; t < kNombreTempsVerbiste; ++t) {
        auto& temps = f.temps[static_cast<std::size_t>(t)];
        temps.resize(static_cast<std::size_t>(kPlaces[static_cast<std::size_t>(t)].personnes));
        for (auto& formes : temps) {
            for (const std::string& fin : m.cellules[cellule])
                formes.push_back(radical + fin);
            ++cellule;
        }
    }
    return f;
}

} // namespace lexivor
