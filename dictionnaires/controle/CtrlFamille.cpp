/*
 * Counts, lists and owns the word families of the current word. The analyser is asked twice:
 * MetsMotResultat has LanceRecherche fetch the count at once, and Rafraichis fetches the groups
 * when the refresh mark is set. The entries are owned through mesFamilles, while maListe repeats
 * the same pointers in one flat list. A picked word is cloned and passed on to the side panel.
 */
#include "dictionnaires/controle/CtrlFamille.h"

#include "dictionnaires/controle/CtrlDefinitionsLocutions.h"
#include "dictionnaires/controle/EtatFamille.h"
#include "fondation/IFenOuvrages.h"
#include "lexivor/InterfaceAnalex.h"

namespace {
constexpr int kOuvrageFamille = 7;
} // namespace

CtrlFamille::CtrlFamille(IFenOuvrages* fenetre, CtrlDefinitionsLocutions* panneauDefinitions)
    : CtrlDictionnaires(fenetre, panneauDefinitions) {}

CtrlFamille::~CtrlFamille() {
    VideResultats();
}

// Entries are deleted through mesFamilles alone: maListe holds the same pointers, so deleting
// through it too would free them twice. Both are cleared together, or one would keep dangling
// pointers.
void CtrlFamille::VideResultats() {
    for (Groupe& groupe : mesFamilles)
        for (MotResultat* entree : groupe)
            delete entree;
    mesFamilles.clear();
    maListe.clear();
}

UniChaine CtrlFamille::DonneNomOuvrage(int nombre) {
    return InterfaceAnalex::DonneNomOuvrage(kOuvrageFamille, nombre, monOptionNom, maLangue);
}

UniChaine CtrlFamille::DonneTitre(const UniChaine& mot, int forme) {
    int nombre = 1;
    UniChaine texte;
    // Without a word the count is that of the groups built by the last Rafraichis, not
    // monNbResultats.
    if (mot.EstVide()) {
        nombre = static_cast<int>(mesFamilles.size());
        texte = DonneTitreResultat(forme);
    } else {
        texte = forme != 0 ? UniChaine(u"<b>") + mot + UniChaine(u"</b>") : mot;
    }
    // Reached only without a word, when DonneTitreResultat is empty too.
    if (texte.EstVide())
        return DonneNomOuvrage(nombre);
    return InterfaceAnalex::DonneTitreFamille(nombre, texte, maLangue);
}

void CtrlFamille::MetsMotResultat(const R* motResultat, const UniChaine&) {
    monMotSelection.reset();
    if (!motResultat) {
        if (monMotResultat)
            monMotResultat->Vide();
        monNbResultats = 0;
        monOptionNom = false;
        return;
    }
    monMotResultat = motResultat->Clone();
    if (maFenetre)
        maFenetre->OuvrageInitialiseOptions(this);
    MarqueARafraichir();
    LanceRecherche();
}

void CtrlFamille::LanceRecherche() {
    if (!monMotResultat)
        return;
    const std::uint8_t octet = monAnalex->DonneOptionsDefinitionsOctet(*monMotResultat, 0);
    int nombre = 0;
    int secondaire = 0;
    // False and the null list ask for the numbers only; Rafraichis makes the same call with true
    // and a list to fill.
    monAnalex->DonneFamilles(*monMotResultat, false, nullptr, nombre, octet, secondaire);
    monNbResultats = nombre;
    monOptionNom = secondaire > 0;
}

bool CtrlFamille::Rafraichis() {
    if (!EstARafraichir())
        return false;
    VideResultats();
    EffaceMarqueARafraichir();
    if (const R* mot = DonneMotResultat()) {
        const std::uint8_t octet = monAnalex->DonneOptionsDefinitionsOctet(*mot, 0);
        InterfaceAnalex::GroupesFamilles groupes;
        int nombre = 0;
        int secondaire = 0;
        monAnalex->DonneFamilles(*mot, true, &groupes, nombre, octet, secondaire);
        monNbResultats = nombre;
        monOptionNom = secondaire > 0;
        for (auto& groupe : groupes) {
            Groupe entrees;
            for (std::unique_ptr<R>& entree : groupe) {
                // The new entry takes over the word result released here, and true makes its text
                // the word instead of the headword.
                entrees.push_back(new MotResultat(entree.release(), true));
                maListe.push_back(entrees.back());
            }
            mesFamilles.push_back(std::move(entrees));
        }
    }
    // Told last, and also when there is no word, so that a view reading the lists finds no deleted
    // entry.
    if (maFenetre)
        maFenetre->OuvrageDemandeReaffichage(this);
    return true;
}

void CtrlFamille::MetsSelection(const R* selection, const UniChaine& texte) {
    // Cloned because `selection` may belong to an entry that VideResultats deletes.
    monMotSelection = selection ? selection->Clone() : nullptr;
    maSelection = texte;
    if (!monCtrlDefinitions)
        return;
    // DonneMotResultat gives null for a missing or empty word, which then clears the panel.
    const R* montre = monMotSelection && !monMotSelection->EstVide() ? monMotSelection.get() : DonneMotResultat();
    monCtrlDefinitions->MetsMotResultat(montre, UniChaine());
}

EtatAbstrait* CtrlFamille::CreeEtat() {
    return TermineEtat(new EtatFamille());
}
