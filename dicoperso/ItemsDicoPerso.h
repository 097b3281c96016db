#pragma once

// The records the personal-dictionaries window lists: the entries of the list of dictionaries
// (ItemDicoPerso, its glossary variant), the rows of the list of words (ItemMot) and the placeholder
// word of the controller when nothing is edited (MotModifiableParDefaut); with the language and icon
// names the views ask for. Plain C++ over the engine (CtrlDicoPerso); main thread only.

#include "fondrel/UniChaine.h"
#include "lexivor/CtrlDicoPerso.h"

#include <memory>

// Languages of a row: 0 none, 1 French, 2 English, 3 multilingual.
inline constexpr int kLangueMultilingue = 3;
// A word's language mask (1 multilingual, 2 French, 4 English, 6 both) as the language of its row;
// every mask above 4 counts as multilingual.
int LanguePourMasque(unsigned masque);
// Language 3, or the shared linguistic preferences have the language active.
bool LangueEstActive(int langue);
// The mask a new word takes: the interface language's when it is active, else the first language of
// the engine's list that is active; 0 when none.
unsigned DonneLangueParDefaut();

// A dictionary's name in the list: its file name without extension ("…/Mon dico.qlf" → "Mon dico").
UniChaine NomSansExtension(const UniChemin& chemin);
// The companion file of a dictionary: the same name with the extension "xml".
UniChemin DonneCompagnon(const UniChemin& chemin);

// One entry of the list of dictionaries.
class ItemDicoPerso {
public:
    // A dictionary loaded in the engine; `lectureSeule` as the controller decides it.
    ItemDicoPerso(CtrlDicoPerso& moteur, unsigned char numero, bool lectureSeule);
    // A dictionary the setting string names and that could not be opened: its identifier comes from
    // the process-wide counter of absent entries (10000, 10001…, never a dictionary number).
    ItemDicoPerso(CtrlDicoPerso& moteur, const CtrlDicoPerso::DicoPrefUtilisateur& absent);
    // The placeholder "Aucun dictionnaire".
    explicit ItemDicoPerso(CtrlDicoPerso& moteur);
    virtual ~ItemDicoPerso() = default;

    // Not yet written, or its word file is there.
    virtual bool EstPresent() const;
    // Follows the files and the engine: presence, a dictionary that came back, the word count
    // (`nombreMots`, or counted again when -1), writability, the name, the active attribute.
    virtual void Actualise(long nombreMots = -1);
    virtual const UniChaine& DonneNom() const { return monNom; }
    virtual bool EstGlossaire() const { return false; }
    virtual bool EstModifiable() const { return !monLectureSeule; }
    virtual UniChaine DonneTitreSection() const;
    virtual UniChaine DonneInfobulle() const;

    bool EstRemplacant() const { return monIdentificateur == kValeurIdentificateurDicoPersoInvalide; }
    // The entry now stands for the loaded dictionary `numero` (opened again after a rename); its key is
    // that number.
    void MetsNoDico(unsigned char numero, bool lectureSeule) { RempliCharge(numero, lectureSeule); }
    // Neither there nor waiting for its first word.
    bool EstInaccessible() const { return !monPresent && !monNonEcrit; }

    long monNombreMots = 0;
    UniChaine monAttribut2;
    unsigned char monNumero = kValeurIdentificateurDicoPersoInvalide;
    int monIdentificateur = kValeurIdentificateurDicoPersoInvalide;
    UniChaine monNom;
    UniChaine monIdentifiant;
    bool monActif = false;
    bool monLectureSeule = false;
    bool monVerifieEcriture = false;
    bool monNonEcrit = false;
    bool monOptionSerialisation = false;
    bool monAvecMots = false;
    bool monCharge = false;
    bool monPresent = false;
    bool monChange = false;

protected:
    CtrlDicoPerso* monMoteur;
    // The fields of a loaded dictionary.
    void RempliCharge(unsigned char numero, bool lectureSeule);
};

// A glossary: read-only, its words not listed, its name the engine's display name.
class ItemDicoPersoGlossaire : public ItemDicoPerso {
public:
    ItemDicoPersoGlossaire(CtrlDicoPerso& moteur, unsigned char numero);
    ItemDicoPersoGlossaire(CtrlDicoPerso& moteur, const CtrlDicoPerso::DicoPrefUtilisateur& absent);

    bool EstPresent() const override { return true; }
    void Actualise(long nombreMots = -1) override;
    bool EstGlossaire() const override { return true; }
    bool EstModifiable() const override { return false; }
    UniChaine DonneTitreSection() const override;
    UniChaine DonneInfobulle() const override { return UniChaine(); }
};

// One row of the list of words.
struct ItemMot {
    UniChaine categorie;
    unsigned char etat = 0;
    UniChaine forme;
    bool langueUtilisable = false;
    unsigned identificateur = 0;
    unsigned dico = 0;
    int langue = 0;
    bool langueNonUtilisable = true;

    // The "Aucun mot" row.
    ItemMot();
    ItemMot(const MotDicoPerso& mot, unsigned char etat);
    // An edited word; the language of one already stored is looked up on the stored word.
    ItemMot(const CtrlDicoPerso& moteur, const CtrlDicoPerso::MotModifiableDicoPerso& mot,
            unsigned char etat);

    // The same word: same identifier in the same dictionary.
    friend bool operator==(const ItemMot& a, const ItemMot& b) {
        return a.identificateur == b.identificateur && a.dico == b.dico;
    }
};

// The controller's word when nothing is edited.
class MotModifiableParDefaut : public CtrlDicoPerso::MotModifiableDicoPerso {
public:
    explicit MotModifiableParDefaut(const CtrlDicoPerso& moteur);
    bool EstParDefaut() const override { return true; }
};

// What the views draw: "bleu14", "lockX14"… for an entry; "DicoPersoAlerte14" for a word state 1 to
// 3 (null otherwise); "fr", "en", "ml" for a row.
UniChaine DonneNomIconeDico(const ItemDicoPerso& entree);
UniChaine DonneNomIconeAlerte(unsigned char etat);
UniChaine DonneLibelleLangue(const ItemMot& rangee);
// "Aucun mot", "Aucun dictionnaire".
UniChaine DonneTexteAucunMot();
UniChaine DonneTexteAucunDico();
