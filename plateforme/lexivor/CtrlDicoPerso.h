#pragma once

// The engine of the user's personal dictionaries and glossaries (one instance, CtrlDicoPerso::Global()).
//
// A personal dictionary is a word file "<name>.qlf" with a companion "<name>.xml" beside it (its
// identifier string, title, attributes and format version); both formats are described in
// dicoperso/FormatDicoPerso.h. Dictionaries are numbered by unsigned char: 255 is
// kValeurIdentificateurDicoPersoInvalide (none) and 254 is never given (the window's mark of a
// dictionary that is missing). Glossaries are read-only word lists ("<name>.gla") found in the
// folders of the shared linguistic preferences.
//
// Every change is on disk when the call that made it returns: the word file, then the companion, each
// written atomically. Another session may share the files: a writer holds an exclusive lock beside
// the file, and a file changed on disk since it was read is read again and the change applied on top
// of it, word by word identifier. A file that cannot be read is never rewritten nor deleted: it fails
// to open with a message naming it, and is set aside before anything is written at its path.
//
// The words of the consulted dictionaries (active, and named by "dicoPerso.actifs" unless
// "dicoPerso.consulterTous") feed lexivor::MotsPersonnels; every change also goes into a pending record
// of changes for the correctors (PrendsChangementsEnAttente).
//
// Operations that can fail answer false with a message (translated, naming the file). Main thread
// only, except MotsPersonnels that the analyses read from any thread.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/MotPourAjoutDuCorrecteur.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

inline constexpr unsigned char kValeurIdentificateurDicoPersoInvalide = 255;
inline constexpr unsigned char kValeurIdentificateurDicoPersoAbsent = 254; // never given by the engine

namespace rdico {

// One inflected form of a word, with what the user said of it (free text: "pluriel", "3e pers.").
struct InfoFormeFlechieDicoPerso {
    UniChaine forme;
    UniChaine info;
    friend bool operator==(const InfoFormeFlechieDicoPerso&, const InfoFormeFlechieDicoPerso&) = default;
};

// A trait a word may carry, in a group the editing panel shows together: type 1 one of its
// sub-attributes (radio buttons), 2 any of them (check boxes), 3 a single check box. Labels and
// explanations take light markup ("<i>", "<b>"); `identifiant` is the trait number stored.
struct AttributDicoPerso {
    int identifiant = 0;
    UniChaine titre;
    UniChaine groupe;
    int typeGroupe = 3;
    UniChaine explication;
};
using AttributsDicoPerso = std::vector<AttributDicoPerso>;

// A kind of inflection panel: its selection buttons (a label and the inflection types it stands
// for) and its fields (a type, a label that may hold "<sup>", a placeholder).
struct PanneauFlexions {
    struct BoutonSelection {
        UniChaine libelle;
        std::vector<unsigned char> types;
    };
    struct Flexion {
        unsigned char type = 0;
        UniChaine libelle;
        UniChaine indication;
    };
    std::vector<BoutonSelection> boutons;
    std::vector<Flexion> flexions;
};
// Kinds of panel (the tables are in dicoperso/ModeleMotDicoPerso.h).
inline constexpr int kPanneauAucun = 0;
inline constexpr int kPanneauNomAdjectif = 1;
inline constexpr int kPanneauVerbe = 2;
inline constexpr int kPanneauNomAnglais = 3;
inline constexpr int kPanneauVerbeAnglais = 4;
inline constexpr int kPanneauAdjectifAnglais = 5;

// What the window offers: the languages, the categories of each language, the panels.
struct StructuresDicosPerso {
    struct Categorie {
        UniChaine code;      // stored in the files ("nom", "verb", …)
        UniChaine titre;     // shown
        UniChaine abregee;   // in the list of words
        int panneau = kPanneauAucun;
        int numero = 0;      // the same in every language; 8 keeps its own trait values
    };
    struct Langue {
        unsigned masque = 1; // 1 multilingual, 2 French, 4 English, 6 French and English
        UniChaine nom;
    };
    struct Partage {
        std::vector<Langue> langues; // in the order the window shows them
        std::map<eLangue, std::vector<Categorie>> categories;
        int sansPanneau = kPanneauAucun;
        std::map<int, PanneauFlexions> panneaux;
        const PanneauFlexions& PanneauFlexionsSelonSorte(int sorte) const;
        // Null when unknown.
        const Categorie* InfoCategPourNo(eLangue langue, int numero) const;
        const Langue* InfoLanguePourNo(unsigned masque) const;
    };
    static const Partage& DonnePartage();
};

inline constexpr int kCategorieTraitsPropres = 8;

} // namespace rdico

namespace lexivor {

// The changes of the personal dictionaries not yet sent to the correctors.
struct ChangementsDicosPerso {
    bool tousLesMots = false;           // a dictionary added, removed, switched on or off
    std::set<std::u16string> mots;      // forms added, changed or removed
    bool rafraichirFenetres = false;
    bool EstVide() const { return !tousLesMots && mots.empty() && !rafraichirFenetres; }
    void Fusionne(const ChangementsDicosPerso& autre);
};

} // namespace lexivor

// The kinds of line an import corrected (0 to 3: the word was added) or refused (4 to 7).
enum eTypeErrImportationDicoPerso : int {
    kErrImportCategorieRemplacee = 0, // unknown category: inferred from the form
    kErrImportLangueRemplacee = 1,    // unknown language: chosen from the form
    kErrImportBlancsRetires = 2,      // blanks around the form trimmed
    kErrImportDoublonFusionne = 3,    // the same word already there: merged into it
    kErrImportLigneIllisible = 4,     // a line whose fields cannot be read
    kErrImportFormeInvalide = 5,      // an empty form, control characters, a forbidden or negative word
    kErrImportEncodage = 6,           // not UTF-8
    kErrImportTropLong = 7,           // a form or a line too long
};

// What an import did (the window's result sheet shows it).
struct ResultatImportationDicoPerso {
    // The file as a whole: 0 read, otherwise why nothing was imported (`monMessage` says it).
    enum Echec : int { kReussi = 0, kFichierIllisible, kDicoInvalide, kDicoLectureSeule, kEcritureImpossible };

    int monNbLignesTraitees = 0;
    int monNbDeLignesIgnorees = 0; // headers, comments, blank lines
    int monNbDeMotsAjoutes = 0;    // words added without error
    int monNbDeMotsErr[8] = {};
    std::vector<UniChaine> mesLignesMotsErr[8]; // "Ligne n : text — why"
    int monEchec = kReussi;
    UniChaine monMessage;

    int DonneNbTotalDeLignesErrRecuperay() const;
    int DonneNbTotalDeLignesErrNonRecuperay() const;
    // The lines not recognised: those refused.
    int DonneNbTotalDeLignesInconnues() const { return DonneNbTotalDeLignesErrNonRecuperay(); }
    // The lines of one kind, each ending in a line feed.
    UniChaine DonneLignesErr(int sorte) const;
    static bool EstUneErrRecuperable(int sorte) { return sorte >= 0 && sorte < 4; }
};

// A word as the lists show it.
class MotDicoPerso {
public:
    unsigned char NoDicoPerso() const { return monDico; }
    unsigned Identificateur() const { return monIdentificateur; }
    const UniChaine& Forme() const { return maForme; }
    unsigned Langue() const { return monMasqueLangue; } // 1 multilingual, 2 French, 4 English, 6 both
    unsigned char Etat() const { return monEtat; }        // 0 fine, 1 to 3 an alert
    // The category, cut to `longueur` characters when that is not 0.
    UniChaine ChaineCateg(int longueur = 0) const;

    unsigned char monDico = kValeurIdentificateurDicoPersoInvalide;
    unsigned monIdentificateur = 0;
    UniChaine maForme;
    unsigned monMasqueLangue = 1;
    unsigned char monEtat = 0;
    UniChaine maCategorie;
};

class CtrlDicoPersoDelegue {
public:
    virtual ~CtrlDicoPersoDelegue() = default;
    virtual void ListeMotsAChangay(const std::vector<MotDicoPerso>& mots) = 0;
    virtual void DicoAChangay(unsigned char numero) = 0;
};

class CtrlDicoPerso {
public:
    static CtrlDicoPerso* Global();

    // A separate engine (tests, tools); the program uses Global(). `alimenteMotsPersonnels`: this
    // engine feeds lexivor::MotsPersonnels::Commun().
    explicit CtrlDicoPerso(bool alimenteMotsPersonnels = true);
    ~CtrlDicoPerso();
    CtrlDicoPerso(const CtrlDicoPerso&) = delete;
    CtrlDicoPerso& operator=(const CtrlDicoPerso&) = delete;

    enum typInfoAttribut : int {
        kAttributActif = 0,
        kAttributGlossaire = 2,
        kAttributAfficherListe = 4,
        kAttributStatutsChanges = 5,
    };
    enum typAttributChaine : int { kChaineIdentifiant = 1, kChaineTitre = 2 };

    // A dictionary the setting string names (open or not).
    struct DicoPrefUtilisateur {
        UniChemin chemin;
        UniChaine identifiant;
        bool actif = true;
        bool nonListe = false;
        bool lectureSeule = false;
        bool glossaire = false;
        UniChaine nomAffichable;
        friend bool operator==(const DicoPrefUtilisateur&, const DicoPrefUtilisateur&) = default;
    };

    // The word the window edits: a copy, stored back with EnregistreMotModifiable.
    class MotModifiableDicoPerso {
    public:
        virtual ~MotModifiableDicoPerso() = default;
        virtual unsigned char DonneNoDico() const { return monDico; }
        virtual bool EstParDefaut() const { return false; } // the placeholder word of the window
        unsigned DonneIdentificateur() const { return monIdentificateur; }
        bool EstNouveau() const { return monIdentificateur == 0; }
        const UniChaine& Forme() const { return maForme; }
        void MetsForme(const UniChaine& forme, bool valider = true);
        const UniChaine& DonneCategorie() const { return maCategorie; }
        void MetsCategorie(const UniChaine& categorie);
        UniChaine DonneCategAbregee() const;
        unsigned DonneMasqueLangue() const { return monMasqueLangue; }
        void MetsMasqueLangue(unsigned masque);
        const std::vector<rdico::InfoFormeFlechieDicoPerso>& DonneFormesFlechies() const { return mesFlexions; }
        void MetsFormesFlechies(std::vector<rdico::InfoFormeFlechieDicoPerso> formes);
        int DonnePanneauFlexions() const;
        int PanneauFlexions() const { return DonnePanneauFlexions(); }
        int DonneNoCategorie() const;
        eLangue DonneLanguePrincipale() const; // French for multilingual and both
        // Sets the form and what it says of itself: category (kept when `garderCategorie`), traits
        // and inflected forms. Forms the user had and that change set the word's state to 3.
        void MetsFormeEtInfere(const UniChaine& forme, bool garderCategorie = false);
        // The user accepts the inflected forms as they were inferred (state 3 cleared).
        void AccepterLaMorpho();
        const std::map<eLangue, UniChaine>& DonneDefinitions() const { return mesDefinitions; }
        void MetsDefinition(eLangue langue, const UniChaine& definition);
        bool DonneNePasUtiliserPourAnalyse() const { return monNePasUtiliser; }
        void MetsNePasUtiliserPourAnalyse(bool non);
        const std::set<int>& DonneAttributs() const { return mesAttributs; }
        void MetsAttribut(int attribut, bool present);
        unsigned char DonneEtat() const { return monEtat; }
        bool EstModifie() const { return monModifie; }
        void MetsModifie(bool modifie) { monModifie = modifie; }

        unsigned char monDico = kValeurIdentificateurDicoPersoInvalide;
        unsigned monIdentificateur = 0;
        UniChaine maForme;
        UniChaine maCategorie;
        unsigned monMasqueLangue = 1;
        std::vector<rdico::InfoFormeFlechieDicoPerso> mesFlexions;
        std::map<eLangue, UniChaine> mesDefinitions;
        std::set<int> mesAttributs;
        bool monNePasUtiliser = false;
        unsigned char monEtat = 0;
        bool monModifie = false;
    };

    // ---- Delegate (not owned; null: none)
    void MetsDelegue(CtrlDicoPersoDelegue* delegue);

    // ---- Dictionaries
    std::vector<unsigned char> ListeDicosPersosOuverts() const;
    // What the setting string names and cannot be opened (files moved away or damaged), in its order.
    std::vector<DicoPrefUtilisateur> DonneListeDicoAbsents() const;
    // The default dictionary "<folder>/<default name>.qlf": opened, or created in memory when
    // `creer` (a damaged file there is set aside first); written with its first word.
    bool OuvreDicoPersoDefaut(unsigned char& numero, UniChaine& message, bool creer);
    // Opens what the setting string of the shared linguistic preferences names and the glossaries;
    // `recharger`: closes everything first. False (with what failed) when one could not be opened.
    bool OuvreDictionnairesPersonnels(bool recharger, UniChaine* message = nullptr);
    // The same from a given string (the engine keeps no string of its own).
    bool OuvreDictionnairesPersonnels(const UniChaine& reglage, bool recharger, UniChaine* message = nullptr);
    bool AjouteNouveauDicoPerso(const UniChemin& chemin, const UniChaine& titre, unsigned char& numero,
                                UniChaine& message);
    bool AjouteDicoPersoExistant(const UniChemin& chemin, unsigned char& numero, UniChaine& message);
    // Copies both files; when `destination` is taken, "<name> 2", "<name> 3"… Gives the path used.
    bool CopierDicoPerso(const UniChemin& source, UniChemin& destination, UniChaine& message, bool ecraser = false);
    // Closes the dictionary; its files stay.
    bool SupprimeDico(unsigned char numero);
    // Reads the dictionary again from its files.
    bool ReconstruireDico(unsigned char numero, UniChaine& message);
    bool DicoPersoEstOuvert(const UniChemin& chemin) const;
    static bool EstFichierGlossaire(const UniChemin& chemin);
    // Older dictionaries a user brings: LibreOffice user dictionaries and Hunspell personal word lists.
    static bool SembleEtreDicoPersoPreQ8(const UniChemin& chemin);
    UniChemin CheminPourUUID(const UniChaine& identifiant) const;
    UniChemin CheminPourDicoPerso(unsigned char numero) const;
    unsigned char NoDicoPersoPourUUID(const UniChaine& identifiant) const;
    // Created when `creer` (ErreurFichier when it cannot be).
    UniChemin DonneDossierEmplacementDicoPersoDefaut(bool creer = false) const;
    static UniChaine DonneNomDicoPersoDefaut();
    // `chemin` with the extension "qlf".
    static UniChemin DonneCheminFichierAvecSuffixe(const UniChemin& chemin);
    UniChaine DonneNomAffichableGlossaire(unsigned char numero) const;
    bool EstPresent(unsigned char numero) const; // its word file exists
    // Self-delimiting pieces of the setting string: a loaded dictionary (with the not-listed mark)
    // or an absent one.
    UniChaine DonneChaineSerialisay(unsigned char numero, bool nonListe = false) const;
    static UniChaine DonneChaineSerialisay(const DicoPrefUtilisateur& dico);
    // The pieces of a setting string, in order; damaged pieces are skipped.
    static std::vector<DicoPrefUtilisateur> LisChaineReglage(const UniChaine& reglage);
    // The whole setting string: every present loaded dictionary, then the absent ones.
    UniChaine DonneChaineReglage() const;

    // ---- Attributes
    bool AInfoAttributDicoPerso(unsigned char numero, typInfoAttribut attribut) const;
    bool MetsInfoAttributDicoPerso(unsigned char numero, typInfoAttribut attribut, bool valeur);
    UniChaine AttributChainePourDicoPerso(unsigned char numero, int attribut) const;
    bool MetsAttributChainePourDicoPerso(unsigned char numero, int attribut, const UniChaine& valeur);
    // 0: the number of words.
    long AttributNombrePourDicoPerso(unsigned char numero, int attribut) const;

    // ---- Words
    std::vector<MotDicoPerso> DonneListeMotsDicoPerso(unsigned char numero) const;
    long DonneTailleListeMotsDicoPerso(unsigned char numero) const;
    bool DonneMot(unsigned char numero, unsigned identificateur, MotDicoPerso& mot) const;
    std::shared_ptr<MotModifiableDicoPerso> DonneMotModifiable(unsigned char numero, unsigned identificateur) const;
    // The word a form's identifier string names ("<dictionary identifier>#<word identifier>").
    std::shared_ptr<MotModifiableDicoPerso> MotPourIdentMot(const UniChaine& identifiant) const;
    static UniChaine DonneIdentifiantMot(const UniChaine& identifiantDico, unsigned identificateur);
    std::shared_ptr<MotModifiableDicoPerso> NouveauMot(unsigned masqueLangue, const UniChaine& forme,
                                                       unsigned char numero) const;
    // The words of the corrector, created and saved in the dictionary; those already there are left out.
    std::vector<std::shared_ptr<MotModifiableDicoPerso>> NouveauxMots(
        const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots, unsigned char numero);
    bool EnregistreMotModifiable(MotModifiableDicoPerso& mot, UniChaine& message);
    // Several words of one dictionary saved in one write of its files (a word alone: as above).
    bool EnregistreMotsModifiables(const std::vector<MotModifiableDicoPerso*>& mots, UniChaine& message);
    bool EstMotModifiableValide(const MotModifiableDicoPerso& mot, std::vector<UniChaine>* messages = nullptr) const;
    bool SupprimeMotModifiable(const MotModifiableDicoPerso& mot, UniChaine& message);
    // Several words, each dictionary written once; false, with the first reason, when one or more
    // stayed (the others are deleted).
    bool SupprimeMotsModifiables(const std::vector<MotModifiableDicoPerso>& mots, UniChaine& message);
    // A copy into another dictionary, never the same one given by its number; the invalid number copies
    // within the word's own dictionary (the window's Duplicate command). `copie`: the word stored.
    bool DupliqueMotModifiable(const MotModifiableDicoPerso& mot, unsigned char numeroCible, UniChaine& message,
                               MotModifiableDicoPerso* copie = nullptr);
    // The same for several words, each dictionary written once: `copies` holds each word's copy, or
    // nothing when it was refused; false, with the first reason, when one or more were.
    bool DupliqueMotsModifiables(const std::vector<MotModifiableDicoPerso>& mots, unsigned char numeroCible,
                                 std::vector<std::optional<MotModifiableDicoPerso>>& copies, UniChaine& message);
    // Another word of the same dictionary or the main dictionaries of its language shares one of its
    // forms: `forme` that form, `motLuiMeme` when it is the word's own form.
    bool TrouveFormeAmbigue(const MotModifiableDicoPerso& mot, UniChaine* forme = nullptr,
                            bool* motLuiMeme = nullptr) const;
    // The inflected forms of `ancien` and `nouveau`: whether they differ, the forms of `nouveau`
    // that changed, and the type of the first of them (0: the word's own form).
    static bool CompareFlexions(const MotModifiableDicoPerso& ancien, const MotModifiableDicoPerso& nouveau,
                                std::vector<rdico::InfoFormeFlechieDicoPerso>& changees, int& typeForme);
    // The state the word would have if saved: 1 known to the main dictionaries, 2 already in its
    // dictionary, 3 inflected forms changed automatically, 0 fine.
    unsigned char DonneEtatMot(const MotModifiableDicoPerso& mot) const;
    std::vector<rdico::StructuresDicosPerso::Langue> DonneListeLangues() const;
    std::vector<rdico::StructuresDicosPerso::Categorie> DonneListeCategPourLangue(eLangue langue) const;
    // The definition a new word gets from its form.
    UniChaine DonneDefGeneriqueAvecChaine(const UniChaine& forme) const;
    static UniChaine DonneTraitNePasUtiliserPourAnalyse();
    rdico::AttributsDicoPerso AttributsPourMot(const MotModifiableDicoPerso& mot) const;
    // The window stopped being main: the current batch of changes is closed.
    void FinEditionDicoPerso();

    // ---- Import and export (formats in dicoperso/ImportationDicoPerso.h)
    ResultatImportationDicoPerso FaisImportationFichier(const UniChemin& chemin, unsigned char numero);
    bool FaisExportationDicoPerso(const UniChemin& chemin, unsigned char numero, UniChaine& message);

    // ---- The correctors' side
    // Fills lexivor::MotsPersonnels again from the consulted dictionaries and glossaries when the
    // settings that choose them changed (or always when `forcer`); true when it did.
    bool SuisReglages(bool forcer = false);
    // The changes made since the last call (emptied), the closed batches first.
    lexivor::ChangementsDicosPerso PrendsChangementsEnAttente();
    // A notice for each new batch closed (the application sends it); null: none.
    void MetsAvisChangements(std::function<void()> avis);

private:
    struct Donnees;
    std::unique_ptr<Donnees> mesDonnees;
};
