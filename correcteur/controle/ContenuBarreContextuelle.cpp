/*
 * Turns the corrector's state, passed in as plain values, into small result structures, titles and
 * indexes for the contextual bar. The functions keep nothing between calls, so they can be called
 * in any order. The statistics field is built up piece by piece in one attributed text, while
 * buttons, menu items and language choices are worked out from bit masks and tags.
 */
#include "correcteur/controle/ContenuBarreContextuelle.h"

#include "fondrel/Traduction.h"

namespace {

// A share's text, struck through while its language is not corrected.
void AjoutePart(TexteAttribue& texte, const UniChaine& part, eLangue langue, std::uint32_t languesACorriger) {
    AttributsTexte attributs;
    // The language's value is the bit number in the mask, so a mask of 0 strikes through both
    // shares.
    if (!(languesACorriger & (1u << langue)))
        attributs.barre = true;
    texte.AjouteFin(part, attributs);
}

void AjouteSeparateur(TexteAttribue& texte) {
    // Nothing is added to an empty text, so without a prism name the field starts directly with a
    // share.
    if (!texte.EstVide())
        texte.AjouteFin(UniChaine(u"\u00a0\u2022\u00a0"));
}

} // namespace

ChampStatistiquesBarre ContenuBarreContextuelle::ComposeChampStatistiques(
    const UniChaine& nomFiltre, double partFrancais, double partAnglais, const UniChaine& texteFrancais,
    const UniChaine& texteAnglais, bool multilingue, std::uint32_t languesACorriger) {
    ChampStatistiquesBarre champ;
    TexteAttribue& texte = champ.texte;
    if (!nomFiltre.EstVide()) {
        AttributsTexte gris;
        gris.couleur = CouleurNomFiltre();
        texte.AjouteFin(nomFiltre, gris);
    }
    if (multilingue) {
        champ.montreBoutonsCentre = true;
        champ.montreMenuLangue = true;
        AjouteSeparateur(texte);
        // The comparison is strict: at 50 and 50 English comes first.
        const bool francaisDAbord = partFrancais > partAnglais;
        const eLangue premiere = francaisDAbord ? kFrancais : kAnglais;
        const eLangue seconde = francaisDAbord ? kAnglais : kFrancais;
        AjoutePart(texte, francaisDAbord ? texteFrancais : texteAnglais, premiere, languesACorriger);
        texte.AjouteFin(UniChaine(", "));
        AjoutePart(texte, francaisDAbord ? texteAnglais : texteFrancais, seconde, languesACorriger);
    } else {
        // The English share is looked at only when the French one is outside the open range: 0 and
        // 60 show the English text, 40 and 60 the French one.
        if (partFrancais > 0 && partFrancais < 100) {
            AjouteSeparateur(texte);
            AjoutePart(texte, texteFrancais, kFrancais, languesACorriger);
        } else if (partAnglais > 0 && partAnglais < 100) {
            AjouteSeparateur(texte);
            AjoutePart(texte, texteAnglais, kAnglais, languesACorriger);
        }
        champ.montreBoutonsCentre = !nomFiltre.EstVide();
    }
    return champ;
}

BoutonsReglRapideBarre ContenuBarreContextuelle::DonneBoutonsReglRapide(bool ling, bool typo, bool autre,
                                                                        int modeCorr,
                                                                        std::uint64_t commandes) {
    BoutonsReglRapideBarre boutons;
    boutons.usage = autre || ling;
    boutons.typographie = autre || typo;
    // Both buttons need `typo` itself; `autre` alone shows the typography button without them. The
    // second bit lies above the low 32, so the mask must stay 64 bits wide.
    boutons.toutCorriger = typo && (commandes & kCommandeToutCorrigerTypo);
    boutons.toutRetablir = typo && (commandes & kCommandeToutDecorrigerTypo);
    boutons.prioriteFinTypographie = modeCorr == 3 ? 748 : 999;
    return boutons;
}

EtatElementReglage ContenuBarreContextuelle::ValideElementReglage(int tag, std::uint16_t choix,
                                                                  bool alertesAffichees) {
    EtatElementReglage etat;
    // Called only with numbers 2 to 6, which fit the 16-bit mask; the tags from 99 up would be too
    // large to shift by.
    const auto bit = [choix](int n) { return (choix & (1u << n)) != 0; };
    if (tag >= kJeuUsageMin && tag <= kJeuUsageMax) {
        etat.coche = bit(tag);
        etat.actif = alertesAffichees;
    } else if (tag >= kJeuTypographieMin && tag <= kJeuTypographieMax) {
        etat.coche = bit(tag);
    } else if (tag == kTagReglagesUsage) {
        // The settings item is checked when no usage preset matches: with only bit 5 set, this one
        // is checked and its typography counterpart is not.
        etat.coche = !bit(2) && !bit(3) && !bit(4);
        etat.actif = alertesAffichees;
    } else if (tag == kTagReglagesTypographie) {
        etat.coche = !bit(5) && !bit(6);
    } else if (tag == kTagAlertes) {
        etat.titre = alertesAffichees ? _Tr("Masquer les alertes") : _Tr("Afficher les alertes");
    }
    return etat;
}

int ContenuBarreContextuelle::IndexFace(const std::vector<std::pair<int, bool>>& elements) {
    // The index counts skipped items too: (102, checked), (3, checked) gives 1.
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (elements[i].second && elements[i].first != kTagJamaisFace)
            return static_cast<int>(i);
    return -1;
}

UniChaine ContenuBarreContextuelle::TitreFace(const UniChaine& titre) {
    // Works on a copy, so the caller's title keeps its ellipsis.
    UniChaine face = titre;
    face.Remplace(UniChaine(u"\u2026"), UniChaine());
    return face;
}

std::array<std::uint32_t, 3> ContenuBarreContextuelle::OrdreChoixLangues(eLangue langueInterface) {
    // Any interface language other than French gets the order with English second.
    if (langueInterface == kFrancais)
        return {kLanguesToutes, kLanguesFrancais, kLanguesAnglais};
    return {kLanguesToutes, kLanguesAnglais, kLanguesFrancais};
}

int ContenuBarreContextuelle::IndexChoixLangues(eLangue langueInterface, std::uint32_t languesACorriger) {
    const auto ordre = OrdreChoixLangues(langueInterface);
    // The whole mask must match: 4 gives 2 under a French interface and 1 under another, while 0
    // gives -1.
    for (std::size_t i = 0; i < ordre.size(); ++i)
        if (ordre[i] == languesACorriger)
            return static_cast<int>(i);
    return -1;
}
