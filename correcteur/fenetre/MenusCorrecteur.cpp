/*
 * Turns masks of command bits into plain values that describe menu items, toolbar segments and
 * toggles, keeping no state of its own, so its functions can be called in whatever order. For a
 * contextual menu, the mask runs through a sequence of bit tests that append to five fixed groups,
 * and the verbs go through a helper that chooses which cases each item covers. Title and tag are
 * decided together, because the tag is what comes back when the item is chosen; items that are not
 * plain commands carry an action as well. The toolbar and menu bar parts reduce the same bits to
 * one verb per control, so the order of their tests settles which command wins when two opposite
 * ones are set.
 */
#include "correcteur/fenetre/MenusCorrecteur.h"

#include "application/modules/CtrlGuides.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "fondrel/Traduction.h"

namespace menus_correcteur {

namespace {

// The action keeps its default, kCommande, so a caller that passes tag 0 has to set another action
// afterwards or the item would send an empty command.
Element Commande(const char* titre, std::uint64_t tag) {
    Element element;
    element.titre = _Tr(titre);
    element.tag = tag;
    return element;
}

// The three titles of a verb: for these cases, for the identical cases, for this case.
struct TitresVerbe {
    // Callers fill these three by position, and since they share one type a swapped pair would
    // still compile: keep this order in step with the brace lists below.
    const char* cesCas;
    const char* casIdentiques;
    const char* ceCas;
};

// One qualifier per item: these cases (P), or in the list a single row whose identical cases the row
// stands for; otherwise the identical cases and this case, in the order the setting prefers.
void AjouteVerbe(std::vector<Element>& groupe, const Contexte& c, std::uint64_t verbe,
                 const TitresVerbe& titres) {
    const std::uint64_t m = c.montrees;
    const bool p = m & CmdPlusieursCas;
    const bool i = m & CmdCasIdentiques;
    const bool ce = m & CmdCeCas;
    // In these two menus the click falls on a row of the list, and that row may stand for several
    // identical cases.
    const bool liste = c.type == kMenuRangee || c.type == kMenuDoubleClic;
    if (p) {
        groupe.push_back(Commande(titres.cesCas, verbe | CmdPlusieursCas));
    } else if (liste && i) {
        // The title says "ces cas" but the tag carries CmdCasIdentiques, so the command still
        // reaches all the cases behind the row. No "ce cas" item is added here, even when CmdCeCas
        // is set.
        groupe.push_back(Commande(titres.cesCas, verbe | CmdCasIdentiques));
    } else {
        // The same item is tested before and after "ce cas", and the setting lets only one of the
        // two tests pass. With CmdCasIdentiques and CmdCeCas both set, the setting on gives
        // "Corriger les cas identiques" then "Corriger ce cas"; off gives the reverse order. With
        // no qualifier bit set, nothing is added.
        if (i && c.casIdentiquesEnsemble)
            groupe.push_back(Commande(titres.casIdentiques, verbe | CmdCasIdentiques));
        if (ce)
            groupe.push_back(Commande(titres.ceCas, verbe | CmdCeCas));
        if (i && !c.casIdentiquesEnsemble)
            groupe.push_back(Commande(titres.casIdentiques, verbe | CmdCasIdentiques));
    }
}

} // namespace

GroupesMenu ComposeMenuContextuel(const Contexte& c) {
    const std::uint64_t m = c.montrees;
    // AjouteVerbe adds nothing without a qualifier bit, so ignore and reactivate use this flag to
    // fall back on a bare verb. Correct and restore have no such fallback and then give no item.
    const bool qualifie = m & (CmdCeCas | CmdPlusieursCas | CmdCasIdentiques);
    GroupesMenu groupes;

    // 1. The verbs on the detections, then the document.
    std::vector<Element>& verbes = groupes[0];
    if (m & CmdCorriger)
        AjouteVerbe(verbes, c, CmdCorriger,
                    {"Corriger ces cas", "Corriger les cas identiques", "Corriger ce cas"});
    if (m & CmdRetablir)
        AjouteVerbe(verbes, c, CmdRetablir,
                    {"Rétablir ces cas", "Rétablir les cas identiques", "Rétablir ce cas"});
    if (m & CmdUniformiser)
        verbes.push_back(Commande("Uniformiser avec cette graphie", CmdUniformiser));
    if (m & CmdIgnorer) {
        if (qualifie)
            AjouteVerbe(verbes, c, CmdIgnorer,
                        {"Ignorer ces cas", "Ignorer les cas identiques", "Ignorer ce cas"});
        else
            verbes.push_back(Commande("Ignorer", CmdIgnorer));
    }
    if (m & CmdReactiver) {
        if (qualifie)
            AjouteVerbe(verbes, c, CmdReactiver,
                        {"Réactiver ces cas", "Réactiver les cas identiques", "Réactiver ce cas"});
        else
            verbes.push_back(Commande("Réactiver", CmdReactiver));
    }
    if (m & CmdNePlusSignaler)
        verbes.push_back(Commande("Ne plus signaler", CmdNePlusSignaler));
    if (m & CmdAjouterMot)
        verbes.push_back(Commande("Ajouter à un dictionnaire personnel…", CmdAjouterMot));
    else if (m & CmdAfficherDansDicoPerso)
        verbes.push_back(Commande("Afficher dans le dictionnaire personnel…", CmdAfficherDansDicoPerso));
    // Two questions in one optional: whether it holds a value decides if the item exists, and the
    // value decides its wording. A closed row (false) gives "Afficher les occurrences".
    if (c.type == kMenuRangee && c.rangeeMultipleOuverte) {
        Element cas =
            Commande(*c.rangeeMultipleOuverte ? "Masquer les occurrences" : "Afficher les occurrences", 0);
        cas.action =
            *c.rangeeMultipleOuverte ? eAction::kMasquerCasIdentiques : eAction::kAfficherCasIdentiques;
        verbes.push_back(cas);
    }
    if (m & CmdDocumentOriginal)
        verbes.push_back(Commande("Modifier dans le document original", CmdDocumentOriginal));

    // 2. What the list shows.
    std::vector<Element>& liste = groupes[1];
    if (m & CmdToutesDetections)
        liste.push_back(Commande("Afficher toutes les détections", CmdToutesDetections));
    // The title names what choosing the item will do, not the present state: while ignored
    // detections are hidden it reads "Afficher".
    if (m & CmdDetectionsIgnorees)
        liste.push_back(Commande(c.masquerIgnorees ? "Afficher les détections ignorées"
                                                   : "Masquer les détections ignorées",
                                 CmdDetectionsIgnorees));
    // These entries all share one tag, so only the prism pointer tells them apart. Their titles
    // are used as given, without going through the catalogue.
    if (m & CmdGroupesDetections) {
        for (const Contexte::Groupe& g : c.groupes) {
            Element element;
            element.titre = g.titre;
            element.tag = CmdGroupesDetections;
            element.prisme = g.prisme;
            liste.push_back(element);
        }
    }
    // Depends on the menu type alone: a row's menu offers the search even when the mask is empty.
    if (c.type == kMenuRangee) {
        Element recherche = Commande("Rechercher...", 0);
        recherche.action = eAction::kRechercherCas;
        liste.push_back(recherche);
    }

    // 3. Navigation.
    if (m & CmdDetectionPrecedente)
        groupes[2].push_back(Commande("Détection précédente", CmdDetectionPrecedente));
    if (m & CmdDetectionSuivante)
        groupes[2].push_back(Commande("Détection suivante", CmdDetectionSuivante));

    // 4. Settings and the bubble.
    std::vector<Element>& bulle = groupes[3];
    if (m & CmdRegler)
        bulle.push_back(Commande("Régler…", CmdRegler));
    else if (m & CmdReglages)
        bulle.push_back(Commande("Réglages…", CmdReglages));
    if (m & CmdExplication)
        bulle.push_back(Commande("Explication", CmdExplication));
    else if (m & CmdFermerExplication)
        bulle.push_back(Commande("Fermer explication", CmdFermerExplication));
    if (m & CmdArticlesGuides) {
        for (const Contexte::Article& a : c.articles) {
            Element element;
            element.titre = a.titre;
            // This tag holds a packed article rather than command bits; the action set next is
            // what tells the two readings apart.
            element.tag = DonneTagGuide(a.article);
            element.action = eAction::kGramDiag;
            bulle.push_back(element);
        }
    }
    if (m & CmdNatureFonction)
        bulle.push_back(Commande("Nature et fonction", CmdNatureFonction));
    else if (m & CmdFermerNatureFonction)
        bulle.push_back(Commande("Fermer nature et fonction", CmdFermerNatureFonction));

    // 5. The other modules and the dialogues.
    std::vector<Element>& modules = groupes[4];
    if (m & CmdDictionnaires) {
        Element element = Commande("Dictionnaires", 0);
        element.action = eAction::kDictionnaire;
        element.image = "IconeDictionnaire16";
        modules.push_back(element);
    }
    if (m & CmdGuides) {
        Element element = Commande("Guides", 0);
        element.action = eAction::kGuides;
        element.image = "IconeGuide16";
        modules.push_back(element);
    }
    if (m & CmdInhiberDialogues) {
        Element element = Commande("Inhiber certaines détections dans les dialogues", CmdInhiberDialogues);
        element.coche = c.inhiberDialogues;
        modules.push_back(element);
    }
    return groupes;
}

std::array<EtatSegment, 3> DonneEtatSegmentsMulti(std::uint64_t a) {
    std::array<EtatSegment, 3> segments;
    const bool identiques = a & CmdCasIdentiques;

    EtatSegment& corriger = segments[0];
    // The restore look needs restore enabled and correct absent. When both bits are set the
    // segment stays on correct, and when neither is set it shows correct, disabled.
    if ((a & CmdRetablir) && !(a & CmdCorriger)) {
        corriger = {"retablirTemplate", CmdRetablir, 32, true,
                    identiques ? eMenuSegment::kCorriger : eMenuSegment::kAucun};
    } else {
        corriger = {"corrigerTemplate", CmdCorriger, 31, (a & CmdCorriger) != 0,
                    identiques && (a & (CmdCorriger | CmdRetablir)) ? eMenuSegment::kCorriger
                                                                    : eMenuSegment::kAucun};
    }

    EtatSegment& ignorer = segments[1];
    if ((a & CmdReactiver) && !(a & (CmdIgnorer | CmdNePlusSignaler))) {
        // As the correct segment does for restore: its menu only for identical cases.
        ignorer = {"retablirTemplate", CmdReactiver, 34, true,
                   identiques ? eMenuSegment::kIgnorer : eMenuSegment::kAucun};
    } else {
        // CmdNePlusSignaler opens the pull-down without identical cases, because it is a separate
        // item there while the segment's own tag is CmdIgnorer. CmdIgnorer alone gives an enabled
        // segment with no menu.
        const bool menu =
            (a & CmdNePlusSignaler) || (identiques && (a & (CmdIgnorer | CmdNePlusSignaler | CmdReactiver)));
        ignorer = {"ignorerTemplate", CmdIgnorer, 33, (a & (CmdIgnorer | CmdNePlusSignaler)) != 0,
                   menu ? eMenuSegment::kIgnorer : eMenuSegment::kAucun};
    }

    segments[2] = {"ajouterTemplate", CmdDicoPerso, 35, (a & CmdDicoPerso) != 0, eMenuSegment::kAucun};
    return segments;
}

// The old tag only tells which pair of verbs the item belongs to; the enabled mask picks the verb.
// An item already turned into "Rétablir" is therefore still recognised, and goes back to
// "Corriger" once CmdRetablir leaves the mask.
std::optional<VerbeMenu> AjusteVerbeMenuCorrecteur(std::uint64_t tag, std::uint64_t e) {
    if (tag & CmdUniformiser)
        return std::nullopt;
    const bool identiques = tag & CmdCasIdentiques;
    const char* verbe = nullptr;
    std::uint64_t bit = 0;
    if (tag & (CmdCorriger | CmdRetablir)) {
        // Restore wins here when both bits are enabled, unlike in the toolbar segment, where
        // correct does.
        const bool retablir = e & CmdRetablir;
        verbe = retablir ? "Rétablir" : "Corriger";
        bit = retablir ? CmdRetablir : CmdCorriger;
    } else if (tag & (CmdIgnorer | CmdReactiver)) {
        const bool reactiver = e & CmdReactiver;
        verbe = reactiver ? "Réactiver" : "Ignorer";
        bit = reactiver ? CmdReactiver : CmdIgnorer;
    } else {
        return std::nullopt;
    }
    // The identical-cases wording comes from the item's own tag and takes precedence; the choice
    // between "ces cas" and "ce cas" comes from the enabled mask.
    const char* format = identiques              ? "{1} les cas identiques"
                         : (e & CmdPlusieursCas) ? "{1} ces cas"
                                                 : "{1} ce cas";
    // The identical-cases bit is carried over so that the next call still knows this item from its
    // plain neighbour. For example, CmdCorriger | CmdCasIdentiques with CmdRetablir enabled
    // becomes "Rétablir les cas identiques", tagged CmdRetablir | CmdCasIdentiques.
    return VerbeMenu{sdd::Remplis(_Tr(format), {_Tr(verbe)}), bit | (identiques ? CmdCasIdentiques : 0)};
}

namespace {

EtatBascule Bascule(std::uint64_t a, std::uint64_t ouvrir, const char* titreOuvrir, std::uint64_t fermer,
                    const char* titreFermer) {
    // Opening is tested first, so it wins if both bits are set. With neither, the default result
    // is disabled, with tag 0 and an empty title.
    if (a & ouvrir)
        return {true, ouvrir, _Tr(titreOuvrir), '+'};
    if (a & fermer)
        return {true, fermer, _Tr(titreFermer), '-'};
    return {};
}

} // namespace

EtatBascule DonneEtatExplication(std::uint64_t a) {
    return Bascule(a, CmdExplication, "Explication", CmdFermerExplication, "Fermer explication");
}

EtatBascule DonneEtatNatureFonction(std::uint64_t a) {
    return Bascule(a, CmdNatureFonction, "Nature et fonction", CmdFermerNatureFonction,
                   "Fermer nature et fonction");
}

} // namespace menus_correcteur
