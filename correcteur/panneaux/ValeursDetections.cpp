/*
 * Turns a detection element into what its row displays, and remembers which sections are open.
 * PrendsDonneesSiChange asks the element whether it changed and calls PrendsDonnees, which empties
 * the row object and refills it by the one-cell or the two-cell path. In both, a row's text is
 * converted by DepuisFormatee, dimmed if need be, and scaled last. DefautsListeDetections reads
 * the whole stored value, changes one entry and writes it all back; EtatOuvertureInitial consults
 * it for section titles.
 */
#include "correcteur/panneaux/ValeursDetections.h"

#include "correcteur/controle/ElementLDD.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondation/TaillesControle.h"
#include "fondrel/Valeur.h"
#include "lexivor/Prisme.h"
#include "vitrane/noyau/Couleurs.h"

#include <algorithm>
#include <string>

namespace {

// Sections 10 and up are the style sub-sections, whose state is kept by prism.
constexpr int kPremiereSectionStyle = 10;
// The face of the titles and of the truncation rows, and of the word counts.
constexpr double kTailleTitres = 11;
constexpr double kTailleCardinalite = 10;
// Size of a rectification mark's content before the text size is applied.
constexpr double kTailleRectification = 8;

UniChaine Cle(const char* cle) {
    return UniChaine::DepuisUTF8(cle);
}

// The identifier in decimal: 42 gives the key "42".
UniChaine CleFiltre(const Prisme& filtre) {
    return UniChaine::DepuisUTF8(std::to_string(filtre.DonneIdentifiant()));
}

// Returns a default value when there is no store; callers test the type before using what they
// get.
sdd::Valeur LisListe(const IDefautsUtilisateur* defauts) {
    return defauts ? defauts->DonneObjet(Cle(DefautsListeDetections::kCle)) : sdd::Valeur();
}

// Paragraph attributes over the whole text.
void MetsCoupure(TexteAttribue& texte, StyleParagraphe::eCoupure coupure) {
    StyleParagraphe paragraphe;
    paragraphe.coupure = coupure;
    AttributsTexte a;
    a.paragraphe = paragraphe;
    texte.AjouteAttributs(0, texte.Longueur(), a);
}

} // namespace

// ---- DefautsListeDetections

bool DefautsListeDetections::EstSectionOuverte(int code) const {
    // Only a stored boolean false closes a section. A negative code, a missing or short array, or
    // an entry of another type reads as open: with 10 entries, code 12 is open. The pointer below
    // points into this local value, which must therefore outlive it.
    const sdd::Valeur liste = LisListe(mesDefauts);
    const sdd::Valeur* ouverture = liste.EstDictionnaire() ? liste.Cherche(Cle(kCleOuverture)) : nullptr;
    if (code < 0 || !ouverture || !ouverture->EstTableau())
        return true;
    const auto& tableau = ouverture->DonneTableau();
    if (static_cast<std::size_t>(code) >= tableau.size())
        return true;
    const sdd::Valeur& entree = tableau[static_cast<std::size_t>(code)];
    return !entree.EstBooleen() || entree.DonneBooleen();
}

bool DefautsListeDetections::EstSectionStyleOuverte(const Prisme& filtre) const {
    const sdd::Valeur liste = LisListe(mesDefauts);
    const sdd::Valeur* style = liste.EstDictionnaire() ? liste.Cherche(Cle(kCleOuverturesStyle)) : nullptr;
    const sdd::Valeur* entree =
        style && style->EstDictionnaire() ? style->Cherche(CleFiltre(filtre)) : nullptr;
    return !entree || !entree->EstBooleen() || entree->DonneBooleen();
}

void DefautsListeDetections::EnregistreSection(int code, bool ouvert) {
    if (!mesDefauts || code < 0)
        return;
    // A working copy: nothing reaches the store before MetsObjet at the end. A stored value of an
    // unexpected type is replaced by a fresh container.
    sdd::Valeur liste = LisListe(mesDefauts);
    if (!liste.EstDictionnaire())
        liste = sdd::Valeur::NouveauDictionnaire();
    sdd::Valeur& ouverture = liste[Cle(kCleOuverture)];
    if (!ouverture.EstTableau())
        ouverture = sdd::Valeur::NouveauTableau();
    auto& tableau = ouverture.DonneTableau();
    // Pads with open entries up to the code. With 2 entries and code 5, entries 2 to 5 are added
    // as open, then entry 5 takes the new state.
    while (tableau.size() <= static_cast<std::size_t>(code))
        tableau.emplace_back(true);
    tableau[static_cast<std::size_t>(code)] = sdd::Valeur(ouvert);
    mesDefauts->MetsObjet(Cle(kCle), liste);
}

void DefautsListeDetections::EnregistreSectionStyle(const Prisme& filtre, bool ouvert) {
    if (!mesDefauts)
        return;
    sdd::Valeur liste = LisListe(mesDefauts);
    if (!liste.EstDictionnaire())
        liste = sdd::Valeur::NouveauDictionnaire();
    sdd::Valeur& style = liste[Cle(kCleOuverturesStyle)];
    if (!style.EstDictionnaire())
        style = sdd::Valeur::NouveauDictionnaire();
    // Touches this prism's entry alone; the other prisms and the array of plain sections are
    // written back as they were read.
    style[CleFiltre(filtre)] = sdd::Valeur(ouvert);
    mesDefauts->MetsObjet(Cle(kCle), liste);
}

// ---- ValeursDetections: texts

ValeursDetections::ValeursDetections() = default;

AttributsTexte ValeursDetections::DonneAttributsDefaut() {
    AttributsTexte a;
    PoliceTexte police;
    police.taille = kTaillePoliceSystemePetite;
    a.police = police;
    StyleParagraphe paragraphe;
    paragraphe.coupure = StyleParagraphe::kTronqueFin;
    a.paragraphe = paragraphe;
    return a;
}

TexteAttribue ValeursDetections::DepuisFormatee(const UniChaineFormatee& texte, const AttributsTexte& base) {
    // The whole text takes the base first; each run then adds only what it changes.
    TexteAttribue resultat(texte.DonneTexte(), base);
    for (const UniChaineFormatee::Run& run : texte.DonneRuns()) {
        AttributsTexte a;
        if (run.couleur != UniChaineFormatee::kCouleurDefaut)
            a.couleur = CouleurRVBA::DepuisRVB(UniChaineFormatee::DonneCouleurRVB(run.couleur));
        if (run.style & UniChaineFormatee::kStyleSouligne)
            a.souligne = true;
        if ((run.style & (UniChaineFormatee::kStyleGras | UniChaineFormatee::kStyleItalique)) ||
            run.taille != UniChaineFormatee::kTailleNormale) {
            // The run's font starts from the base font, so that a bold run does not lose the
            // base's face and size.
            PoliceTexte police = base.police.value_or(PoliceTexte());
            if (run.style & UniChaineFormatee::kStyleGras)
                police.graisse = PoliceTexte::kGraisseGrasse;
            if (run.style & UniChaineFormatee::kStyleItalique)
                police.italique = true;
            // Gives small and large runs a size to start from when the base has none. From a base
            // of 12, small gives 10 and large gives 14; a run of normal size leaves the base size
            // alone.
            const double taille = police.taille > 0 ? police.taille : kTaillePoliceSystemePetite;
            if (run.taille == UniChaineFormatee::kTaillePetite)
                police.taille = taille - 2;
            else if (run.taille == UniChaineFormatee::kTailleGrande)
                police.taille = taille + 2;
            a.police = police;
        }
        if (!a.EstVide())
            resultat.AjouteAttributs(run.debut, run.longueur, a);
    }
    return resultat;
}

void ValeursDetections::AppliqueMarquesRectification(TexteAttribue& texte) {
    static const UniChaine ouverture = Cle("<rectif>");
    static const UniChaine fermeture = Cle("</rectif>");
    while (true) {
        // Read again at each turn, because Remplace below changes the text and shifts the
        // positions.
        const UniChaine& brut = texte.DonneTexte();
        const long debut = brut.Cherche(ouverture);
        if (debut < 0)
            return;
        // Searched from the end of the opening mark, so a closing mark standing earlier is not
        // paired with it.
        const long fin = brut.Cherche(fermeture, debut + ouverture.Longueur());
        if (fin < 0)
            return;
        const long debutContenu = debut + ouverture.Longueur();
        const UniChaine contenu = brut.SousChaine(debutContenu, fin - debutContenu).Majuscules();
        // The replacement keeps the attributes found at the opening mark, such as its colour, but
        // its font is a new one with only a size: bold and italic are not carried over.
        AttributsTexte a = texte.DonneAttributsA(debut);
        PoliceTexte police;
        police.taille = kTailleRectification;
        a.police = police;
        // Replaces marks and content at once. In "a<rectif>bc</rectif>d", debut is 1, the content
        // starts at 9 and fin is 11, so 11 + 9 - 1 = 19 characters from position 1 become "BC",
        // giving "aBCd".
        texte.Remplace(debut, fin + fermeture.Longueur() - debut, TexteAttribue(contenu, a));
    }
}

const InterpreteurChaineSemantique& ValeursDetections::TableBalisesDetections() {
    // Built once, at the first call, then shared by the tooltips of titles and word counts. Its
    // font size is fixed: tooltips do not follow the list's text size.
    static const InterpreteurChaineSemantique table = [] {
        InterpreteurChaineSemantique t;
        AttributsTexte tout;
        PoliceTexte police;
        police.taille = kTaillePoliceSystemePetite;
        tout.police = police;
        StyleParagraphe paragraphe;
        paragraphe.coupure = StyleParagraphe::kCoupureMots;
        tout.paragraphe = paragraphe;
        t.MetsFonction(UniChaine(), InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(tout));
        t.MetsFonction(Cle("i"), InterpreteurChaineSemantique::CreeFonctionItalique());
        return t;
    }();
    return table;
}

void ValeursDetections::Attenue(TexteAttribue& texte) {
    texte.ChangeCouleur(CouleurRVBA{255, 255, 255, 128}, true);
}

// Call it once per text: at a factor of 1.5, a second call would bring the sizes to 2.25 times the
// original.
void ValeursDetections::Multiplie(TexteAttribue& texte) const {
    texte.MultiplieTailles(monMultiplicateur, kTaillePoliceSystemePetite);
}

// ---- Colours

CouleurRVBA ValeursDetections::DepuisCouleurPackee(std::uint32_t couleur) {
    // 0x336699 gives red 0x99, green 0x66, blue 0x33; the top byte is ignored.
    return CouleurRVBA{static_cast<std::uint8_t>(couleur & 0xFF),
                       static_cast<std::uint8_t>((couleur >> 8) & 0xFF),
                       static_cast<std::uint8_t>((couleur >> 16) & 0xFF), 255};
}

CouleurRVBA ValeursDetections::CouleurAvecCouleurFiltre(std::uint8_t rouge, std::uint8_t vert,
                                                        std::uint8_t bleu) {
    float teinte = 0, saturation = 0, luminosite = 0;
    ConvertirRGBVersHSB(rouge, vert, bleu, teinte, saturation, luminosite);
    // Greys, with hue and saturation both 0, are left out: the floor of 0.4 would tint them red,
    // the colour of hue 0. For the others a saturation of 0.1 doubles to 0.2 and is raised to 0.4,
    // 0.3 becomes 0.6, and 0.7 stops at 1.
    if (teinte > 0 || saturation > 0)
        saturation = std::clamp(saturation * 2, 0.4f, 1.0f);
    // Applies to greys too: a brightness of 0.9 becomes 0.54.
    luminosite *= 0.6f;
    CouleurRVBA resultat;
    ConvertirHSBVersRGB(teinte, saturation, luminosite, resultat.rouge, resultat.vert, resultat.bleu);
    return resultat;
}

// ---- Open state

bool ValeursDetections::EtatOuvertureInitial(ElementLDD& element, const DefautsListeDetections& defauts) {
    if (!element.EstTitreDeSection())
        return element.EstOuvertParDefaut();
    const int section = element.DonneSection();
    // Lower codes are looked up by position in the array, these by their prism. A style title from
    // which no prism can be had starts closed, whereas a prism with no stored state starts open.
    if (section >= kPremiereSectionStyle) {
        const Prisme* filtre =
            dynamic_cast<ElementLDDTitreDeSection*>(&element) ? element.DonneFiltre() : nullptr;
        return filtre && defauts.EstSectionStyleOuverte(*filtre);
    }
    return defauts.EstSectionOuverte(section);
}

// ---- Values of a row

UniChaine ValeursDetections::DonneConseil(int section) const {
    // Calling an empty std::function would throw, so an unset hint gives an empty text.
    return monConseil ? monConseil(section) : UniChaine();
}

bool ValeursDetections::PrendsDonneesSiChange(ObjetDetection& objet) {
    ElementLDD* element = objet.monElementLDD();
    // The question clears the flag, so a change is reported once: whoever asks must rebuild the
    // row. Setting a new text size, margin or hint function does not raise the flag; PrendsDonnees
    // must be called directly to show it.
    if (!element || !element->TesteEtEffaceChangement())
        return false;
    PrendsDonnees(objet);
    return true;
}

void ValeursDetections::PrendsDonnees(ObjetDetection& objet) {
    ElementLDD* element = objet.monElementLDD();
    // Whole: what this pass does not produce is gone.
    objet.objectValues().clear();
    objet.tableCellIds().clear();
    // Counted even for a row without an element, whose values are merely emptied.
    ++monNombreCalculs;
    if (!element)
        return;
    if (element->DonneSorteCellule() == 1)
        PrendsDonneesUneCellule(objet, *element);
    else
        PrendsDonneesDeuxCellules(objet, *element);
}

void ValeursDetections::PrendsDonneesUneCellule(ObjetDetection& objet, ElementLDD& element) {
    ValeurCellule v;
    // Has no initial value: each branch below must set it, including one added later. The order of
    // the branches matters, as the first test that holds decides the cell.
    const char* cellule;
    // Converted without base attributes because titles and truncation rows set their own cut and
    // font afterwards.
    const TexteAttribue sansAttributs = DepuisFormatee(element.DonneTexte(0), AttributsTexte());
    if (element.EstTitreDeSection() || element.EstTitre()) {
        cellule = "CelluleTitre";
        v.texte = sansAttributs;
        MetsCoupure(v.texte, StyleParagraphe::kTronqueMilieu);
        v.texte.ChangePolice(UniChaine(), kTailleTitres);
        const int section = element.DonneSection();
        // A prism is looked for only on style section titles. When there is one, it supplies the
        // tooltip and the background colour; otherwise the hint comes from the section code.
        const Prisme* filtre = section >= 10 && dynamic_cast<ElementLDDTitreDeSection*>(&element)
                                   ? element.DonneFiltre()
                                   : nullptr;
        UniChaine conseil = filtre ? filtre->DonneTexteInfobulle() : DonneConseil(section);
        if (filtre) {
            AttributsTexte fond;
            fond.couleurFond = DepuisCouleurPackee(filtre->DonneCouleur());
            v.texte.AjouteAttributs(0, v.texte.Longueur(), fond);
        }
        v.toolTipAttribue = TableBalisesDetections().InterpreteSansErreur(conseil);
    } else if (element.EstTroncage()) {
        cellule = "CelluleTroncage";
        v.estTexteSeul = true;
        v.texte = sansAttributs;
        MetsCoupure(v.texte, StyleParagraphe::kTronqueFin);
        v.texte.ChangePolice(UniChaine(), kTailleTitres);
    } else if (element.AfficheCardinalite()) {
        cellule = "CelluleCardinalitay";
        v.texte = DepuisFormatee(element.DonneTexte(0), DonneAttributsDefaut());
        AppliqueMarquesRectification(v.texte);
        // The hint goes through the interpreter so that its tags are resolved, then only the plain
        // text is kept, unlike the title's tooltip, which keeps its attributes.
        v.toolTip =
            TableBalisesDetections().InterpreteSansErreur(DonneConseil(element.DonneSection())).DonneTexte();
        TexteAttribue cardinalite = DepuisFormatee(element.DonneTexte(1), AttributsTexte());
        cardinalite.ChangePolice(UniChaine(), kTailleCardinalite);
        // Scaled here because the common steps at the end handle v.texte alone; for the same
        // reason the count is not dimmed on a treated row.
        Multiplie(cardinalite);
        v.cardinalitay = cardinalite;
        v.toolTipCardinalitay = element.DonneTexte(2).DonneTexte();
    } else if (dynamic_cast<ElementLDDRegroupementLangue*>(&element)) {
        cellule = "CelluleLangue";
        v.estTexteSeul = true;
        v.texte = DepuisFormatee(element.DonneTexte(0), DonneAttributsDefaut());
    } else {
        cellule = "CelluleCorrection";
        v.texte = DepuisFormatee(element.DonneTexte(0), DonneAttributsDefaut());
        AppliqueMarquesRectification(v.texte);
        v.nbCas = element.DonneNombreCas();
        // The cell gets the factor as well as a text already scaled by it, so it must not apply
        // the factor to that text again.
        v.textSizeMultiplier = monMultiplicateur;
        v.margeGauche = maMargeGauche;
        v.toolTip = element.DonneTexte(0).DonneTexte();
    }
    // Truncation rows are dimmed whether treated or not.
    if (element.EstTraite() || element.EstTroncage())
        Attenue(v.texte);
    Multiplie(v.texte);
    objet.objectValues()[kColonne1] = std::move(v);
    objet.tableCellIds()[kColonne1] = cellule;
}

void ValeursDetections::PrendsDonneesDeuxCellules(ObjetDetection& objet, ElementLDD& element) {
    UniChaineFormatee texte;
    std::vector<UniChaineFormatee> corrections;
    int choix = 0;
    element.AjouteTexteDetail(texte, corrections, choix);
    const bool traite = element.EstTraite();
    // The same steps for the detail text and each correction, so both columns of a treated row are
    // dimmed together.
    const auto prepare = [&](const UniChaineFormatee& f) {
        TexteAttribue t = DepuisFormatee(f, DonneAttributsDefaut());
        if (traite)
            Attenue(t);
        Multiplie(t);
        return t;
    };

    ValeurCellule colonne1;
    colonne1.estTexteSeul = true;
    colonne1.texte = prepare(texte);
    objet.objectValues()[kColonne1] = std::move(colonne1);
    objet.tableCellIds()[kColonne1] = "CelluleTexte";

    // The second column then has neither value nor cell name, since PrendsDonnees emptied both
    // before this call.
    if (corrections.empty())
        return;
    ValeurCellule colonne2;
    // A single correction gets the plain cell with its case count; several get a pop-up menu,
    // which carries the current choice and no tooltip.
    if (corrections.size() == 1) {
        colonne2.texte = prepare(corrections.front());
        colonne2.nbCas = element.DonneNombreCas();
        colonne2.textSizeMultiplier = monMultiplicateur;
        colonne2.toolTip = corrections.front().DonneTexte();
        objet.tableCellIds()[kColonne2] = "CelluleCorrection";
    } else {
        // The menu keeps the order in which AjouteTexteDetail gave the corrections and skips none,
        // so positions in the two lists agree.
        colonne2.choixCourant = choix;
        for (const UniChaineFormatee& correction : corrections)
            colonne2.menu.push_back(prepare(correction));
        // A plain pointer to the element, not owned: the row's values must be rebuilt or dropped
        // before the element is destroyed.
        colonne2.element = &element;
        objet.tableCellIds()[kColonne2] = "CelluleCorrectionPopUp";
    }
    objet.objectValues()[kColonne2] = std::move(colonne2);
}
