/*
 * Builds the entries and rows that the personal-dictionaries window displays, from the engine's
 * data and the file system. A dictionary entry is filled by its constructor; Actualise later
 * brings it back in line with the disk and the engine, and can turn a missing entry into a loaded
 * one through the same RempliCharge. Word rows are snapshots, built anew from a stored or edited
 * word, with no refresh of their own. Languages come in two encodings, the engine's bit mask and
 * the row's number, and LanguePourMasque goes from the first to the second. The icon functions
 * read what they are given and never look at the disk, so a refresh has to come first.
 */
#include "dicoperso/ItemsDicoPerso.h"

#include "fondrel/Fichier.h"
#include "fondrel/Traduction.h"
#include "lexivor/PrefsLingPub.h"

#include <filesystem>


namespace {

constexpr const char* kContexteSection = "Libellé d'une section dans la liste des dictionnaires personnels";
constexpr const char* kContexte = "Dictionnaires personnels";

// Absent entries are keyed above every dictionary number, and never twice in the process's life.
int ProchainIdentifiantAbsent() {
    static int prochain = 10000;
    return prochain++;
}

} // namespace

UniChaine NomSansExtension(const UniChemin& chemin) {
    UniChaine nom = chemin.DonneDernierComposantChemin();
    const UniChaine extension = chemin.DonneExtension();
    // The extra character cut is the dot. With "Mon dico.qlf", 12 > 3 + 1 holds and the first 8
    // characters remain; a name such as ".qlf" fails the test (4 > 4) and stays whole rather than
    // becoming empty.
    if (!extension.EstVide() && nom.Longueur() > extension.Longueur() + 1)
        nom = nom.SousChaine(0, nom.Longueur() - extension.Longueur() - 1);
    return nom;
}

UniChemin DonneCompagnon(const UniChemin& chemin) {
    // Only the last extension is replaced, the folder stays, and a name without extension gains
    // one: "a.b.qlf" gives "a.b.xml".
    return UniChemin::DepuisNatif(std::filesystem::path(chemin.Natif()).replace_extension(".xml").string());
}

int LanguePourMasque(unsigned masque) {
    // Indexed by the mask itself: 2 gives 1, 4 gives 2, while 1 and 3 give 3. The bound test below
    // must stay in step with the table's five slots; mask 6 falls outside and gives 3.
    static constexpr int kTable[] = {0, kLangueMultilingue, 1, kLangueMultilingue, 2};
    return masque <= 4 ? kTable[masque] : kLangueMultilingue;
}

bool LangueEstActive(int langue) {
    if (langue == kLangueMultilingue)
        return true;
    // Rejected before the shift below, so that language 0 does not test bit 0 of the preferences
    // and a negative value is never used as a shift count.
    if (langue != kFrancais && langue != kAnglais)
        return false;
    return (PrefsLingPub::Commun()->DonneMasqueLanguesActives() & (1u << langue)) != 0;
}

unsigned DonneLangueParDefaut() {
    const eLangue interface = Traductions::DonneLanguePourApplicationCourante();
    if ((interface == kFrancais || interface == kAnglais) && LangueEstActive(interface))
        return 1u << interface;
    // Multilingual masks are passed over explicitly, because LangueEstActive answers true for
    // language 3 and such an entry would otherwise win whatever the preferences say.
    for (const auto& l : rdico::StructuresDicosPerso::DonnePartage().langues)
        if (LanguePourMasque(l.masque) != kLangueMultilingue && LangueEstActive(LanguePourMasque(l.masque)))
            return l.masque;
    return 0;
}

// ---- Entries of the list of dictionaries

ItemDicoPerso::ItemDicoPerso(CtrlDicoPerso& moteur, unsigned char numero, bool lectureSeule) : monMoteur(&moteur) {
    RempliCharge(numero, lectureSeule);
}

// Shared by the constructor, MetsNoDico and the return of a missing file. It overwrites the key
// with the dictionary number and clears monChange, so a caller that wants to keep the key or
// report a change must do so after the call.
void ItemDicoPerso::RempliCharge(unsigned char numero, bool lectureSeule) {
    monNumero = numero;
    monIdentificateur = numero;
    monIdentifiant = monMoteur->AttributChainePourDicoPerso(numero, CtrlDicoPerso::kChaineIdentifiant);
    monNom = NomSansExtension(monMoteur->CheminPourUUID(monIdentifiant));
    monAttribut2 = monMoteur->AttributChainePourDicoPerso(numero, CtrlDicoPerso::kChaineTitre);
    monNombreMots = monMoteur->DonneTailleListeMotsDicoPerso(numero);
    monActif = monMoteur->AInfoAttributDicoPerso(numero, CtrlDicoPerso::kAttributActif);
    monLectureSeule = lectureSeule;
    monCharge = monVerifieEcriture = monPresent = true;
    // A dictionary without a file yet still counts as present: monNonEcrit makes EstPresent answer
    // true until the first word is saved.
    monNonEcrit = !monMoteur->EstPresent(numero);
    monAvecMots = true;
    monChange = false;
}

ItemDicoPerso::ItemDicoPerso(CtrlDicoPerso& moteur, const CtrlDicoPerso::DicoPrefUtilisateur& absent)
    : monMoteur(&moteur) {
    // Absent entries share this number, so only monIdentificateur tells them apart. monCharge,
    // monPresent and monNonEcrit keep their false defaults, which makes the entry inaccessible
    // until Actualise finds its file.
    monNumero = kValeurIdentificateurDicoPersoAbsent;
    monIdentificateur = ProchainIdentifiantAbsent();
    monIdentifiant = absent.identifiant;
    monNom = NomSansExtension(absent.chemin);
    monActif = absent.actif;
    monLectureSeule = absent.lectureSeule;
    monOptionSerialisation = absent.nonListe;
    monAvecMots = monVerifieEcriture = true;
}

ItemDicoPerso::ItemDicoPerso(CtrlDicoPerso& moteur) : monMoteur(&moteur) {
    monNom = DonneTexteAucunDico();
    // The key keeps its invalid default, which is what EstRemplacant tests. monNonEcrit keeps the
    // tooltip from calling the placeholder missing.
    monActif = monCharge = monVerifieEcriture = monNonEcrit = true;
}

bool ItemDicoPerso::EstPresent() const {
    return monNonEcrit || RoutinesFichier::FichierExiste(monMoteur->CheminPourUUID(monIdentifiant));
}

void ItemDicoPerso::Actualise(long nombreMots) {
    const bool etaitPresent = monPresent;
    monPresent = EstPresent();
    // Accumulated rather than assigned, so a change noted by an earlier refresh is not lost when
    // this one finds nothing new.
    monChange |= monPresent != etaitPresent;
    const bool manquait = monNumero == kValeurIdentificateurDicoPersoInvalide ||
                          monNumero == kValeurIdentificateurDicoPersoAbsent;
    if (!monPresent) {
        // An entry that was already missing has nothing to report. A loaded one whose file has
        // just vanished keeps its change flag, and its last known count, name and active state.
        if (manquait)
            monChange = false;
        return;
    }
    if (manquait) {
        // The file came back: the engine opens it again and the entry becomes a loaded one, its
        // key in the views unchanged.
        monMoteur->OuvreDictionnairesPersonnels(true);
        const unsigned char numero = monMoteur->NoDicoPersoPourUUID(monIdentifiant);
        if (numero != kValeurIdentificateurDicoPersoInvalide) {
            const int identificateur = monIdentificateur;
            // The read-only value is provisional: RempliCharge turns monVerifieEcriture on, so the
            // block further down tests the file itself. The key is put back afterwards; an entry
            // keyed 10000 stays 10000 even if it now stands for dictionary 3.
            RempliCharge(numero, false);
            monIdentificateur = identificateur;
            monChange = true;
        } else {
            // The file exists but the engine did not take it, so the entry goes back to missing.
            monPresent = false;
        }
    }
    if (!EstGlossaire() && monCharge && monNumero != kValeurIdentificateurDicoPersoInvalide) {
        monNombreMots = nombreMots == -1 ? monMoteur->DonneTailleListeMotsDicoPerso(monNumero) : nombreMots;
        const UniChemin chemin = monMoteur->CheminPourDicoPerso(monNumero);
        if (monVerifieEcriture) {
            const bool lectureSeule = !RoutinesFichier::PeutEcrire(chemin);
            monChange |= lectureSeule != monLectureSeule;
            monLectureSeule = lectureSeule;
        }
        // Read again from the engine's path, so a renamed file shows under its new name.
        monNom = NomSansExtension(chemin);
    }
    if (monCharge && monNumero != kValeurIdentificateurDicoPersoInvalide)
        monActif = monMoteur->AInfoAttributDicoPerso(monNumero, CtrlDicoPerso::kAttributActif);
}

UniChaine ItemDicoPerso::DonneTitreSection() const { return _Tr("Mes dictionnaires", kContexteSection); }

UniChaine ItemDicoPerso::DonneInfobulle() const {
    // Tested first, so a missing dictionary that is also inactive or read-only is only reported as
    // missing.
    if (!monPresent && !monNonEcrit)
        return _Tr("Ce dictionnaire est introuvable", kContexte);
    if (monActif && monLectureSeule)
        return _Tr("Ce dictionnaire est en lecture seule", kContexte);
    if (!monActif && monLectureSeule)
        return _Tr("Ce dictionnaire est inactif et en lecture seule", kContexte);
    if (!monActif)
        return _Tr("Ce dictionnaire est inactif", kContexte);
    return UniChaine();
}

// The base constructor fills the entry as for an ordinary dictionary; the body then replaces the
// file-based name and the counted words. With monVerifieEcriture off, no write test is asked for
// that could undo the read-only state.
ItemDicoPersoGlossaire::ItemDicoPersoGlossaire(CtrlDicoPerso& moteur, unsigned char numero)
    : ItemDicoPerso(moteur, numero, true) {
    monNom = moteur.DonneNomAffichableGlossaire(numero);
    monNombreMots = moteur.AttributNombrePourDicoPerso(numero, 0);
    monAvecMots = monVerifieEcriture = monNonEcrit = false;
}

ItemDicoPersoGlossaire::ItemDicoPersoGlossaire(CtrlDicoPerso& moteur,
                                               const CtrlDicoPerso::DicoPrefUtilisateur& absent)
    : ItemDicoPerso(moteur, absent) {
    monNom = absent.nomAffichable;
    // Overrides the read-only value the base constructor took from the setting.
    monLectureSeule = true;
    monVerifieEcriture = monAvecMots = false;
}

// A glossary keeps its presence: only its count and its active attribute follow the engine.
void ItemDicoPersoGlossaire::Actualise(long) {
    if ((monPresent || monNonEcrit) && monCharge) {
        monNombreMots = monMoteur->AttributNombrePourDicoPerso(monNumero, 0);
        monActif = monMoteur->AInfoAttributDicoPerso(monNumero, CtrlDicoPerso::kAttributActif);
    } else {
        // An absent glossary ends here: its monPresent stays false although EstPresent answers
        // true, so its first refresh drops the active state read from the setting.
        monNombreMots = 0;
        monActif = false;
    }
}

UniChaine ItemDicoPersoGlossaire::DonneTitreSection() const { return _Tr("Glossaires", kContexteSection); }

// ---- Rows of the list of words

ItemMot::ItemMot() : forme(DonneTexteAucunMot()) {}

ItemMot::ItemMot(const MotDicoPerso& mot, unsigned char etatMot)
    : categorie(mot.ChaineCateg(7)), etat(etatMot), forme(mot.Forme()), identificateur(mot.Identificateur()),
      dico(mot.NoDicoPerso()), langue(LanguePourMasque(mot.Langue())) {
    langueNonUtilisable = !LangueEstActive(langue);
    langueUtilisable = !langueNonUtilisable;
    if (identificateur == 0)
        forme = DonneTexteAucunMot();
}

ItemMot::ItemMot(const CtrlDicoPerso& moteur, const CtrlDicoPerso::MotModifiableDicoPerso& mot, unsigned char etatMot)
    : categorie(mot.DonneCategAbregee()), etat(etatMot), forme(mot.Forme()), identificateur(mot.DonneIdentificateur()),
      dico(mot.DonneNoDico()), langue(LanguePourMasque(mot.DonneMasqueLangue())), langueNonUtilisable(false) {
    MotDicoPerso stocke;
    // Usability is judged on the stored language, not the edited one. A French word being switched
    // to an inactive English shows as English but stays usable, so the edit can go on; a new word,
    // or one the engine does not find, is usable too.
    if (!mot.EstNouveau() && moteur.DonneMot(mot.DonneNoDico(), mot.DonneIdentificateur(), stocke)) {
        const int langueStockee = LanguePourMasque(stocke.Langue());
        langueNonUtilisable = !LangueEstActive(langueStockee);
    }
    langueUtilisable = !langueNonUtilisable;
    // A new word keeps its own form even with identifier 0, where a stored one would show the
    // "Aucun mot" text.
    if (identificateur == 0 && !mot.EstNouveau())
        forme = DonneTexteAucunMot();
}

// ---- The placeholder word

MotModifiableParDefaut::MotModifiableParDefaut(const CtrlDicoPerso& moteur) {
    monDico = kValeurIdentificateurDicoPersoInvalide;
    monIdentificateur = static_cast<unsigned>(-1);
    monMasqueLangue = DonneLangueParDefaut();
    const int langue = LanguePourMasque(monMasqueLangue);
    // Categories come from the French list for anything but English, including mask 0 when no
    // language is active.
    const auto categories = moteur.DonneListeCategPourLangue(langue == 2 ? kAnglais : kFrancais);
    if (!categories.empty())
        maCategorie = categories.front().code;
}

// ---- What the views draw

UniChaine DonneNomIconeDico(const ItemDicoPerso& entree) {
    const char* base;
    if (entree.monActif)
        base = (entree.EstGlossaire() || entree.monLectureSeule) ? "lock" : "bleu";
    else
        base = entree.monLectureSeule ? "lockInactif" : "inactif";
    UniChaine nom = UniChaine::DepuisUTF8(base);
    // The mark goes between base and size: an inactive, read-only, missing dictionary gives
    // "lockInactifX14".
    if (!entree.monPresent)
        nom += u'X';
    nom += UniChaine("14");
    return nom;
}

UniChaine DonneNomIconeAlerte(unsigned char etat) {
    return etat >= 1 && etat <= 3 ? UniChaine("DicoPersoAlerte14") : UniChaine();
}

UniChaine DonneLibelleLangue(const ItemMot& rangee) {
    if (rangee.langue == kLangueMultilingue)
        return _Tr("ml", "Forme abrégée de multilingue");
    if (rangee.langue == kFrancais || rangee.langue == kAnglais)
        return DonneLangueEnFormatISO(static_cast<eLangue>(rangee.langue));
    // The "Aucun mot" row has language 0 and identifier 0, and stops here with a blank label.
    if (rangee.identificateur == 0)
        return UniChaine();
    if (!LangueEstActive(kFrancais))
        return UniChaine("fr");
    if (!LangueEstActive(kAnglais))
        return UniChaine("en");
    return DonneLangueEnFormatISO(kLangueIndefinie);
}

UniChaine DonneTexteAucunMot() { return _Tr("Aucun mot", kContexte); }
UniChaine DonneTexteAucunDico() { return _Tr("Aucun dictionnaire", kContexte); }
