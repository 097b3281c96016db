/*
 * Keeps the open personal dictionaries in memory, saves their words and feeds their forms to the
 * word lists the analyses consult. Donnees holds the shared state: open dictionaries, setting
 * entries that could not be opened, and changes not yet announced. A saved edit passes through
 * EcrisDico, which locks the files, rereads them if another session wrote them, applies the edit
 * and writes; then the change is noted and the word lists follow. FinEditionDicoPerso announces
 * the noted changes and PrendsChangementsEnAttente collects them. Numbers name a dictionary only
 * while it is open; lasting references use its identifier string.
 */
#include "lexivor/CtrlDicoPerso.h"

#include "fondrel/EcritureAtomique.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "fondrel/MiseDeCote.h"
#include "fondrel/Traduction.h"
#include "lexivor/DossiersUtilisateur.h"
#include "lexivor/MotsPersonnels.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/dicoperso/FormatDicoPerso.h"
#include "lexivor/dicoperso/GlossaireDicoPerso.h"
#include "lexivor/dicoperso/ImportationDicoPerso.h"
#include "lexivor/dicoperso/ModeleMotDicoPerso.h"
#include "lexivor/dicoperso/VerrouDicoPerso.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

namespace fs = std::filesystem;
using namespace lexivor::dicoperso;

namespace {

constexpr const char* kContexte = "Dictionnaires personnels";

std::string Utf8(const UniChaine& texte) { return texte.EnUTF8(); }
UniChaine Uni(const std::string& texte) { return UniChaine::DepuisUTF8(texte); }

// Bytes of a file; false when it cannot be read.
bool LisOctets(const std::string& chemin, std::string& octets) {
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux)
        return false;
    std::ostringstream tampon;
    // Inserting an empty file sets the fail bit of `tampon`, not of `flux`. Since `flux` alone is
    // tested afterwards, an empty file counts as read and gives an empty string.
    tampon << flux.rdbuf();
    if (flux.bad())
        return false;
    octets = tampon.str();
    return true;
}

// Draws sixteen random bytes and writes each as two upper-case digits, the high half first. Dashes
// before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits, 36 characters in all.
std::string NouvelIdentifiant() {
    std::random_device alea;
    std::uniform_int_distribution<unsigned> octet(0, 255);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string id;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            id += '-';
        const unsigned o = octet(alea);
        id += kHex[o >> 4];
        id += kHex[o & 15];
    }
    return id;
}

// The companion is found by its name alone: "Notes.qlf" goes with "Notes.xml" in the same folder.
// A free name for a copy must therefore be free for both files.
std::string CompagnonDe(const std::string& cheminMots) {
    return fs::path(cheminMots).replace_extension(".xml").string();
}

UniChaine NomSansExtension(const UniChemin& chemin) {
    return Uni(fs::path(chemin.Natif()).stem().string());
}

// An empty `deCote` means the file was not moved, and the second sentence is then left out.
UniChaine MessageEndommage(const std::string& chemin, const std::string& pourquoi, const std::string& deCote) {
    UniChaine message = sdd::Remplis(_Tr("Le fichier « {1} » est endommagé ({2}).", kContexte),
                                     {Uni(chemin), Uni(pourquoi)});
    if (!deCote.empty())
        message += UniChaine(u" ") + sdd::Remplis(_Tr("Il a été mis de côté sous le nom « {1} ».", kContexte),
                                                  {Uni(deCote)});
    return message;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Small types

void lexivor::ChangementsDicosPerso::Fusionne(const ChangementsDicosPerso& autre) {
    // The flags can only be raised and the words only added, so merging loses no change and the
    // order of merges does not matter.
    tousLesMots = tousLesMots || autre.tousLesMots;
    rafraichirFenetres = rafraichirFenetres || autre.rafraichirFenetres;
    mots.insert(autre.mots.begin(), autre.mots.end());
}

// A length of zero or less asks for the whole category; a category shorter than the length also
// comes back whole.
UniChaine MotDicoPerso::ChaineCateg(int longueur) const {
    if (longueur <= 0 || maCategorie.Longueur() <= longueur)
        return maCategorie;
    return maCategorie.SousChaine(0, longueur);
}

// The word counts as modified only if the form really differs, and setting the old form again does
// not take that back. The second parameter is not used.
void CtrlDicoPerso::MotModifiableDicoPerso::MetsForme(const UniChaine& forme, bool) {
    if (forme != maForme)
        monModifie = true;
    maForme = forme;
}
void CtrlDicoPerso::MotModifiableDicoPerso::MetsCategorie(const UniChaine& categorie) {
    monModifie = monModifie || categorie != maCategorie;
    maCategorie = categorie;
}
// The category does not say which language its code belongs to, so the codes of both are searched.
// An unknown code is shown as it is.
UniChaine CtrlDicoPerso::MotModifiableDicoPerso::DonneCategAbregee() const {
    for (const auto& [langue, categories] : rdico::StructuresDicosPerso::DonnePartage().categories)
        for (const auto& c : categories)
            if (c.code == maCategorie)
                return c.abregee;
    return maCategorie;
}
void CtrlDicoPerso::MotModifiableDicoPerso::MetsMasqueLangue(unsigned masque) {
    monModifie = monModifie || masque != monMasqueLangue;
    monMasqueLangue = masque;
}
void CtrlDicoPerso::MotModifiableDicoPerso::MetsFormesFlechies(std::vector<rdico::InfoFormeFlechieDicoPerso> formes) {
    monModifie = monModifie || formes != mesFlexions;
    mesFlexions = std::move(formes);
}
int CtrlDicoPerso::MotModifiableDicoPerso::DonneNoCategorie() const {
    return NumeroCategorie(Utf8(maCategorie));
}
// Only a mask of exactly 4 is English. Every language (1), French (2) and both together (6) follow
// the French rules for inference, category codes and panel.
eLangue CtrlDicoPerso::MotModifiableDicoPerso::DonneLanguePrincipale() const {
    return monMasqueLangue == 4 ? kAnglais : kFrancais;
}
int CtrlDicoPerso::MotModifiableDicoPerso::DonnePanneauFlexions() const {
    return SortePanneauPour(DonneNoCategorie(), DonneLanguePrincipale());
}
// Sets the form, then lets Infere propose category, inflections and traits for it. With
// `garderCategorie` the present category number is passed along, otherwise 0. When nothing is
// inferred only the form changes and the rest of the word stays.
void CtrlDicoPerso::MotModifiableDicoPerso::MetsFormeEtInfere(const UniChaine& forme, bool garderCategorie) {
    MetsForme(forme);
    const eLangue langue = DonneLanguePrincipale();
    const Inference inference = Infere(Utf8(maForme), langue, garderCategorie ? DonneNoCategorie() : 0);
    if (inference.categorie == 0)
        return;
    MetsCategorie(Uni(CodeCategorie(inference.categorie, langue)));
    std::vector<rdico::InfoFormeFlechieDicoPerso> formes;
    for (const auto& f : inference.formes)
        formes.push_back({Uni(f.forme), Uni(CodeFlexion(f.type))});
    // Forms the user had and that the new form replaces: the word says so until they are accepted.
    if (!mesFlexions.empty() && formes != mesFlexions)
        monEtat = 3;
    // The old inflections may be replaced only now: the comparison above needs them to decide
    // whether the word goes to state 3.
    MetsFormesFlechies(std::move(formes));
    // Traits follow the form, except those of a category that keeps its own.
    if (inference.categorie != rdico::kCategorieTraitsPropres) {
        // Trait 3, "Invariable en nombre" in AttributsPourMot, is not in this list, so it stays
        // through a change of form unless the user removes it. The inferred traits are then added
        // to what is left.
        for (const int t : {1, 2, 4, 5, 6, 7})
            mesAttributs.erase(t);
        mesAttributs.insert(inference.traits.begin(), inference.traits.end());
    }
}
// DonneEtatMot gives back a state of 3 without looking further. Returning to 0 here lets the next
// save work the state out again.
void CtrlDicoPerso::MotModifiableDicoPerso::AccepterLaMorpho() {
    if (monEtat == 3)
        monEtat = 0;
    monModifie = true;
}
// An empty definition removes the entry of that language, so no empty text is kept. The word is
// marked modified without a comparison.
void CtrlDicoPerso::MotModifiableDicoPerso::MetsDefinition(eLangue langue, const UniChaine& definition) {
    monModifie = true;
    if (definition.EstVide())
        mesDefinitions.erase(langue);
    else
        mesDefinitions[langue] = definition;
}
void CtrlDicoPerso::MotModifiableDicoPerso::MetsNePasUtiliserPourAnalyse(bool non) {
    monModifie = monModifie || non != monNePasUtiliser;
    monNePasUtiliser = non;
}
// Marks the word modified even when the trait was already as asked, unlike the setters that
// compare first.
void CtrlDicoPerso::MotModifiableDicoPerso::MetsAttribut(int attribut, bool present) {
    monModifie = true;
    if (present)
        mesAttributs.insert(attribut);
    else
        mesAttributs.erase(attribut);
}

// The tables are built at the first call and shared from then on; references and pointers into
// them stay valid until the process ends.
const rdico::StructuresDicosPerso::Partage& rdico::StructuresDicosPerso::DonnePartage() {
    static const Partage partage = [] {
        Partage p;
        // The masks are bits: 1 stands for every language, 2 for French, 4 for English, and 6 is 2
        // + 4. EstMotModifiableValide accepts only the masks listed here, so a mix such as 3 or 5
        // is refused on saving.
        p.langues = {{1, _Tr("Toutes les langues", kContexte)},
                     {2, _Tr("Français", kContexte)},
                     {4, _Tr("Anglais", kContexte)},
                     {6, _Tr("Français et anglais", kContexte)}};
        struct Ligne {
            int numero;
            const char* titre;
            const char* abregee;
        };
        static constexpr Ligne kCategories[] = {
            {1, "Nom commun", "n."},     {2, "Nom propre", "n. pr."}, {3, "Adjectif", "adj."},
            {4, "Verbe", "v."},          {5, "Adverbe", "adv."},      {6, "Sigle ou abréviation", "sigle"},
            {7, "Interjection", "interj."}, {8, "Autre", "autre"}};
        // Both languages share the eight numbers and titles; the code and the inflection panel are
        // worked out for each language.
        for (const eLangue langue : {kFrancais, kAnglais})
            for (const Ligne& l : kCategories)
                p.categories[langue].push_back({Uni(CodeCategorie(l.numero, langue)), _Tr(l.titre, kContexte),
                                                _Tr(l.abregee, kContexte), SortePanneauPour(l.numero, langue),
                                                l.numero});
        const auto f = [](int type, const char* libelle, const char* indication) {
            return PanneauFlexions::Flexion{static_cast<unsigned char>(type), _Tr(libelle, kContexte),
                                            _Tr(indication, kContexte)};
        };
        // This entry must exist even though it is empty: PanneauFlexionsSelonSorte falls back on
        // it with at(), which would throw without it.
        p.panneaux[kPanneauAucun] = {};
        // The first list ties a choice of gender to inflection types, the second labels the forms
        // to fill in. "Féminin" names types 3 and 4, which the second list illustrates with
        // "chanteuse" and "chanteuses".
        p.panneaux[kPanneauNomAdjectif] = {
            {{_Tr("Masculin et féminin", kContexte), {1, 2, 3, 4}},
             {_Tr("Masculin", kContexte), {1, 2}},
             {_Tr("Féminin", kContexte), {3, 4}}},
            {f(2, "Masculin pluriel", "chevaux"), f(3, "Féminin singulier", "chanteuse"),
             f(4, "Féminin pluriel", "chanteuses")}};
        p.panneaux[kPanneauVerbe] = {
            {}, {f(5, "Participe passé", "chanté"), f(6, "Participe présent", "chantant")}};
        p.panneaux[kPanneauNomAnglais] = {{}, {f(10, "Pluriel", "berries")}};
        p.panneaux[kPanneauVerbeAnglais] = {
            {},
            {f(11, "3<sup>e</sup> personne du singulier", "goes"), f(12, "Passé", "went"),
             f(13, "Participe passé", "gone"), f(14, "Forme en -ing", "going")}};
        p.panneaux[kPanneauAdjectifAnglais] = {
            {}, {f(15, "Comparatif", "bigger"), f(16, "Superlatif", "biggest")}};
        p.sansPanneau = kPanneauAucun;
        return p;
    }();
    return partage;
}

// An unknown kind of panel gives the empty one, so callers always get a panel to read.
const rdico::PanneauFlexions& rdico::StructuresDicosPerso::Partage::PanneauFlexionsSelonSorte(int sorte) const {
    const auto it = panneaux.find(sorte);
    return it == panneaux.end() ? panneaux.at(kPanneauAucun) : it->second;
}

const rdico::StructuresDicosPerso::Categorie* rdico::StructuresDicosPerso::Partage::InfoCategPourNo(eLangue langue,
                                                                                                   int numero) const {
    // Any language but English is looked up as French. DonnePartage fills both keys, which is why
    // the iterator is used without a test.
    const auto it = categories.find(langue == kAnglais ? kAnglais : kFrancais);
    for (const auto& c : it->second)
        if (c.numero == numero)
            return &c;
    return nullptr;
}

// The whole mask is compared, not its bits: 6 finds "Français et anglais", and an unlisted
// combination gives nullptr.
const rdico::StructuresDicosPerso::Langue* rdico::StructuresDicosPerso::Partage::InfoLanguePourNo(unsigned masque) const {
    for (const auto& l : langues)
        if (l.masque == masque)
            return &l;
    return nullptr;
}

// This total and the next split the same eight kinds of error by EstUneErrRecuperable, so each
// noted error is counted in exactly one of them.
int ResultatImportationDicoPerso::DonneNbTotalDeLignesErrRecuperay() const {
    int n = 0;
    for (int sorte = 0; sorte < 8; ++sorte)
        n += EstUneErrRecuperable(sorte) ? monNbDeMotsErr[sorte] : 0;
    return n;
}

int ResultatImportationDicoPerso::DonneNbTotalDeLignesErrNonRecuperay() const {
    int n = 0;
    for (int sorte = 0; sorte < 8; ++sorte)
        n += EstUneErrRecuperable(sorte) ? 0 : monNbDeMotsErr[sorte];
    return n;
}

// A kind outside 0 to 7 gives an empty text instead of reading past the lists. Each line ends with
// a newline, the last one too.
UniChaine ResultatImportationDicoPerso::DonneLignesErr(int sorte) const {
    UniChaine texte;
    if (sorte < 0 || sorte >= 8)
        return texte;
    for (const UniChaine& ligne : mesLignesMotsErr[sorte]) {
        texte += ligne;
        texte += UniChaine(u"\n");
    }
    return texte;
}

// ---------------------------------------------------------------------------------------------------
// The engine's state

namespace {

// One open dictionary as memory knows it. The two fingerprints let EcrisDico notice that a file on
// disk is no longer the one read or written here. A glossary has neither companion file nor
// fingerprints, because it is never written.
struct Dico {
    unsigned char numero = kValeurIdentificateurDicoPersoInvalide;
    std::string chemin; // the word file (or the glossary)
    bool glossaire = false;
    bool lectureSeule = false;
    bool nonListe = false;
    ContenuMots contenu;
    ContenuCompagnon compagnon;
    EmpreinteDisque vuMots, vuCompagnon; // as last read or written
};

} // namespace

// The dictionaries are held by pointer, so a Dico* stays good while others are added or closed; it
// dies with its own entry, and when a reload clears the list.
struct CtrlDicoPerso::Donnees {
    bool alimente = true;
    std::vector<std::unique_ptr<Dico>> dicos; // in opening order
    // Setting entries whose files could not be opened. DonneChaineReglage writes them back, so a
    // dictionary on a disk that is away for now does not drop out of the settings.
    std::vector<DicoPrefUtilisateur> absents;
    CtrlDicoPersoDelegue* delegue = nullptr;
    // `courant` gathers what the edits under way have touched; FinEditionDicoPerso moves it into
    // `termines`, where it waits to be collected.
    lexivor::ChangementsDicosPerso courant, termines;
    std::function<void()> avis;
    // The consultation settings as SuisReglages last saw them, put into one string so that a later
    // call can tell at once whether they changed.
    std::string signatureReglages;
    bool reglagesVus = false;
    std::set<unsigned char> consultes; // the dictionaries whose words the analyses have

    Dico* Trouve(unsigned char numero) const {
        for (const auto& d : dicos)
            if (d->numero == numero)
                return d.get();
        return nullptr;
    }
    // Equal text comes first because a new dictionary has no file yet, and fs::equivalent cannot
    // compare files that do not exist. The second test finds the same file under another spelling
    // or through a link; its errors count as no match.
    Dico* TrouveChemin(const std::string& chemin) const {
        std::error_code e;
        for (const auto& d : dicos)
            if (d->chemin == chemin || fs::equivalent(d->chemin, chemin, e))
                return d.get();
        return nullptr;
    }
    Dico* TrouveIdentifiant(const std::string& identifiant) const {
        for (const auto& d : dicos)
            if (d->compagnon.identifiant == identifiant)
                return d.get();
        return nullptr;
    }
    // Gives the lowest number not in use, so a number is taken again once its dictionary is
    // closed: with 0, 1 and 2 open, closing 1 makes 1 the next one given. Nothing that outlives
    // the dictionary should be keyed by it.
    unsigned char NumeroLibre() const {
        for (unsigned n = 0; n < kValeurIdentificateurDicoPersoAbsent; ++n)
            if (!Trouve(static_cast<unsigned char>(n)))
                return static_cast<unsigned char>(n);
        return kValeurIdentificateurDicoPersoInvalide;
    }
};

CtrlDicoPerso* CtrlDicoPerso::Global() {
    static CtrlDicoPerso* global = new CtrlDicoPerso(true); // lives until the process ends
    return global;
}

// An instance made with false keeps its words to itself: SuisReglages returns at once and saving a
// word adds nothing to the common MotsPersonnels.
CtrlDicoPerso::CtrlDicoPerso(bool alimenteMotsPersonnels) : mesDonnees(std::make_unique<Donnees>()) {
    mesDonnees->alimente = alimenteMotsPersonnels;
}

// Defined here because the unique_ptr needs the complete Donnees to destroy it.
CtrlDicoPerso::~CtrlDicoPerso() = default;

// The delegate is not owned. It must outlive this object or be taken off with nullptr, which the
// calls to it test for.
void CtrlDicoPerso::MetsDelegue(CtrlDicoPersoDelegue* delegue) { mesDonnees->delegue = delegue; }

// ---------------------------------------------------------------------------------------------------
// Reading and writing files

namespace {

// Reads a dictionary's files into `dico` (path set). False with a message when they cannot be.
bool LisDico(Dico& dico, const std::string& identifiantAttendu, UniChaine& message) {
    std::string octets;
    if (!LisOctets(dico.chemin, octets)) {
        message = sdd::Remplis(_Tr("Le fichier « {1} » est introuvable ou illisible.", kContexte), {Uni(dico.chemin)});
        return false;
    }
    // On a parse error the dictionary is left half filled, so callers read into a fresh Dico and
    // drop it when this returns false.
    try {
        dico.contenu = LisFichierMots(octets);
    } catch (const ErreurFormatDicoPerso& e) {
        message = MessageEndommage(dico.chemin, e.what(), std::string());
        return false;
    }
    // Kept so that EcrisDico can tell whether another session has written the file since.
    dico.vuMots = DonneEmpreinte(dico.chemin);
    const std::string compagnon = CompagnonDe(dico.chemin);
    std::string xml;
    if (LisOctets(compagnon, xml)) {
        try {
            dico.compagnon = LisFichierCompagnon(xml);
        } catch (const ErreurFormatDicoPerso& e) {
            message = MessageEndommage(compagnon, e.what(), std::string());
            return false;
        }
        dico.vuCompagnon = DonneEmpreinte(compagnon);
    } else {
        // A word file alone (brought by hand): it takes the identity the setting string knew.
        dico.compagnon = ContenuCompagnon();
        // Nothing is written at this point. The identifier reaches the disk with the first save,
        // which writes a companion whenever none is there.
        dico.compagnon.identifiant = identifiantAttendu.empty() ? NouvelIdentifiant() : identifiantAttendu;
        dico.compagnon.titre = fs::path(dico.chemin).stem().string();
    }
    // Comes from whether the file can be written now, not from the read-only flag of the setting
    // string.
    dico.lectureSeule = !RoutinesFichier::PeutEcrire(UniChemin::DepuisNatif(dico.chemin));
    return true;
}

bool LisGlossaire(Dico& dico, UniChaine& message) {
    std::string octets;
    if (!LisOctets(dico.chemin, octets)) {
        message = sdd::Remplis(_Tr("Le fichier « {1} » est introuvable ou illisible.", kContexte), {Uni(dico.chemin)});
        return false;
    }
    try {
        // Qualified because the function defined here has the same name and would hide the format
        // reader.
        Glossaire g = lexivor::dicoperso::LisGlossaire(dico.chemin, octets);
        dico.contenu = std::move(g.contenu);
        dico.compagnon.identifiant = std::move(g.identifiant);
        dico.compagnon.titre = std::move(g.titre);
    } catch (const ErreurFormatDicoPerso& e) {
        message = MessageEndommage(dico.chemin, e.what(), std::string());
        return false;
    }
    dico.glossaire = true;
    // EcrisDico refuses a read-only dictionary, so a glossary's file is never rewritten from here.
    dico.lectureSeule = true;
    return true;
}

// A damaged file at `chemin` goes aside; the message says where. True when nothing is left in the way.
bool MetsDeCoteSiEndommage(const std::string& chemin, bool compagnon, UniChaine& message) {
    // A file that is absent or cannot be opened gives true without a message: only content that
    // was read and does not parse is moved aside.
    std::string octets;
    if (!LisOctets(chemin, octets))
        return true;
    try {
        if (compagnon)
            LisFichierCompagnon(octets);
        else
            LisFichierMots(octets);
        // An intact file gives true as well and stays where it is, which is why
        // OuvreDicoPersoDefaut checks afterwards whether the word file is still there.
        return true;
    } catch (const ErreurFormatDicoPerso& e) {
        const std::string deCote = sdd::MetsFichierDeCote(chemin);
        // The text is added to what is already there, so one message can tell of both the word
        // file and its companion.
        if (!message.EstVide())
            message += UniChaine(u" ");
        message += MessageEndommage(chemin, e.what(), deCote);
        return !deCote.empty();
    }
}

// Under the lock: the files as they are on disk now (another session may have written them), the
// change applied on top, both files written. False with a message when it cannot be done.
bool EcrisDico(Dico& dico, const std::function<void(Dico&)>& change, UniChaine& message) {
    // Checked before the lock and the folder, so a refused save leaves nothing on disk.
    if (dico.glossaire || dico.lectureSeule) {
        message = sdd::Remplis(_Tr("Le dictionnaire « {1} » est en lecture seule.", kContexte), {Uni(dico.chemin)});
        return false;
    }
    try {
        const fs::path dossier = fs::path(dico.chemin).parent_path();
        std::error_code e;
        // A new dictionary lives in memory until its first save, so its folder may not exist yet.
        fs::create_directories(dossier, e);
        // Held until the end of the try block, over the rereading, the change and both writes.
        // Locking later would let another session write between the comparison and our own
        // writing.
        VerrouDicoPerso verrou(dico.chemin);
        const std::string compagnon = CompagnonDe(dico.chemin);
        const EmpreinteDisque surDisque = DonneEmpreinte(dico.chemin);
        // A file unchanged since our last look is not read again, and one that has vanished is
        // written anew from memory.
        if (surDisque.existe && !(surDisque == dico.vuMots)) {
            std::string octets;
            if (!LisOctets(dico.chemin, octets)) {
                message = sdd::Remplis(_Tr("Le fichier « {1} » est illisible.", kContexte), {Uni(dico.chemin)});
                return false;
            }
            try {
                // The words in memory give way to those on disk. Callers must therefore make their
                // edit inside `change`: iterators into the old content are no longer valid, and
                // words may have come or gone.
                dico.contenu = LisFichierMots(octets);
            } catch (const ErreurFormatDicoPerso& erreur) {
                // Damaged by someone else since we read it: kept aside, ours written in its place.
                const std::string deCote = sdd::MetsFichierDeCote(dico.chemin);
                message = MessageEndommage(dico.chemin, erreur.what(), deCote);
                // If the damaged file could not be moved, the save stops instead of writing over
                // it.
                if (deCote.empty())
                    return false;
            }
        }
        const EmpreinteDisque compagnonSurDisque = DonneEmpreinte(compagnon);
        if (compagnonSurDisque.existe && !(compagnonSurDisque == dico.vuCompagnon)) {
            std::string xml;
            bool lu = LisOctets(compagnon, xml);
            try {
                if (lu) {
                    ContenuCompagnon autre = LisFichierCompagnon(xml);
                    // The companion on disk replaces ours if it is for the same dictionary, or if
                    // we had not seen one yet. With another identifier, ours stays in memory.
                    if (autre.identifiant == dico.compagnon.identifiant || !dico.vuCompagnon.existe)
                        dico.compagnon = std::move(autre);
                }
            } catch (const ErreurFormatDicoPerso& erreur) {
                const std::string deCote = sdd::MetsFichierDeCote(compagnon);
                if (!message.EstVide())
                    message += UniChaine(u" ");
                // The save goes on after this, so `message` can hold a text even when the result
                // is true.
                message += MessageEndommage(compagnon, erreur.what(), deCote);
                if (deCote.empty())
                    return false;
            }
        }
        // Runs after both rereadings, so the edit lands on top of what other sessions saved.
        change(dico);
        // Words first: a crash between the two leaves the words saved and the old companion.
        sdd::EcritFichierAtomique(UniChemin::DepuisNatif(dico.chemin), EcrisFichierMots(dico.contenu));
        dico.vuMots = DonneEmpreinte(dico.chemin);
        // A companion that says the same stays as it is (a word saved changes only the words).
        const std::string xml = EcrisFichierCompagnon(dico.compagnon);
        // The companion is written in three cases: none was seen before, it has gone from the
        // disk, or its text differs from the one last read or written. Adding a word causes none
        // of them; a new title causes the third.
        if (!dico.vuCompagnon.existe || !DonneEmpreinte(compagnon).existe || xml != dico.compagnon.xmlOriginal) {
            sdd::EcritFichierAtomique(UniChemin::DepuisNatif(compagnon), xml);
            dico.vuCompagnon = DonneEmpreinte(compagnon);
            // What was written now stands for the file.
            dico.compagnon.xmlOriginal = xml;
        }
        return true;
    } catch (const sdd::exceptions::Exception& e) {
        message = sdd::Remplis(_Tr("Le dictionnaire « {1} » n’a pas pu être enregistré : {2}", kContexte),
                               {Uni(dico.chemin), e.DonneMessage()});
        return false;
    } catch (const std::exception& e) {
        message = sdd::Remplis(_Tr("Le dictionnaire « {1} » n’a pas pu être enregistré : {2}", kContexte),
                               {Uni(dico.chemin), Uni(e.what())});
        return false;
    }
}

// The words are ordered by identifier, so the last one has the highest. Words 3 and 7 give 8: the
// gap is not filled. Counting starts at 1, which leaves 0 to mean a word not saved yet.
std::uint32_t IdentifiantLibre(const ContenuMots& contenu) {
    return contenu.mots.empty() ? 1u : contenu.mots.rbegin()->first + 1u;
}

// Goes with VersModifiable, its inverse: a field added to one must be added to the other or it is
// lost at the next save. A mask of 0 is stored as 1, every language. The dictionary's number is
// not stored, since it holds only while the dictionary is open.
MotStocke VersStocke(const CtrlDicoPerso::MotModifiableDicoPerso& mot) {
    MotStocke s;
    s.identificateur = mot.monIdentificateur;
    s.masqueLangue = mot.monMasqueLangue == 0 ? 1u : mot.monMasqueLangue;
    s.categorie = Utf8(mot.maCategorie);
    s.etat = mot.monEtat;
    s.drapeaux = mot.monNePasUtiliser ? 1u : 0u;
    s.forme = Utf8(mot.maForme);
    for (const auto& f : mot.mesFlexions)
        s.flexions.emplace_back(Utf8(f.forme), Utf8(f.info));
    for (const auto& [langue, definition] : mot.mesDefinitions)
        s.definitions[static_cast<int>(langue)] = Utf8(definition);
    s.attributs.assign(mot.mesAttributs.begin(), mot.mesAttributs.end());
    return s;
}

// Makes an independent copy: changing it leaves the dictionary as it is until the word is saved.
std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso> VersModifiable(const Dico& dico, const MotStocke& s) {
    auto mot = std::make_shared<CtrlDicoPerso::MotModifiableDicoPerso>();
    mot->monDico = dico.numero;
    mot->monIdentificateur = s.identificateur;
    mot->maForme = Uni(s.forme);
    mot->maCategorie = Uni(s.categorie);
    mot->monMasqueLangue = s.masqueLangue;
    mot->monEtat = static_cast<unsigned char>(s.etat);
    mot->monNePasUtiliser = s.NePasUtiliserPourAnalyse();
    for (const auto& [forme, info] : s.flexions)
        mot->mesFlexions.push_back({Uni(forme), Uni(info)});
    for (const auto& [langue, definition] : s.definitions)
        mot->mesDefinitions[static_cast<eLangue>(langue)] = Uni(definition);
    mot->mesAttributs.insert(s.attributs.begin(), s.attributs.end());
    return mot;
}

// The short form used for lists: no inflections, definitions or traits.
MotDicoPerso VersMot(const Dico& dico, const MotStocke& s) {
    MotDicoPerso mot;
    mot.monDico = dico.numero;
    mot.monIdentificateur = s.identificateur;
    mot.maForme = Uni(s.forme);
    mot.monMasqueLangue = s.masqueLangue;
    mot.monEtat = static_cast<unsigned char>(s.etat);
    mot.maCategorie = Uni(s.categorie);
    return mot;
}

} // namespace

namespace {

// Each form of a word the analyses consult, with its language's index (0 every language) and the
// identifier string of its word.
template <class F> void FormesPourAnalyses(const Dico& d, const UniChaine& idDico, const MotStocke& mot, F&& f) {
    if (mot.NePasUtiliserPourAnalyse())
        return;
    // The words of a glossary get an empty identifier, so their forms do not lead back to an entry
    // through MotPourIdentMot.
    const UniChaine identifiant = d.glossaire ? UniChaine() : CtrlDicoPerso::DonneIdentifiantMot(idDico, mot.identificateur);
    std::size_t langues[2] = {0, 0};
    std::size_t n = 0;
    // Bit 1 alone settles it: such a word goes to index 0 once, and its other bits are not looked
    // at. Otherwise each language bit adds one index, so two places are enough.
    if (mot.masqueLangue & 1u) {
        langues[n++] = 0;
    } else {
        if (mot.masqueLangue & 2u)
            langues[n++] = kFrancais;
        if (mot.masqueLangue & 4u)
            langues[n++] = kAnglais;
    }
    // The main form and each inflection are given once per language: a word of mask 6 with one
    // inflection makes 2 x 2 = 4 calls.
    for (std::size_t i = 0; i < n; ++i) {
        f(langues[i], Uni(mot.forme), identifiant);
        for (const auto& [forme, info] : mot.flexions)
            f(langues[i], Uni(forme), identifiant);
    }
}

} // namespace

namespace {

// The category the corrector's analysis gives a word (0: it did not know).
int CategorieDuCorrecteur(const InfoMot& info) {
    // The flag decides before the category text is read: a word marked as a proper noun is
    // category 2 whatever that text says.
    if (info.DonneDrapeaux() & InfoMot::kNomPropre)
        return 2;
    std::string texte = Utf8(info.DonneTexteCategorie());
    std::transform(texte.begin(), texte.end(), texte.begin(), [](unsigned char c) { return std::tolower(c); });
    if (texte.find("verb") != std::string::npos)
        return 4;
    if (texte.find("adj") != std::string::npos)
        return 3;
    if (texte.find("adv") != std::string::npos)
        return 5;
    if (texte.find("nom") != std::string::npos || texte.find("noun") != std::string::npos)
        return 1;
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Dictionaries

std::vector<unsigned char> CtrlDicoPerso::ListeDicosPersosOuverts() const {
    std::vector<unsigned char> numeros;
    for (const auto& d : mesDonnees->dicos)
        numeros.push_back(d->numero);
    return numeros;
}

std::vector<CtrlDicoPerso::DicoPrefUtilisateur> CtrlDicoPerso::DonneListeDicoAbsents() const {
    return mesDonnees->absents;
}

// The folder chosen in the preferences comes first, and only if it is empty the one under the
// user's data. Creating it can throw, which OuvreDicoPersoDefaut catches.
UniChemin CtrlDicoPerso::DonneDossierEmplacementDicoPersoDefaut(bool creer) const {
    UniChemin dossier = PrefsLingPub::Commun()->DonneDossierDicoPersoDefaut();
    if (dossier.EstVide()) {
        dossier = lexivor::DonneDossierDonneesUtilisateur();
        dossier.AjouteComposantChemin(UniChaine::DepuisUTF8("Dictionnaires personnels"));
    }
    if (creer)
        sdd::CreeDossier(dossier, true);
    return dossier;
}

UniChaine CtrlDicoPerso::DonneNomDicoPersoDefaut() {
    return _Tr("Dictionnaire personnel", kContexte);
}

// The extension is added, not exchanged, so that no part of a name with a dot is lost: "Notes.v2"
// becomes "Notes.v2.qlf".
UniChemin CtrlDicoPerso::DonneCheminFichierAvecSuffixe(const UniChemin& chemin) {
    fs::path p(chemin.Natif());
    if (p.extension() != ".qlf")
        p += ".qlf";
    return UniChemin::DepuisNatif(p.string());
}

// Tries three things in turn: the dictionary already open, the file on disk, and, only with
// `creer`, a new one. `numero` stays invalid unless one of them succeeds.
bool CtrlDicoPerso::OuvreDicoPersoDefaut(unsigned char& numero, UniChaine& message, bool creer) {
    numero = kValeurIdentificateurDicoPersoInvalide;
    UniChemin chemin;
    try {
        chemin = DonneDossierEmplacementDicoPersoDefaut(creer);
    } catch (const sdd::exceptions::Exception& e) {
        message = e.DonneMessage();
        return false;
    }
    chemin.AjouteComposantChemin(DonneNomDicoPersoDefaut());
    chemin = DonneCheminFichierAvecSuffixe(chemin);
    if (Dico* ouvert = mesDonnees->TrouveChemin(chemin.Natif())) {
        numero = ouvert->numero;
        return true;
    }
    if (RoutinesFichier::FichierExiste(chemin)) {
        if (AjouteDicoPersoExistant(chemin, numero, message))
            return true;
        if (!creer)
            return false;
        // Re-created over a damaged one: what was there goes aside first.
        message.Vide();
        if (!MetsDeCoteSiEndommage(chemin.Natif(), false, message) ||
            !MetsDeCoteSiEndommage(CompagnonDe(chemin.Natif()), true, message))
            return false;
        // A file still here was not found damaged; it was refused for another reason, such as an
        // identifier already open, or it could not be read. It must not be replaced by a new
        // dictionary.
        if (RoutinesFichier::FichierExiste(chemin))
            return false;
    } else if (!creer) {
        message = sdd::Remplis(_Tr("Le fichier « {1} » est introuvable ou illisible.", kContexte), {chemin.DonneChaine()});
        return false;
    }
    // A separate text, so that on success `message` still tells which damaged files were moved
    // aside.
    UniChaine autre;
    const bool cree = AjouteNouveauDicoPerso(chemin, _Tr("Mon dictionnaire personnel", kContexte), numero, autre);
    if (!cree)
        message = autre;
    return cree;
}

// Opens a dictionary that exists in memory alone: no file is written before its first save. Until
// then EstPresent is false for it and DonneChaineReglage leaves it out.
bool CtrlDicoPerso::AjouteNouveauDicoPerso(const UniChemin& chemin, const UniChaine& titre, unsigned char& numero,
                                           UniChaine& message) {
    numero = kValeurIdentificateurDicoPersoInvalide;
    const std::string natif = DonneCheminFichierAvecSuffixe(chemin).Natif();
    if (mesDonnees->TrouveChemin(natif) || fs::exists(natif)) {
        message = sdd::Remplis(_Tr("Le fichier « {1} » existe déjà.", kContexte), {Uni(natif)});
        return false;
    }
    // A damaged companion left alone would be overwritten by the first word: it goes aside now.
    if (!MetsDeCoteSiEndommage(CompagnonDe(natif), true, message))
        return false;
    // Asked for before anything is added, so a refusal leaves the list of open dictionaries as it
    // was.
    const unsigned char libre = mesDonnees->NumeroLibre();
    if (libre == kValeurIdentificateurDicoPersoInvalide) {
        message = _Tr("Trop de dictionnaires personnels sont ouverts.", kContexte);
        return false;
    }
    auto dico = std::make_unique<Dico>();
    dico->numero = libre;
    dico->chemin = natif;
    dico->compagnon.identifiant = NouvelIdentifiant();
    dico->compagnon.titre = Utf8(titre);
    numero = libre;
    mesDonnees->dicos.push_back(std::move(dico));
    mesDonnees->courant.tousLesMots = true;
    mesDonnees->courant.rafraichirFenetres = true;
    // Forced, because the consultation settings have not changed and the call would otherwise stop
    // at the comparison of signatures.
    SuisReglages(true);
    return true;
}

bool CtrlDicoPerso::AjouteDicoPersoExistant(const UniChemin& chemin, unsigned char& numero, UniChaine& message) {
    numero = kValeurIdentificateurDicoPersoInvalide;
    const std::string natif = chemin.Natif();
    // Opening a file twice is no error: the number it already has is returned.
    if (Dico* ouvert = mesDonnees->TrouveChemin(natif)) {
        numero = ouvert->numero;
        return true;
    }
    if (EstFichierGlossaire(chemin)) {
        message = _Tr("Fichier non reconnu.", kContexte);
        return false;
    }
    auto dico = std::make_unique<Dico>();
    dico->chemin = natif;
    if (!LisDico(*dico, std::string(), message))
        return false;
    // Two open dictionaries may not share an identifier, as happens when both files are copied by
    // hand: identifiers of words and setting entries could then mean either one. CopierDicoPerso
    // gives its copies a new one for this reason.
    if (Dico* meme = mesDonnees->TrouveIdentifiant(dico->compagnon.identifiant)) {
        message = sdd::Remplis(_Tr("Ce dictionnaire est déjà ouvert sous le nom « {1} ».", kContexte),
                               {NomSansExtension(UniChemin::DepuisNatif(meme->chemin))});
        return false;
    }
    dico->numero = mesDonnees->NumeroLibre();
    if (dico->numero == kValeurIdentificateurDicoPersoInvalide) {
        message = _Tr("Trop de dictionnaires personnels sont ouverts.", kContexte);
        return false;
    }
    numero = dico->numero;
    // Copied before the move, after which `dico` is empty.
    const std::string identifiant = dico->compagnon.identifiant;
    mesDonnees->dicos.push_back(std::move(dico));
    // The dictionary is open again, so its waiting entry goes; otherwise the setting string would
    // name it twice.
    std::erase_if(mesDonnees->absents, [&](const DicoPrefUtilisateur& a) { return Utf8(a.identifiant) == identifiant; });
    mesDonnees->courant.tousLesMots = true;
    mesDonnees->courant.rafraichirFenetres = true;
    SuisReglages(true);
    return true;
}

bool CtrlDicoPerso::OuvreDictionnairesPersonnels(bool recharger, UniChaine* message) {
    return OuvreDictionnairesPersonnels(PrefsLingPub::Commun()->DonneDicoPerso(), recharger, message);
}

bool CtrlDicoPerso::OuvreDictionnairesPersonnels(const UniChaine& reglage, bool recharger, UniChaine* message) {
    // Without `recharger` the open dictionaries stay as they are and only those not open yet are
    // read.
    if (recharger) {
        mesDonnees->dicos.clear();
        mesDonnees->absents.clear();
    }
    bool tout = true;
    UniChaine messages;
    // Called for each entry that fails, even without a text: the result becomes false in either
    // case, and the texts are joined one per line.
    const auto note = [&](const UniChaine& m) {
        tout = false;
        if (!m.EstVide())
            messages += (messages.EstVide() ? UniChaine() : UniChaine(u"\n")) + m;
    };
    std::vector<DicoPrefUtilisateur> absents;
    for (DicoPrefUtilisateur& pref : LisChaineReglage(reglage)) {
        // Checked by identifier and by path, so a dictionary that was moved or is listed twice is
        // opened once.
        if (mesDonnees->TrouveIdentifiant(Utf8(pref.identifiant)) || mesDonnees->TrouveChemin(pref.chemin.Natif()))
            continue;
        const unsigned char libre = mesDonnees->NumeroLibre();
        auto dico = std::make_unique<Dico>();
        dico->numero = libre;
        dico->chemin = pref.chemin.Natif();
        dico->nonListe = pref.nonListe;
        UniChaine m;
        bool lu = false;
        // With no number left nothing is read: the entry counts as failed, without a text, and is
        // kept among the absent ones.
        if (libre != kValeurIdentificateurDicoPersoInvalide) {
            if (pref.glossaire) {
                dico->glossaire = true;
                lu = LisGlossaire(*dico, m);
            } else {
                lu = LisDico(*dico, Utf8(pref.identifiant), m);
            }
        }
        if (!lu) {
            note(m);
            absents.push_back(std::move(pref));
            continue;
        }
        // A glossary has no companion to remember whether it is active, so the setting string
        // tells. For a dictionary the companion's own value holds.
        if (dico->glossaire) {
            dico->compagnon.actif = pref.actif;
        }
        mesDonnees->dicos.push_back(std::move(dico));
    }
    // Glossaries of the folders not named yet.
    for (const UniChemin& chemin : TrouveGlossaires(PrefsLingPub::Commun()->DonneDossiersGlossaires())) {
        if (mesDonnees->TrouveChemin(chemin.Natif()))
            continue;
        auto dico = std::make_unique<Dico>();
        dico->numero = mesDonnees->NumeroLibre();
        dico->chemin = chemin.Natif();
        dico->glossaire = true;
        UniChaine m;
        if (dico->numero == kValeurIdentificateurDicoPersoInvalide || !LisGlossaire(*dico, m))
            continue; // a glossary that cannot be read is simply not offered
        // The same glossary may lie in two folders; the first one found is kept.
        if (mesDonnees->TrouveIdentifiant(dico->compagnon.identifiant))
            continue;
        mesDonnees->dicos.push_back(std::move(dico));
    }
    // What is still absent keeps its place; those that came back leave the list.
    std::vector<DicoPrefUtilisateur> restants;
    // Entries waiting from earlier calls come first, then this call's failures whose identifier is
    // not there yet. A dictionary that fails to open twice in a row thus keeps a single entry.
    for (DicoPrefUtilisateur& a : mesDonnees->absents)
        if (!mesDonnees->TrouveIdentifiant(Utf8(a.identifiant)))
            restants.push_back(std::move(a));
    for (DicoPrefUtilisateur& a : absents)
        if (std::none_of(restants.begin(), restants.end(), [&](const auto& r) { return r.identifiant == a.identifiant; }))
            restants.push_back(std::move(a));
    mesDonnees->absents = std::move(restants);
    mesDonnees->courant.tousLesMots = true;
    mesDonnees->courant.rafraichirFenetres = true;
    SuisReglages(true);
    if (message)
        *message = messages;
    return tout;
}

// Copies files without opening the result. `destination` is the wish on entry and the path really
// used on return, and the last parameter is not used.
bool CtrlDicoPerso::CopierDicoPerso(const UniChemin& source, UniChemin& destination, UniChaine& message, bool) {
    std::string octets, xml;
    const std::string natif = source.Natif();
    if (!LisOctets(natif, octets)) {
        message = sdd::Remplis(_Tr("Le fichier « {1} » est introuvable ou illisible.", kContexte), {source.DonneChaine()});
        return false;
    }
    ContenuCompagnon compagnon;
    try {
        // Read only to make sure the file parses; the copy gets the bytes just as they were, not a
        // rewritten form.
        LisFichierMots(octets);
        if (LisOctets(CompagnonDe(natif), xml))
            compagnon = LisFichierCompagnon(xml);
        else
            compagnon.titre = fs::path(natif).stem().string();
    } catch (const ErreurFormatDicoPerso& e) {
        message = MessageEndommage(natif, e.what(), std::string());
        return false;
    }
    // The copy is another dictionary: both may be open at once.
    compagnon.identifiant = NouvelIdentifiant();
    fs::path cible(DonneCheminFichierAvecSuffixe(destination).Natif());
    const std::string tronc = cible.stem().string();
    // Both names must be free, or the copy would take over another dictionary's companion. With
    // "Notes" taken it tries "Notes 2", then "Notes 3"; the number is put on the first stem each
    // time, so numbers do not pile up.
    for (int n = 2; fs::exists(cible) || fs::exists(fs::path(cible).replace_extension(".xml")); ++n)
        cible = cible.parent_path() / (tronc + " " + std::to_string(n) + ".qlf");
    try {
        sdd::CreeDossier(UniChemin::DepuisNatif(cible.parent_path().string()), true);
        sdd::EcritFichierAtomique(UniChemin::DepuisNatif(cible.string()), octets);
        sdd::EcritFichierAtomique(UniChemin::DepuisNatif(CompagnonDe(cible.string())), EcrisFichierCompagnon(compagnon));
    } catch (const sdd::exceptions::Exception& e) {
        message = e.DonneMessage();
        return false;
    }
    destination = UniChemin::DepuisNatif(cible.string());
    return true;
}

// Closes the dictionary; its files stay on disk. Its number is free again at once, and a pointer
// to its Dico is no longer valid.
bool CtrlDicoPerso::SupprimeDico(unsigned char numero) {
    auto& dicos = mesDonnees->dicos;
    const auto it = std::find_if(dicos.begin(), dicos.end(), [&](const auto& d) { return d->numero == numero; });
    if (it == dicos.end())
        return false;
    dicos.erase(it);
    mesDonnees->courant.tousLesMots = true;
    mesDonnees->courant.rafraichirFenetres = true;
    SuisReglages(true);
    return true;
}

bool CtrlDicoPerso::ReconstruireDico(unsigned char numero, UniChaine& message) {
    Dico* dico = mesDonnees->Trouve(numero);
    if (!dico)
        return false;
    // Read into a separate object, so a failed reading leaves the open dictionary as it was. The
    // known identifier is passed along for the case where the companion has gone.
    Dico relu;
    relu.chemin = dico->chemin;
    relu.glossaire = dico->glossaire;
    const bool lu = dico->glossaire ? LisGlossaire(relu, message) : LisDico(relu, dico->compagnon.identifiant, message);
    if (!lu)
        return false;
    // The number and `nonListe` are not in the files, so they are carried over from the open
    // dictionary.
    relu.numero = dico->numero;
    relu.nonListe = dico->nonListe;
    *dico = std::move(relu);
    mesDonnees->courant.tousLesMots = true;
    SuisReglages(true);
    return true;
}

bool CtrlDicoPerso::DicoPersoEstOuvert(const UniChemin& chemin) const {
    return mesDonnees->TrouveChemin(chemin.Natif()) != nullptr;
}

bool CtrlDicoPerso::EstFichierGlossaire(const UniChemin& chemin) {
    return fs::path(chemin.Natif()).extension() == ".gla";
}

bool CtrlDicoPerso::SembleEtreDicoPersoPreQ8(const UniChemin& chemin) {
    std::ifstream flux(chemin.Natif(), std::ios::binary);
    if (!flux)
        return false;
    std::string ligne;
    std::getline(flux, ligne);
    // A file with Windows line ends leaves a carriage return on the line, which would make the
    // comparison below fail.
    if (!ligne.empty() && ligne.back() == '\r')
        ligne.pop_back();
    // This first line is enough by itself, whatever the file is called.
    if (ligne == "OOoUserDict1")
        return true;
    // A Hunspell personal word list: words one a line, "*word" forbids, "word/model" borrows flags.
    const fs::path p(chemin.Natif());
    const std::string nom = p.filename().string();
    if (!(nom.starts_with(".hunspell_") || p.extension() == ".dic" || p.extension() == ".pws"))
        return false;
    // Only the first line is looked at. "maison/cheval" passes; an empty line, one with a tab or a
    // space, one with a control character, or one that is not UTF-8 does not.
    if (ligne.empty() || ligne.find('\t') != std::string::npos || !EstUTF8Valide(ligne))
        return false;
    return std::all_of(ligne.begin(), ligne.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; }) &&
           ligne.find(' ') == std::string::npos;
}

// Open dictionaries are searched first, then the entries that could not be opened, whose path is
// still known from the settings.
UniChemin CtrlDicoPerso::CheminPourUUID(const UniChaine& identifiant) const {
    if (const Dico* d = mesDonnees->TrouveIdentifiant(Utf8(identifiant)))
        return UniChemin::DepuisNatif(d->chemin);
    for (const auto& a : mesDonnees->absents)
        if (a.identifiant == identifiant)
            return a.chemin;
    return UniChemin();
}

UniChemin CtrlDicoPerso::CheminPourDicoPerso(unsigned char numero) const {
    const Dico* d = mesDonnees->Trouve(numero);
    return d ? UniChemin::DepuisNatif(d->chemin) : UniChemin();
}

unsigned char CtrlDicoPerso::NoDicoPersoPourUUID(const UniChaine& identifiant) const {
    const Dico* d = mesDonnees->TrouveIdentifiant(Utf8(identifiant));
    return d ? d->numero : kValeurIdentificateurDicoPersoInvalide;
}

// Answers for any open dictionary, not for glossaries alone.
UniChaine CtrlDicoPerso::DonneNomAffichableGlossaire(unsigned char numero) const {
    const Dico* d = mesDonnees->Trouve(numero);
    return d ? Uni(d->compagnon.titre) : UniChaine();
}

// False for a new dictionary whose file is not written yet, and for one whose file has been taken
// away since it was opened.
bool CtrlDicoPerso::EstPresent(unsigned char numero) const {
    const Dico* d = mesDonnees->Trouve(numero);
    std::error_code e;
    return d && fs::is_regular_file(d->chemin, e);
}

UniChaine CtrlDicoPerso::DonneChaineSerialisay(unsigned char numero, bool nonListe) const {
    const Dico* d = mesDonnees->Trouve(numero);
    if (!d)
        return UniChaine();
    DicoPrefUtilisateur pref;
    pref.chemin = UniChemin::DepuisNatif(d->chemin);
    pref.identifiant = Uni(d->compagnon.identifiant);
    pref.actif = d->compagnon.actif;
    pref.nonListe = nonListe || d->nonListe;
    pref.lectureSeule = d->lectureSeule || d->glossaire;
    pref.glossaire = d->glossaire;
    pref.nomAffichable = Uni(d->compagnon.titre);
    return DonneChaineSerialisay(pref);
}

// A dictionary without a file is left out, since the entry could not be opened next time. The
// absent ones are added back as they were read.
UniChaine CtrlDicoPerso::DonneChaineReglage() const {
    UniChaine chaine;
    for (const auto& d : mesDonnees->dicos)
        if (EstPresent(d->numero))
            chaine += DonneChaineSerialisay(d->numero, false);
    for (const auto& a : mesDonnees->absents)
        chaine += DonneChaineSerialisay(a);
    return chaine;
}

// ---------------------------------------------------------------------------------------------------
// Attributes

bool CtrlDicoPerso::AInfoAttributDicoPerso(unsigned char numero, typInfoAttribut attribut) const {
    const Dico* d = mesDonnees->Trouve(numero);
    if (!d)
        return false;
    switch (attribut) {
    case kAttributActif: return d->compagnon.actif;
    case kAttributGlossaire: return d->glossaire;
    case kAttributAfficherListe: return d->compagnon.afficherListe;
    case kAttributStatutsChanges: return d->compagnon.statutsChanges;
    }
    return false;
}

bool CtrlDicoPerso::MetsInfoAttributDicoPerso(unsigned char numero, typInfoAttribut attribut, bool valeur) {
    Dico* d = mesDonnees->Trouve(numero);
    // Whether a dictionary is a glossary follows from its file and cannot be set.
    if (!d || attribut == kAttributGlossaire)
        return false;
    const auto applique = [&](Dico& dico) {
        if (attribut == kAttributActif)
            dico.compagnon.actif = valeur;
        else if (attribut == kAttributAfficherListe)
            dico.compagnon.afficherListe = valeur;
        else
            dico.compagnon.statutsChanges = valeur;
    };
    // A new dictionary without a file also keeps the value in memory alone; its companion is
    // written with the first word saved.
    if (d->glossaire || !fs::exists(d->chemin)) {
        applique(*d); // kept in memory (the setting string carries a glossary's)
    } else {
        UniChaine message;
        if (!EcrisDico(*d, applique, message))
            return false;
    }
    // Only the active state changes which words the analyses consult; the other attributes leave
    // the word lists alone.
    if (attribut == kAttributActif) {
        mesDonnees->courant.tousLesMots = true;
        mesDonnees->courant.rafraichirFenetres = true;
        SuisReglages(true);
    }
    // Told last, so the delegate finds the new value if it asks for it.
    if (mesDonnees->delegue)
        mesDonnees->delegue->DicoAChangay(numero);
    return true;
}

UniChaine CtrlDicoPerso::AttributChainePourDicoPerso(unsigned char numero, int attribut) const {
    const Dico* d = mesDonnees->Trouve(numero);
    if (!d)
        return UniChaine();
    return Uni(attribut == kChaineIdentifiant ? d->compagnon.identifiant
               : attribut == kChaineTitre      ? d->compagnon.titre
                                               : std::string());
}

// The title alone can be set. The identifier is refused because setting entries and identifiers of
// words are built on it and would no longer lead anywhere.
bool CtrlDicoPerso::MetsAttributChainePourDicoPerso(unsigned char numero, int attribut, const UniChaine& valeur) {
    Dico* d = mesDonnees->Trouve(numero);
    if (!d || attribut != kChaineTitre)
        return false;
    if (d->glossaire || !fs::exists(d->chemin)) {
        d->compagnon.titre = Utf8(valeur);
        return true;
    }
    UniChaine message;
    return EcrisDico(*d, [&](Dico& dico) { dico.compagnon.titre = Utf8(valeur); }, message);
}

long CtrlDicoPerso::AttributNombrePourDicoPerso(unsigned char numero, int attribut) const {
    const Dico* d = mesDonnees->Trouve(numero);
    return d && attribut == 0 ? static_cast<long>(d->contenu.mots.size()) : 0;
}

// ---------------------------------------------------------------------------------------------------
// Words

std::vector<MotDicoPerso> CtrlDicoPerso::DonneListeMotsDicoPerso(unsigned char numero) const {
    // A glossary gives an empty list here, although DonneTailleListeMotsDicoPerso does count its
    // words.
    std::vector<MotDicoPerso> mots;
    if (const Dico* d = mesDonnees->Trouve(numero); d && !d->glossaire)
        for (const auto& [id, s] : d->contenu.mots)
            mots.push_back(VersMot(*d, s));
    return mots;
}

long CtrlDicoPerso::DonneTailleListeMotsDicoPerso(unsigned char numero) const {
    const Dico* d = mesDonnees->Trouve(numero);
    return d ? static_cast<long>(d->contenu.mots.size()) : 0;
}

bool CtrlDicoPerso::DonneMot(unsigned char numero, unsigned identificateur, MotDicoPerso& mot) const {
    const Dico* d = mesDonnees->Trouve(numero);
    if (!d)
        return false;
    const auto it = d->contenu.mots.find(identificateur);
    if (it == d->contenu.mots.end())
        return false;
    mot = VersMot(*d, it->second);
    return true;
}

// Gives a copy to edit, or nullptr if the dictionary or the word is unknown. Nothing reaches the
// dictionary before EnregistreMotModifiable.
std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso> CtrlDicoPerso::DonneMotModifiable(unsigned char numero,
                                                                                         unsigned identificateur) const {
    const Dico* d = mesDonnees->Trouve(numero);
    if (!d)
        return nullptr;
    const auto it = d->contenu.mots.find(identificateur);
    return it == d->contenu.mots.end() ? nullptr : VersModifiable(*d, it->second);
}

// Word 12 of a dictionary is written as its identifier, "#" and "12". MotPourIdentMot takes this
// apart, so both must keep the same shape.
UniChaine CtrlDicoPerso::DonneIdentifiantMot(const UniChaine& identifiantDico, unsigned identificateur) {
    return identifiantDico + UniChaine(u"#") + UniChaine::DepuisUTF8(std::to_string(identificateur));
}

std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso> CtrlDicoPerso::MotPourIdentMot(const UniChaine& identifiant) const {
    const std::string texte = Utf8(identifiant);
    // Cut at the last "#", so one inside the dictionary's identifier would do no harm.
    const std::size_t diese = texte.rfind('#');
    if (diese == std::string::npos)
        return nullptr;
    const Dico* d = mesDonnees->TrouveIdentifiant(texte.substr(0, diese));
    if (!d)
        return nullptr;
    std::uint32_t id = 0;
    try {
        // std::stoul throws when no number follows the "#" or when it is too large; either way the
        // word counts as not found.
        id = static_cast<std::uint32_t>(std::stoul(texte.substr(diese + 1)));
    } catch (const std::exception&) {
        return nullptr;
    }
    return DonneMotModifiable(d->numero, id);
}

// Prepares a word without saving it. Inference fills in what it can from the form; if it finds no
// category, the word becomes a common noun (1).
std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso> CtrlDicoPerso::NouveauMot(unsigned masqueLangue,
                                                                                 const UniChaine& forme,
                                                                                 unsigned char numero) const {
    auto mot = std::make_shared<MotModifiableDicoPerso>();
    mot->monDico = numero;
    mot->maForme = forme;
    mot->monMasqueLangue = masqueLangue == 0 ? 1u : masqueLangue;
    mot->MetsFormeEtInfere(forme);
    if (mot->maCategorie.EstVide())
        mot->maCategorie = Uni(CodeCategorie(1, mot->DonneLanguePrincipale()));
    // Overrides what the setters noted on the way: a word with an empty form counts as untouched,
    // even though a category was put in.
    mot->monModifie = !forme.EstVide();
    return mot;
}

std::vector<std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso>> CtrlDicoPerso::NouveauxMots(
    const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots, unsigned char numero) {
    std::vector<std::shared_ptr<MotModifiableDicoPerso>> crees;
    Dico* d = mesDonnees->Trouve(numero);
    if (!d || d->glossaire)
        return crees;
    for (const auto& m : mots) {
        const UniChaine forme = m.DonneMot();
        if (forme.EstVide())
            continue;
        const unsigned masque = m.DonneLangue() == kAnglais ? 4u : m.DonneLangue() == kFrancais ? 2u : 1u;
        // The same form with another mask is not a repeat. Because each word is saved before the
        // next is looked at, a word given twice in `mots` is caught here the second time.
        const bool deja = std::any_of(d->contenu.mots.begin(), d->contenu.mots.end(), [&](const auto& e) {
            return e.second.forme == Utf8(forme) && e.second.masqueLangue == masque;
        });
        if (deja)
            continue;
        auto mot = NouveauMot(masque, forme, numero);
        // What the analysis knew of the word guides its category.
        if (const int categorie = CategorieDuCorrecteur(m.DonneInfoMot())) {
            mot->MetsCategorie(Uni(CodeCategorie(categorie, mot->DonneLanguePrincipale())));
            // Infers a second time, now bound to the category the analysis gave, so that
            // inflections and traits fit it.
            mot->MetsFormeEtInfere(forme, true);
        }
        UniChaine message;
        // Each word is saved by itself, so one that is refused is left out of the result and does
        // not hold back the others.
        if (EnregistreMotModifiable(*mot, message))
            crees.push_back(mot);
    }
    return crees;
}

// Collects every objection instead of stopping at the first. The main form is checked first, so a
// caller that shows only the first message speaks of it before the inflections.
bool CtrlDicoPerso::EstMotModifiableValide(const MotModifiableDicoPerso& mot, std::vector<UniChaine>* messages) const {
    std::vector<UniChaine> trouves;
    const auto forme = [&](const std::string& f, bool flexion) {
        switch (VerifieForme(f)) {
        case kFormeVide:
            trouves.push_back(flexion ? _Tr("Une forme fléchie est vide.", kContexte)
                                      : _Tr("La forme du mot est vide.", kContexte));
            break;
        case kFormeBlancs:
            trouves.push_back(_Tr("La forme commence ou finit par un espace.", kContexte));
            break;
        case kFormeControle:
            trouves.push_back(_Tr("La forme contient des caractères de contrôle.", kContexte));
            break;
        case kFormeTropLongue:
            trouves.push_back(sdd::Remplis(_Tr("La forme dépasse {1} caractères.", kContexte),
                                           {UniChaine::DepuisNombre(kLongueurMaxForme)}));
            break;
        default: break;
        }
    };
    forme(Utf8(mot.maForme), false);
    // The forms the word's panel asks for: none may be left empty.
    for (const auto& f : mot.mesFlexions)
        forme(Utf8(f.forme), true);
    const Dico* d = mesDonnees->Trouve(mot.monDico);
    if (!d)
        trouves.push_back(_Tr("Le dictionnaire du mot n’est pas ouvert.", kContexte));
    else if (d->glossaire || d->lectureSeule)
        trouves.push_back(_Tr("Le dictionnaire du mot est en lecture seule.", kContexte));
    // A mask of 1 passes without any language being loaded, since it sets neither the French nor
    // the English bit. A mask of 6 needs both languages.
    if (!rdico::StructuresDicosPerso::DonnePartage().InfoLanguePourNo(mot.monMasqueLangue))
        trouves.push_back(_Tr("La langue du mot est invalide.", kContexte));
    else
        for (const eLangue langue : {kFrancais, kAnglais})
            if ((mot.monMasqueLangue & (1u << langue)) && !LangueChargee(langue)) {
                trouves.push_back(langue == kFrancais ? _Tr("Le français n’est pas activé.", kContexte)
                                                      : _Tr("L’anglais n’est pas activé.", kContexte));
            }
    if (messages)
        *messages = trouves;
    return trouves.empty();
}

// The states exclude each other and the first that fits wins: 3 for inflections waiting to be
// accepted, 2 for another word of the dictionary with this form and a language in common, 1 for a
// form the language already knows, 0 for none of these.
unsigned char CtrlDicoPerso::DonneEtatMot(const MotModifiableDicoPerso& mot) const {
    if (mot.monEtat == 3)
        return 3;
    const Dico* d = mesDonnees->Trouve(mot.monDico);
    const std::string forme = Utf8(mot.maForme);
    if (d && std::any_of(d->contenu.mots.begin(), d->contenu.mots.end(), [&](const auto& e) {
            return e.first != mot.monIdentificateur && e.second.forme == forme &&
                   (e.second.masqueLangue & mot.monMasqueLangue) != 0;
        }))
        return 2;
    // Bit 1 stands for every language, so such a word is looked up in both; a mask of 2 asks
    // French alone.
    for (const eLangue langue : {kFrancais, kAnglais})
        if ((mot.monMasqueLangue & ((1u << langue) | 1u)) && EstConnuDuDictionnaire(forme, langue))
            return 1;
    return 0;
}

bool CtrlDicoPerso::EnregistreMotModifiable(MotModifiableDicoPerso& mot, UniChaine& message) {
    return EnregistreMotsModifiables({&mot}, message);
}

// Saves a batch with one write. All the words must belong to one open dictionary, and each is
// checked before anything is written, so a single bad word refuses the whole batch.
bool CtrlDicoPerso::EnregistreMotsModifiables(const std::vector<MotModifiableDicoPerso*>& mots, UniChaine& message) {
    if (mots.empty())
        return true;
    for (const MotModifiableDicoPerso* mot : mots) {
        std::vector<UniChaine> erreurs;
        if (!EstMotModifiableValide(*mot, &erreurs)) {
            message = erreurs.front();
            return false;
        }
        if (mot->monDico != mots.front()->monDico) {
            message = _Tr("Ce mot n’est dans aucun dictionnaire.", kContexte);
            return false;
        }
    }
    // Not null here: EstMotModifiableValide has refused words whose dictionary is not open.
    Dico* d = mesDonnees->Trouve(mots.front()->monDico);
    std::vector<std::u16string> anciennesFormes;
    std::vector<MotStocke> stockes;
    bool tousNouveaux = true;
    for (MotModifiableDicoPerso* mot : mots) {
        // Noted before the entry is overwritten, so that texts holding the former form of a
        // renamed word are looked at again too.
        if (const auto it = d->contenu.mots.find(mot->monIdentificateur); it != d->contenu.mots.end())
            anciennesFormes.push_back(Uni(it->second.forme).u16());
        mot->monEtat = DonneEtatMot(*mot);
        stockes.push_back(VersStocke(*mot));
        tousNouveaux &= mot->monIdentificateur == 0;
    }
    const bool ok = EcrisDico(*d, [&](Dico& dico) {
        // A word of this session whose identifier another session took meanwhile gets a new one.
        for (std::size_t i = 0; i < mots.size(); ++i) {
            // New identifiers are drawn under the lock and after the rereading. Each word is
            // stored before the next is numbered: with 7 as the highest, two new words get 8 and
            // 9.
            if (mots[i]->monIdentificateur == 0)
                stockes[i].identificateur = IdentifiantLibre(dico.contenu);
            // A known word replaces its entry whole, or is put back if another session had removed
            // it.
            dico.contenu.mots[stockes[i].identificateur] = stockes[i];
        }
    }, message);
    if (!ok)
        return false;
    auto& changes = mesDonnees->courant;
    std::vector<MotDicoPerso> motsChanges;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        MotModifiableDicoPerso& mot = *mots[i];
        // Given back to the caller's object, so that saving it again updates the same entry
        // instead of adding a second one.
        mot.monIdentificateur = stockes[i].identificateur;
        mot.monModifie = false;
        changes.mots.insert(mot.maForme.u16());
        for (const auto& f : mot.mesFlexions)
            changes.mots.insert(f.forme.u16());
        motsChanges.push_back(VersMot(*d, stockes[i]));
    }
    changes.mots.insert(anciennesFormes.begin(), anciennesFormes.end());
    // New words only add forms: the words of the analyses grow by them alone (a large dictionary
    // saves a word without handing every word over again).
    if (!tousNouveaux) {
        // A changed word may have lost forms, and Ajoute can only add. The lists are therefore
        // rebuilt from the dictionaries.
        SuisReglages(true);
    } else if (mesDonnees->alimente && mesDonnees->consultes.count(d->numero)) {
        lexivor::MotsPersonnels& personnels = lexivor::MotsPersonnels::Commun();
        for (const MotStocke& stocke : stockes)
            FormesPourAnalyses(*d, Uni(d->compagnon.identifiant), stocke,
                               [&](std::size_t l, UniChaine forme, const UniChaine& identifiant) {
                                   personnels.Ajoute(static_cast<eLangue>(l), forme, identifiant);
                               });
    }
    if (mesDonnees->delegue)
        mesDonnees->delegue->ListeMotsAChangay(motsChanges);
    return true;
}

bool CtrlDicoPerso::SupprimeMotModifiable(const MotModifiableDicoPerso& mot, UniChaine& message) {
    return SupprimeMotsModifiables({mot}, message);
}

// Groups the words by dictionary so that each file is written once. A refused word or dictionary
// does not stop the rest: false means that at least one failed, and others may have been removed.
bool CtrlDicoPerso::SupprimeMotsModifiables(const std::vector<MotModifiableDicoPerso>& mots, UniChaine& message) {
    std::map<unsigned char, std::vector<unsigned>> parDico;
    bool tout = true;
    for (const MotModifiableDicoPerso& mot : mots) {
        if (!mesDonnees->Trouve(mot.monDico) || mot.monIdentificateur == 0) {
            // Only the first failure gives the message; later ones must not replace it.
            if (tout)
                message = _Tr("Ce mot n’est dans aucun dictionnaire.", kContexte);
            tout = false;
            continue;
        }
        parDico[mot.monDico].push_back(mot.monIdentificateur);
    }
    bool change = false;
    for (const auto& [numero, identificateurs] : parDico) {
        std::vector<std::u16string> formes;
        UniChaine m;
        const bool ok = EcrisDico(*mesDonnees->Trouve(numero), [&](Dico& dico) {
            for (const unsigned identificateur : identificateurs) {
                const auto it = dico.contenu.mots.find(identificateur);
                // Another session may have removed the word already, which is not counted as a
                // failure.
                if (it == dico.contenu.mots.end())
                    continue;
                // The forms are taken before the entry is erased, inflections included, because
                // they are what the texts have to be checked for again.
                formes.push_back(Uni(it->second.forme).u16());
                for (const auto& f : it->second.flexions)
                    formes.push_back(Uni(f.first).u16());
                dico.contenu.mots.erase(it);
            }
        }, m);
        if (!ok) {
            if (tout)
                message = m;
            tout = false;
            continue;
        }
        mesDonnees->courant.mots.insert(formes.begin(), formes.end());
        change = true;
    }
    // One rebuild after the loop serves all the dictionaries changed.
    if (change)
        SuisReglages(true);
    return tout;
}

bool CtrlDicoPerso::DupliqueMotModifiable(const MotModifiableDicoPerso& mot, unsigned char numeroCible,
                                          UniChaine& message, MotModifiableDicoPerso* copieStockee) {
    std::vector<std::optional<MotModifiableDicoPerso>> copies;
    const bool ok = DupliqueMotsModifiables({mot}, numeroCible, copies, message);
    // A true result means the single copy was saved, so the optional holds a word.
    if (ok && copieStockee)
        *copieStockee = *copies.front();
    return ok;
}

// `copies` follows `mots` by position: an entry holds the saved copy, or nothing where the word
// was refused. The other copies are still made, and `message` keeps the first refusal.
bool CtrlDicoPerso::DupliqueMotsModifiables(const std::vector<MotModifiableDicoPerso>& mots, unsigned char numeroCible,
                                            std::vector<std::optional<MotModifiableDicoPerso>>& copies,
                                            UniChaine& message) {
    copies.assign(mots.size(), std::nullopt);
    bool tout = true;
    const auto refuse = [&](const UniChaine& m) {
        if (tout)
            message = m;
        tout = false;
    };
    std::map<unsigned char, std::vector<std::size_t>> parDico;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        if (numeroCible == mots[i].monDico) {
            refuse(_Tr("Le mot est déjà dans ce dictionnaire.", kContexte));
            continue;
        }
        MotModifiableDicoPerso copie = mots[i];
        // Without a valid target the copy goes into the word's own dictionary. That is the way to
        // double a word in place, as naming its dictionary outright is refused above.
        copie.monDico = numeroCible == kValeurIdentificateurDicoPersoInvalide ? mots[i].monDico : numeroCible;
        // Zero makes it a new word, which gets its own identifier on saving.
        copie.monIdentificateur = 0;
        std::vector<UniChaine> erreurs;
        // Checked one by one here because EnregistreMotsModifiables refuses a whole batch for one
        // bad word.
        if (!EstMotModifiableValide(copie, &erreurs)) {
            refuse(erreurs.front());
            continue;
        }
        copies[i] = std::move(copie);
        parDico[copies[i]->monDico].push_back(i);
    }
    // Each dictionary written once for all its copies.
    for (const auto& [numero, indices] : parDico) {
        std::vector<MotModifiableDicoPerso*> lot;
        // The pointers stay good because `copies` got its final size at the start and is not
        // resized afterwards.
        for (const std::size_t i : indices)
            lot.push_back(&*copies[i]);
        UniChaine m;
        if (!EnregistreMotsModifiables(lot, m)) {
            refuse(m);
            for (const std::size_t i : indices)
                copies[i].reset();
        }
    }
    return tout;
}

// The main form is tried before the inflections, and for each form the word's dictionary before
// the language ones. The first hit ends the search. The two results are written only when
// something is found; `motLuiMeme` is true if the main form was hit.
bool CtrlDicoPerso::TrouveFormeAmbigue(const MotModifiableDicoPerso& mot, UniChaine* formeTrouvee,
                                      bool* motLuiMeme) const {
    const Dico* d = mesDonnees->Trouve(mot.monDico);
    const auto trouve = [&](const std::string& forme, bool propre) {
        if (formeTrouvee)
            *formeTrouvee = Uni(forme);
        if (motLuiMeme)
            *motLuiMeme = propre;
        return true;
    };
    std::vector<std::pair<std::string, bool>> formes{{Utf8(mot.maForme), true}};
    for (const auto& f : mot.mesFlexions)
        formes.emplace_back(Utf8(f.forme), false);
    for (const auto& [forme, propre] : formes) {
        if (forme.empty())
            continue;
        if (d)
            for (const auto& [id, autre] : d->contenu.mots) {
                // The word itself is no rival, nor is one that shares no language with it: masks 2
                // and 4 have no bit in common, 6 and 4 do.
                if (id == mot.monIdentificateur || (autre.masqueLangue & mot.monMasqueLangue) == 0)
                    continue;
                if (autre.forme == forme || std::any_of(autre.flexions.begin(), autre.flexions.end(),
                                                        [&](const auto& f) { return f.first == forme; }))
                    return trouve(forme, propre);
            }
        for (const eLangue langue : {kFrancais, kAnglais})
            if ((mot.monMasqueLangue & ((1u << langue) | 1u)) && EstConnuDuDictionnaire(forme, langue))
                return trouve(forme, propre);
    }
    return false;
}

// Lists the inflections of `nouveau` that `ancien` lacks, with the type of the first. A removal is
// not listed but shows in the sizes: from one inflection to none, `changees` is empty and the
// result is still true.
bool CtrlDicoPerso::CompareFlexions(const MotModifiableDicoPerso& ancien, const MotModifiableDicoPerso& nouveau,
                                   std::vector<rdico::InfoFormeFlechieDicoPerso>& changees, int& typeForme) {
    changees.clear();
    typeForme = 0;
    for (const auto& f : nouveau.mesFlexions) {
        const bool pareille = std::any_of(ancien.mesFlexions.begin(), ancien.mesFlexions.end(),
                                          [&](const auto& a) { return a == f; });
        if (!pareille) {
            if (changees.empty())
                typeForme = TypeFlexion(Utf8(f.info));
            changees.push_back(f);
        }
    }
    return !changees.empty() || ancien.mesFlexions.size() != nouveau.mesFlexions.size();
}

std::vector<rdico::StructuresDicosPerso::Langue> CtrlDicoPerso::DonneListeLangues() const {
    return rdico::StructuresDicosPerso::DonnePartage().langues;
}

std::vector<rdico::StructuresDicosPerso::Categorie> CtrlDicoPerso::DonneListeCategPourLangue(eLangue langue) const {
    const auto& categories = rdico::StructuresDicosPerso::DonnePartage().categories;
    // Any language but English gets the French categories; both keys are filled by DonnePartage.
    const auto it = categories.find(langue == kAnglais ? kAnglais : kFrancais);
    return it->second;
}

UniChaine CtrlDicoPerso::DonneDefGeneriqueAvecChaine(const UniChaine& forme) const {
    if (forme.EstVide())
        return UniChaine();
    return sdd::Remplis(_Tr("Mot « {1} » ajouté au dictionnaire personnel.", kContexte), {forme});
}

UniChaine CtrlDicoPerso::DonneTraitNePasUtiliserPourAnalyse() {
    return _Tr("Ne pas utiliser pour l’analyse", kContexte);
}

// Offers the traits that make sense for the word's category and main language. A French proper
// noun (2) gets 1, 2, 4 and 5 but not 3. The numbers are the ones stored with the word, so they
// must keep their meaning.
rdico::AttributsDicoPerso CtrlDicoPerso::AttributsPourMot(const MotModifiableDicoPerso& mot) const {
    const int categorie = mot.DonneNoCategorie();
    const eLangue langue = mot.DonneLanguePrincipale();
    rdico::AttributsDicoPerso attributs;
    const auto ajoute = [&](int trait, const char* titre, const char* groupe, int type, const char* explication) {
        attributs.push_back({trait, _Tr(titre, kContexte), _Tr(groupe, kContexte), type, _Tr(explication, kContexte)});
    };
    const bool libre = categorie == rdico::kCategorieTraitsPropres;
    if (langue == kFrancais && (categorie == 1 || categorie == 3 || categorie == 2 || libre)) {
        ajoute(1, "Masculin", "Genre", 1, "Le mot est <i>masculin</i>.");
        ajoute(2, "Féminin", "Genre", 1, "Le mot est <i>féminin</i>.");
        if (categorie != 2)
            ajoute(3, "Invariable en nombre", "Nombre", 3, "Le pluriel s’écrit comme le singulier (<i>un prix, des prix</i>).");
    }
    if (langue == kFrancais && categorie != 0)
        ajoute(4, "H aspiré", "Élision", 3, "Pas d’élision devant le mot : <i>le hibou</i>, et non <i>l’hibou</i>.");
    if (categorie == 2 || libre)
        ajoute(5, "Toujours avec une majuscule", "Majuscules", 3, "Le mot s’écrit <b>toujours</b> avec une majuscule initiale.");
    if (langue == kAnglais && (categorie == 1 || libre)) {
        ajoute(6, "Dénombrable", "Dénombrement", 1, "Le nom a un pluriel : <i>a book, two books</i>.");
        ajoute(7, "Indénombrable", "Dénombrement", 1, "Le nom n’a pas de pluriel : <i>some advice</i>.");
    }
    return attributs;
}

void CtrlDicoPerso::FinEditionDicoPerso() {
    // An edit that touched nothing gives no notice.
    if (mesDonnees->courant.EstVide())
        return;
    mesDonnees->termines.Fusionne(mesDonnees->courant);
    // Emptied before the notice goes out, so a listener that collects the changes at once does not
    // get them twice.
    mesDonnees->courant = {};
    if (mesDonnees->avis)
        mesDonnees->avis();
}

// Takes the finished changes and those of an edit still under way, and leaves both empty: a second
// call in a row gives nothing.
lexivor::ChangementsDicosPerso CtrlDicoPerso::PrendsChangementsEnAttente() {
    lexivor::ChangementsDicosPerso tout = std::move(mesDonnees->termines);
    tout.Fusionne(mesDonnees->courant);
    mesDonnees->termines = {};
    mesDonnees->courant = {};
    return tout;
}

void CtrlDicoPerso::MetsAvisChangements(std::function<void()> avis) { mesDonnees->avis = std::move(avis); }

// ---------------------------------------------------------------------------------------------------
// Import and export

namespace {

UniChaine PourquoiErreur(int sorte) {
    switch (sorte) {
    case kErrImportCategorieRemplacee: return _Tr("catégorie inconnue, remplacée par celle de la forme", kContexte);
    case kErrImportLangueRemplacee: return _Tr("langue inconnue, remplacée par celle de la forme", kContexte);
    case kErrImportBlancsRetires: return _Tr("espaces retirés autour de la forme", kContexte);
    case kErrImportDoublonFusionne: return _Tr("mot déjà présent, fusionné avec lui", kContexte);
    case kErrImportLigneIllisible: return _Tr("ligne illisible", kContexte);
    case kErrImportFormeInvalide: return _Tr("forme invalide ou mot refusé", kContexte);
    case kErrImportEncodage: return _Tr("encodage invalide (UTF-8 attendu)", kContexte);
    default: return _Tr("trop long", kContexte);
    }
}

void NoteErreur(ResultatImportationDicoPerso& r, int sorte, int ligne, const std::string& texte) {
    // The count and the lines are kept together for each kind. `sorte` indexes both without a
    // check, so it must be one of the eight kinds.
    ++r.monNbDeMotsErr[sorte];
    r.mesLignesMotsErr[sorte].push_back(sdd::Remplis(_Tr("Ligne {1} : {2} — {3}", kContexte),
                                                     {UniChaine::DepuisNombre(ligne), Uni(texte), PourquoiErreur(sorte)}));
}

// The language of a bare word: English when only English knows it (the lexicon's lookup first: a
// spell check of an unknown word costs far more, and long lists are mostly unknown words).
unsigned MasquePourForme(const std::string& forme) {
    // Only a word that English knows and French does not gives 4. One known to both, or to
    // neither, gives 2. The French check runs only for words that English knows.
    return EstConnuEnAnglais(forme) && !EstConnuDuDictionnaire(forme, kFrancais) ? 4u : 2u;
}

// What an imported word lacks, from its form (or its model's inflections).
void Complete(EntreeImportee& e) {
    // The language comes first because the inference below depends on it. What the import file
    // gave is kept: category, traits and inflections are each filled in only where they are empty.
    if (e.mot.masqueLangue == 0)
        e.mot.masqueLangue = MasquePourForme(e.mot.forme);
    const eLangue langue = e.mot.masqueLangue == 4 ? kAnglais : kFrancais;
    // An entry that names its category and does not ask for inference is taken as it stands.
    if (!e.inferer && !e.mot.categorie.empty())
        return;
    const std::string& modele = e.modele.empty() ? e.mot.forme : e.modele;
    const Inference inference = Infere(modele, langue, NumeroCategorie(e.mot.categorie));
    if (e.mot.categorie.empty())
        e.mot.categorie = CodeCategorie(inference.categorie ? inference.categorie : 1, langue);
    if (e.mot.attributs.empty())
        e.mot.attributs = inference.traits;
    if (!e.mot.flexions.empty())
        return;
    for (const auto& f : inference.formes) {
        std::string forme = f.forme;
        if (!e.modele.empty()) {
            // The model's ending changes on the word: "bijou/chou" gives "bijoux" as "choux".
            std::size_t commun = 0;
            while (commun < modele.size() && commun < forme.size() && modele[commun] == forme[commun])
                ++commun;
            // With the model "cheval" and its form "chevaux", 5 letters are common and 1 is taken
            // off: "journal" becomes "journa" + "ux", "journaux".
            const std::size_t retire = modele.size() - commun;
            // The word is too short to lose the model's ending, so this form is left out.
            if (retire > e.mot.forme.size())
                continue;
            forme = e.mot.forme.substr(0, e.mot.forme.size() - retire) + forme.substr(commun);
        }
        // A form that equals the word itself adds nothing and is not stored.
        if (forme != e.mot.forme)
            e.mot.flexions.emplace_back(std::move(forme), CodeFlexion(f.type));
    }
}

void Fusionne(MotStocke& cible, const MotStocke& source) {
    // Adds what the target lacks and replaces nothing: emplace leaves a definition the target
    // already has in that language, and its category, state and flags are not touched.
    for (const auto& f : source.flexions)
        if (std::find(cible.flexions.begin(), cible.flexions.end(), f) == cible.flexions.end())
            cible.flexions.push_back(f);
    for (const auto& [langue, definition] : source.definitions)
        cible.definitions.emplace(langue, definition);
    for (const int a : source.attributs)
        if (std::find(cible.attributs.begin(), cible.attributs.end(), a) == cible.attributs.end())
            cible.attributs.push_back(a);
}

} // namespace

// Reads and completes the entries first, then adds or merges them in a single save, and counts the
// outcome only if that save succeeded. `monEchec` tells which stage stopped it.
ResultatImportationDicoPerso CtrlDicoPerso::FaisImportationFichier(const UniChemin& chemin, unsigned char numero) {
    ResultatImportationDicoPerso r;
    Dico* d = mesDonnees->Trouve(numero);
    if (!d) {
        r.monEchec = ResultatImportationDicoPerso::kDicoInvalide;
        r.monMessage = _Tr("Aucun dictionnaire n’est choisi.", kContexte);
        return r;
    }
    if (d->glossaire || d->lectureSeule) {
        r.monEchec = ResultatImportationDicoPerso::kDicoLectureSeule;
        r.monMessage = sdd::Remplis(_Tr("Le dictionnaire « {1} » est en lecture seule.", kContexte), {Uni(d->chemin)});
        return r;
    }
    std::string octets;
    // Some systems let a directory be opened like a file, hence the second test.
    if (!LisOctets(chemin.Natif(), octets) || fs::is_directory(chemin.Natif())) {
        r.monEchec = ResultatImportationDicoPerso::kFichierIllisible;
        r.monMessage = sdd::Remplis(_Tr("Le fichier « {1} » est introuvable ou illisible.", kContexte), {chemin.DonneChaine()});
        return r;
    }
    LectureImportation lecture = LisImportation(octets);
    r.monNbLignesTraitees = lecture.lignes;
    r.monNbDeLignesIgnorees = lecture.ignorees;
    // Lines that were mended or merged. They are reported as such and left out of the count of
    // added words at the end.
    std::set<int> lignesCorrigees;
    for (const ErreurLigne& e : lecture.erreurs) {
        NoteErreur(r, e.sorte, e.ligne, e.texte);
        if (EstSorteRecuperable(e.sorte))
            lignesCorrigees.insert(e.ligne);
    }
    // Done before the save, so the lock on the dictionary is not held during the lookups and
    // inferences.
    for (EntreeImportee& e : lecture.entrees)
        Complete(e);
    std::vector<const EntreeImportee*> fusionnees;
    std::size_t ajoutes = 0;
    UniChaine message;
    const bool ok = EcrisDico(*d, [&](Dico& dico) {
        fusionnees.clear();
        ajoutes = 0;
        // An index by form and mask spares a search through the whole dictionary for each imported
        // line. It is built inside the change, after the rereading, so it also knows the words
        // other sessions saved.
        std::map<std::pair<std::string, unsigned>, std::uint32_t> existants;
        for (const auto& [id, mot] : dico.contenu.mots)
            existants.emplace(std::pair(mot.forme, mot.masqueLangue), id);
        for (const EntreeImportee& e : lecture.entrees) {
            const auto cle = std::pair(e.mot.forme, e.mot.masqueLangue);
            if (const auto it = existants.find(cle); it != existants.end()) {
                Fusionne(dico.contenu.mots[it->second], e.mot);
                fusionnees.push_back(&e);
                continue;
            }
            MotStocke s = e.mot;
            s.identificateur = IdentifiantLibre(dico.contenu);
            // The new word joins the index at once, so a second line with the same form and mask
            // is merged into it: "maison" given twice is added once and merged once.
            existants.emplace(cle, s.identificateur);
            dico.contenu.mots[s.identificateur] = std::move(s);
            ++ajoutes;
        }
    }, message);
    if (!ok) {
        r.monEchec = ResultatImportationDicoPerso::kEcritureImpossible;
        r.monMessage = message;
        return r;
    }
    // Noted only now that the save has succeeded. The pointers lead into `lecture.entrees`, which
    // must not change size before this loop.
    for (const EntreeImportee* e : fusionnees) {
        NoteErreur(r, kErrImportDoublonFusionne, e->ligne, e->texte);
        lignesCorrigees.insert(e->ligne);
    }
    // Counts the entries that went in without any correction, so the figure can be lower than
    // `ajoutes`: a word added with its category replaced counts among the corrections.
    for (const EntreeImportee& e : lecture.entrees)
        if (!lignesCorrigees.count(e.ligne))
            ++r.monNbDeMotsAjoutes;
    if (ajoutes || !fusionnees.empty()) {
        mesDonnees->courant.tousLesMots = true;
        SuisReglages(true);
    }
    return r;
}

bool CtrlDicoPerso::FaisExportationDicoPerso(const UniChemin& chemin, unsigned char numero, UniChaine& message) {
    const Dico* d = mesDonnees->Trouve(numero);
    if (!d) {
        message = _Tr("Aucun dictionnaire n’est choisi.", kContexte);
        return false;
    }
    const std::string extension = fs::path(chemin.Natif()).extension().string();
    std::string sortie;
    if (extension == ".txt")
        sortie = EcrisExportTexte(d->contenu);
    else if (extension == ".xml")
        sortie = EcrisExportXML(d->contenu, d->compagnon.titre);
    else if (extension == ".qlf")
        sortie = EcrisFichierMots(d->contenu);
    else {
        message = _Tr("Choisissez un fichier « .txt » ou « .xml ».", kContexte);
        return false;
    }
    try {
        sdd::EcritFichierAtomique(chemin, sortie);
    } catch (const sdd::exceptions::Exception& e) {
        message = e.DonneMessage();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The words the analyses consult

bool CtrlDicoPerso::SuisReglages(bool forcer) {
    // Rebuilds the lists the analyses consult from the dictionaries that are active and chosen in
    // the settings. Without `forcer` it stops if the settings are as last seen, so it is cheap to
    // call often; callers that changed words or dictionaries must force it.
    if (!mesDonnees->alimente)
        return false;
    // Consulting every dictionary is the default, kept when there are no active settings or when
    // the first reading throws.
    bool tous = true;
    std::vector<UniChaine> actifs;
    if (ReglagesLinguistiques* reglages = ReglagesLinguistiques::ReglagesActifs()) {
        try {
            tous = reglages->DonneValeurBooleen(clesLing::kDicoPersoConsulterTous);
            actifs = reglages->DonneValeurChaines(clesLing::kDicoPersoActifs);
        } catch (const std::exception&) {
        }
    }
    // A star stands for every dictionary, then each name follows after a newline: only "A" and "B"
    // chosen gives "\nA\nB". Equal strings mean equal settings.
    std::string signature = tous ? "*" : "";
    for (const UniChaine& a : actifs)
        signature += '\n' + Utf8(a);
    if (!forcer && mesDonnees->reglagesVus && signature == mesDonnees->signatureReglages)
        return false;
    // Another choice of dictionaries can change the verdict on any word. The very first call has
    // nothing to compare with and raises no flag here.
    if (mesDonnees->reglagesVus && signature != mesDonnees->signatureReglages)
        mesDonnees->courant.tousLesMots = true;
    mesDonnees->signatureReglages = signature;
    mesDonnees->reglagesVus = true;

    const auto consulte = [&](const Dico& d) {
        // An inactive dictionary is left out even when the settings ask for all of them.
        if (!d.compagnon.actif)
            return false;
        if (tous)
            return true;
        const UniChaine nom = d.glossaire ? Uni(d.compagnon.titre) : NomSansExtension(UniChemin::DepuisNatif(d.chemin));
        const UniChaine titre = Uni(d.compagnon.titre);
        // The settings may name a dictionary by its file name without extension or by its title;
        // either one is enough.
        return std::any_of(actifs.begin(), actifs.end(), [&](const UniChaine& a) { return a == nom || a == titre; });
    };
    // Indexed by what FormesPourAnalyses passes: 0 for every language, then French and English.
    std::array<std::vector<std::pair<UniChaine, UniChaine>>, 3> parLangue;
    // Refilled together with the lists, so that saving a new word knows whether its dictionary
    // feeds them.
    mesDonnees->consultes.clear();
    for (const auto& d : mesDonnees->dicos) {
        if (!consulte(*d))
            continue;
        mesDonnees->consultes.insert(d->numero);
        const UniChaine idDico = Uni(d->compagnon.identifiant);
        for (const auto& [id, mot] : d->contenu.mots)
            FormesPourAnalyses(*d, idDico, mot, [&](std::size_t l, UniChaine forme, const UniChaine& identifiant) {
                parLangue[l].emplace_back(std::move(forme), identifiant);
            });
    }
    lexivor::MotsPersonnels& personnels = lexivor::MotsPersonnels::Commun();
    // Each of the three lists is replaced even when it is empty; that is how the words of a closed
    // or inactive dictionary leave the analyses.
    personnels.Remplace(kLangueIndefinie, parLangue[0]);
    personnels.Remplace(kFrancais, parLangue[kFrancais]);
    personnels.Remplace(kAnglais, parLangue[kAnglais]);
    return true;
}
