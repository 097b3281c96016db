// What the user does in the list of detections and in the correction bubble, as the window reports it:
// the rows selected, a double click, a proposal chosen in a row's pop-up, the filter typed over the
// list, the hints under it, the group entries of the menus, and the clicks in the bubble. The
// controller answers with selections, bubble contents and verbs. Main thread only.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/DrapeauPendant.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Souligne.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "correcteur/fenetre/Tooltip.h"
#include "fondrel/Traduction.h"
#include "lexivor/Prisme.h"

namespace {

// The span underline of its container (one that reads several tokens together), as opposed to a
// token's language or typography underline.
bool EstSouligneSpan(const Souligne* souligne) {
    return souligne && souligne->monConteneur && souligne == souligne->monConteneur->DonneSouligneSpan();
}

Detection* PremiereDetection(ElementLDD* rangee) {
    return rangee ? dynamic_cast<Detection*>(rangee->DonnePremiereDetection()) : nullptr;
}

void AjouteEntrees(const std::vector<Affichage::EntreeMenuClasse>& classes,
                   std::vector<CtrlCorrecteurImpl::EntreeMenuGroupe>& entrees) {
    for (const Affichage::EntreeMenuClasse& e : classes)
        entrees.push_back({e.filtre, e.libelle, e.courant});
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The list

void CtrlCorrecteurImpl::SelectionListeDetectionsAChange(const std::vector<ElementLDD*>& rangees) {
    if (rangees.empty()) {
        // Deselected by the user in the list; a list emptied by the controller leaves the text alone.
        if (maFenetre && maFenetre->FocusEstDansListe()) {
            ApplisPrisme(DonnePhraseCourante());
            DeselectionneTout();
        }
        return;
    }
    if (rangees.size() >= 2) {
        monJetonSelectionne = false;
        AjusteCommandes();
        return;
    }
    // A title stands for its first row.
    ElementLDD* rangee = rangees.front();
    while (rangee && rangee->EstTitre())
        rangee = rangee->DonneEnfant(0);
    if (rangee) {
        if (const eLangue langue = rangee->DonneLangue(); langue != kLangueIndefinie)
            MetsLangueDetails(langue);
        int debut = 0, fin = 0;
        if (rangee->DonneEtendueStyle(debut, fin)) {
            ApplisPrisme(rangee->DonnePhrase());
            MetsCouranteA(debut);
            // A passage found by a prism flashes; a detection does not.
            const Prisme* prisme = DonnePrismeAffiche();
            const bool indicateur =
                prisme && prisme != monPrismeCorrection && !prisme->RangeesSontDetections();
            SelectionnePlage(0, debut, fin, indicateur, rangee);
        } else if (rangee->DonneSouligneGroupe()) {
            SelectionneJetonRangee(rangee);
        }
    }
    AjusteCommandes();
}

bool CtrlCorrecteurImpl::SelectionneJetonRangee(ElementLDD* rangee) {
    Affichage* phrase = rangee ? rangee->DonnePhrase() : nullptr;
    if (!phrase)
        return false;
    Souligne* souligne = rangee->DonneSouligneGroupe();
    const int jeton =
        souligne && souligne->monConteneur ? souligne->monConteneur->DonneJeton() : rangee->DonneJeton();
    if (!SelectionneJetonDe(phrase, jeton, true, EstSouligneSpan(souligne), false))
        return false;
    if (souligne)
        SourisSurSouligne(souligne);
    return true;
}

void CtrlCorrecteurImpl::DoubleCliqueDetection(bool& ouvreMenu) {
    ouvreMenu = false;
    if (EstTraitementEnCours())
        return;
    if (DonneMasqueCommandes() & (CmdCorriger | CmdRetablir)) {
        BasculeCorriger(false, false);
        return;
    }
    // A row that can only be ignored, reactivated, unified… lets the user choose.
    std::uint64_t actives = 0;
    DonneCommandesMenu(2, actives);
    ouvreMenu = actives != 0;
}

void CtrlCorrecteurImpl::CocheDetection(ElementLDD* rangee, int proposition, bool nePasAppliquer) {
    if (!SelectionneJetonRangee(rangee))
        return;
    MetsAlternative(proposition, true);
    if (!nePasAppliquer)
        TraiteCommandeDetections(false, false, CmdCorriger, true);
}

void CtrlCorrecteurImpl::MetsFiltreListe(const UniChaine& texte) {
    // The detections' root and sections filter again inside.
    if (!maListeDetections.MetsFiltreListe(texte))
        return;
    if (maRacinePrisme)
        maRacinePrisme->RafraichisApresReglages();
    if (maFenetre)
        maFenetre->RafraichisListeDetections();
}

UniChaine CtrlCorrecteurImpl::DonneConseil(int type) {
    switch (type) {
    case 0:
        return _Tr("Doublecliquez sur un mot pour appliquer la correction proposée.");
    case 1:
        return _Tr("Doublecliquez pour uniformiser les mots écrits de plusieurs façons.");
    case 2:
        return _Tr("Ajoutez les mots inconnus d’Quillane à un dictionnaire personnel.");
    case 3:
        return _Tr(
            "Relisez bien la phrase et sa ponctuation; soupesez les corrections proposées, elles pourraient "
            "être inexactes.");
    case 4:
        return _Tr("Soupesez la ou les corrections proposées selon le sens désiré.");
    case 5:
        return _Tr("Vérifiez les erreurs potentielles selon le sens désiré.");
    case 6:
        return _Tr("Doublecliquez pour appliquer les corrections proposées selon les divers réglages de "
                   "typographie.");
    case 7:
        return _Tr(
            "Doublecliquez pour appliquer la correction proposée selon les réglages du panneau «Général».");
    case 8:
        return _Tr(
            "Doublecliquez pour appliquer la correction proposée selon les réglages du panneau «Espaces».");
    case 9:
        return _Tr("Doublecliquez pour appliquer la correction proposée selon les réglages du panneau "
                   "«Conventions».");
    default:
        return UniChaine();
    }
}

// ---------------------------------------------------------------------------------------------------
// Group entries of the menus

void CtrlCorrecteurImpl::RemplisMenuContextuelDetection(std::vector<EntreeMenuGroupe>& entrees) {
    std::vector<ElementLDD*> rangees;
    if (maFenetre)
        maFenetre->DonneDetectionsSelectionnees(rangees);
    Detection* detection = rangees.size() == 1 ? PremiereDetection(rangees.front()) : nullptr;
    if (!detection || !detection->DonnePhrase())
        return;
    std::vector<Affichage::EntreeMenuClasse> classes;
    detection->DonnePhrase()->RemplisMenuMemeClasse(detection, classes);
    AjouteEntrees(classes, entrees);
}

void CtrlCorrecteurImpl::AjusteMenuGroupes(std::vector<EntreeMenuGroupe>& entrees) {
    std::vector<ElementLDD*> rangees;
    if (maFenetre)
        maFenetre->DonneDetectionsSelectionnees(rangees);
    Detection* detection = rangees.size() == 1 ? PremiereDetection(rangees.front()) : nullptr;
    if (const Affichage* r = DonnePhraseCourante(); !detection && r && monJetonSelectionne)
        if (const Souligne* souligne = r->DonneSouligneActif(monJetonCourant, true, monSelectionGroupe);
            souligne && souligne->monConteneur)
            detection = souligne->monConteneur->TrouveDetectionSouligne(souligne);
    const std::size_t avant = entrees.size();
    if (detection && detection->DonnePhrase()) {
        std::vector<Affichage::EntreeMenuClasse> classes;
        detection->DonnePhrase()->RemplisMenuAfficherDetections(detection, classes);
        AjouteEntrees(classes, entrees);
    }
    if (entrees.size() != avant)
        return;
    // Without a prism the menu's validation disables them (PeutChoisirPrisme).
    constexpr const char* kContexte = "Pour le menu Correcteur > Afficher les détections";
    entrees.push_back({nullptr, _Tr("Détections de même classe", kContexte), true});
    entrees.push_back({nullptr, _Tr("Détections de même sous-classe", kContexte), true});
}

// ---------------------------------------------------------------------------------------------------
// The bubble and the underlines

void CtrlCorrecteurImpl::CliqueSurNbCas(const Tooltip& bulle) {
    const DrapeauPendant utilisateur(monActionUtilisateur, true);
    auto* phrase = dynamic_cast<Affichage*>(bulle.DonnePhrase());
    if (!phrase)
        return;
    const Souligne* souligne =
        phrase->DonneSouligneActif(bulle.DonneJeton(), true, EstSouligneSpan(bulle.DonneSouligne()));
    if (!souligne || !souligne->monConteneur)
        return;
    // The row must be one the list shows.
    const auto rangeeMontree = [souligne]() -> Detection* {
        Detection* d = souligne->monConteneur->TrouveDetectionSouligne(souligne);
        return d && d->EstAffichable() ? d : nullptr;
    };
    Detection* rangee = rangeeMontree();
    if (!rangee) {
        // A prism of detections that leaves this one out gives way to the correction prism.
        const Prisme* prisme = DonnePrismeAffiche();
        if (!prisme || !prisme->RangeesSontDetections() || !maFenetre)
            return;
        maFenetre->SelectionneLignePrisme(monPrismeCorrection);
        rangee = rangeeMontree();
        if (!rangee)
            return;
    }
    MontreDansListe(rangee->DonneElementATraiter(), true);
}

void CtrlCorrecteurImpl::SourisSurSouligne(Souligne* souligne) {
    const DrapeauPendant utilisateur(monActionUtilisateur, true);
    if (!maBulle || !souligne || TooltipMontreSouligne(souligne) || souligne->DonneStyle() == 0)
        return;
    InfoDetect* conteneur = souligne->monConteneur;
    Affichage* phrase = conteneur ? conteneur->DonnePhrase() : nullptr;
    int debut = 0, fin = 0;
    if (!phrase || !phrase->DonneEtendueSouligne(souligne, debut, fin))
        return;
    maBulle->MetsCible(debut, fin, phrase, souligne, nullptr, conteneur->DonneJeton(), monActionUtilisateur);
    PrepareTooltip(Tooltip::kCorrections, true, nullptr, true, nullptr, 0);
}

void CtrlCorrecteurImpl::CliqueDansTooltip(const Tooltip& bulle, bool surProposition, int proposition,
                                           int clics, bool option, bool majuscule) {
    if (&bulle != maBulle.get())
        return;
    const DrapeauPendant utilisateur(monActionUtilisateur, true);
    // The explanation, or the nature and function, shown instead of the other one (`force`: even when
    // it shows already, for another reading), else reduced.
    const auto basculePage = [this](std::uint16_t page, bool force) {
        const std::uint16_t contenu = maBulle->DonneContenu();
        if (!force && (contenu & page)) {
            ReduitTooltip();
            return;
        }
        const std::uint16_t autre =
            page == Tooltip::kExplication ? Tooltip::kNatureFonction : Tooltip::kExplication;
        PrepareTooltip(static_cast<unsigned short>((contenu | page) & ~autre), true, nullptr, true, nullptr,
                       0);
    };
    // A span or a highlight has no reading of its own to choose.
    if (EstSouligneSpan(bulle.DonneSouligne()) || bulle.DonneFiltre()) {
        basculePage(Tooltip::kExplication, false);
        return;
    }
    auto* phrase = dynamic_cast<Affichage*>(bulle.DonnePhrase());
    const int jeton = bulle.DonneJeton();
    if (!phrase || !SelectionneJetonDe(phrase, jeton, false, false, false))
        return;
    const bool change = MetsAlternative(proposition, surProposition);
    if (surProposition) {
        // A double click corrects in the text; the list mode's bubble only chooses.
        if (clics >= 2 && clics % 2 == 0 && !EstEnModeListe() && phrase->ASouligneFort(jeton))
            BasculeCorriger(false, true);
        return;
    }
    basculePage(option || majuscule ? Tooltip::kNatureFonction : Tooltip::kExplication, change);
}

void CtrlCorrecteurImpl::ApresChoixAnalyse() {
    AfficheSurlignes();
    if (monAnalyseDetailleeAffichee)
        RafraichisAnalyseDetaillee(false);
}
