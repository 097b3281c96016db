/*
 * Turns dictionary entries and guide hits into rows for the proposals list, as attributed texts
 * plus the source object the row stands for. Both dictionary builders colour the term through the
 * same function, then move the entry into the row, while the guide builder splits a context into
 * title and line and copies the hit. DonneValeurCellule finally repacks a row's texts as a map for
 * the cell that draws them. The functions are static and share only the colour constants and the
 * start-up family.
 */
#include "recherche/PropositionObjC.h"

#include "recherche/ValeursCellules.h"
#include "fondation/qt/AttrStringPourBalises.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "guides/ItemResultatRechercheGuide.h"

namespace {

// The platform's greys: light for the runs of a selected row, plain for complements, dark for categories.
constexpr CouleurRVBA kGrisClair{170, 170, 170, 255};
// Used for the complement after a term and for the category of a simple row.
constexpr CouleurRVBA kGris{128, 128, 128, 255};
// Used in detailed rows, for the category and the comma before it.
constexpr CouleurRVBA kGrisFonce{85, 85, 85, 255};
constexpr CouleurRVBA kBleuSysteme{0, 0, 255, 255};

// Without a colour argument the run's colour stays unset, as for the dash before a mark.
AttributsTexte Attributs(double taille, std::optional<CouleurRVBA> couleur = std::nullopt,
                         int graisse = PoliceTexte::kGraisseNormale) {
    AttributsTexte a;
    a.police = PoliceTexte{UniChaine(), taille, graisse};
    a.couleur = couleur;
    return a;
}

} // namespace

TexteAttribue PropositionObjC::attributedStringTermeAvecProposition(const CtrlBibliotheque::MotResultat& mot,
                                                                    const PoliceTexte& police) {
    using M = CtrlBibliotheque::MotResultat;
    AttributsTexte attributs;
    attributs.police = police;
    TexteAttribue terme(mot.monMot, attributs);
    // The flags are tested in order and the first one set wins: an entry flagged both red and
    // green shows red.
    if (mot.mesDrapeaux & M::kRouge)
        terme.ChangeCouleur(couleurRougeAlertes());
    else if (mot.mesDrapeaux & M::kBleu)
        terme.ChangeCouleur(kBleuSysteme);
    else if (mot.mesDrapeaux & M::kVert)
        terme.ChangeCouleur(couleurVertMotsProches());
    if (!mot.monComplement.EstVide()) {
        // The complement starts from a copy of the term's attributes, so it keeps the same font
        // while its grey leaves the term's own colour alone. It is appended once the flag colour
        // is set.
        AttributsTexte gris = attributs;
        gris.couleur = kGris;
        gris.couleurSelection = kGrisClair;
        terme.AjouteFin(mot.monComplement, gris);
    }
    return terme;
}

// The entry must not be null, as it is dereferenced at once. Everything needed from it is read
// before it is moved into the row.
RangeeProposition PropositionObjC::infosAvecPropositionPourAffichageDetaille(
    std::unique_ptr<CtrlBibliotheque::MotResultat> mot) {
    InfosDetaillees infos;
    infos.titre = attributedStringTermeAvecProposition(*mot, PoliceTexte{UniChaine(), 13, PoliceTexte::kGraisseGrasse});

    TexteAttribue resumay = AttrStringPourBalises(mot->monResume, DonneFamilleDemarrage(), nullptr, 11);
    // Only the paragraph style is set here, so these attributes name no font or colour of their
    // own over the summary's markup. Lines are cut at the end and held to 12 points.
    AttributsTexte paragraphe;
    paragraphe.paragraphe = StyleParagraphe{};
    paragraphe.paragraphe->coupure = StyleParagraphe::kTronqueFin;
    paragraphe.paragraphe->hauteurLigneMax = 12;
    resumay.AjouteAttributs(0, resumay.Longueur(), paragraphe);

    // Mark and category are joined in one text, each bringing its own separator: mark "abc" with
    // category "nom" gives " – ABC, nom", and a category alone gives ", nom". With neither, the
    // text is still stored, but empty.
    TexteAttribue information;
    const UniChaine marque = mot->maMarque.Majuscules();
    if (!marque.EstVide()) {
        information.AjouteFin(UniChaine(u" \u2013 "), Attributs(13));
        AttributsTexte bleu = Attributs(9, couleurBleuFonce());
        bleu.couleurSelection = kGrisClair;
        information.AjouteFin(marque, bleu);
    }
    if (!mot->maCategorie.EstVide()) {
        information.AjouteFin(UniChaine(u", "), Attributs(12, kGrisFonce));
        information.AjouteFin(mot->maCategorie, Attributs(12, kGrisFonce));
    }
    infos.resumay = std::move(resumay);
    infos.cardinalitay = std::move(information);

    RangeeProposition rangee;
    rangee.detaillee = std::move(infos);
    // Must stay before the move below, which empties the pointer.
    rangee.forme = mot->monMot;
    rangee.proposition = std::move(mot);
    rangee.ouvrage = UniChaine(kOuvrageDicos);
    return rangee;
}

// Same ownership rule as the detailed row, with a non-null entry. No summary and no form are
// filled in, and the category stands alone in the second text, without a separator.
RangeeProposition PropositionObjC::infosAvecPropositionPourAffichageSimple(
    std::unique_ptr<CtrlBibliotheque::MotResultat> mot) {
    InfosDetaillees infos;
    infos.titre = attributedStringTermeAvecProposition(*mot, PoliceTexte{UniChaine(), 12});
    infos.cardinalitay = TexteAttribue(mot->maCategorie, Attributs(12, kGris));
    RangeeProposition rangee;
    rangee.detaillee = std::move(infos);
    rangee.proposition = std::move(mot);
    rangee.ouvrage = UniChaine(kOuvrageDicos);
    return rangee;
}

RangeeProposition PropositionObjC::infosAvecPropositionPourAffichageGuides(const ItemResultatRechercheGuide& item) {
    const TexteAttribue& contexte = item.DonneContexte();
    // Only the first line break splits the context. In "Titre\nContexte" it is found at 5: the
    // title takes 5 characters from 0, the line takes 14 - 5 - 1 = 8 from 6, and the break itself
    // is dropped.
    const long coupure = contexte.DonneTexte().Cherche(UniChaine(u"\n"));
    if (coupure < 0)
        return RangeeProposition();
    TexteAttribue titre = contexte.SousTexte(0, coupure);
    TexteAttribue ligne = contexte.SousTexte(coupure + 1, contexte.Longueur() - coupure - 1);
    TexteAttribue guide = item.DonneGuide();

    // One line each, tight: the title at most 18 points high, the context 12.
    AttributsTexte serre;
    serre.paragraphe = StyleParagraphe{};
    serre.paragraphe->interligne = 0;
    serre.paragraphe->hauteurLigneMax = 18;
    titre.AjouteAttributs(0, titre.Longueur(), serre);
    // The same style serves twice, changed between the two calls so that only the maximum height
    // differs.
    serre.paragraphe->hauteurLigneMax = 12;
    ligne.AjouteAttributs(0, ligne.Longueur(), serre);

    const UniChaine famille = DonneFamilleDemarrage();
    // A 13-point font is laid over the whole guide name and context line first; ChangePolice then
    // brings them to their final sizes. Reversing the two steps would put 13 back everywhere.
    AttributsTexte normale;
    normale.police = PoliceTexte{famille, 13};
    guide.AjouteAttributs(0, guide.Longueur(), normale);
    ligne.AjouteAttributs(0, ligne.Longueur(), normale);
    guide.ChangePolice(famille, 11);
    AttributsTexte grasse;
    grasse.police = PoliceTexte{famille, 13, PoliceTexte::kGraisseGrasse};
    titre.AjouteAttributs(0, titre.Longueur(), grasse);
    // A message without an article reads larger than a context.
    ligne.ChangePolice(famille, item.EstInvalide() ? 13 : 12);

    RangeeProposition rangee;
    rangee.detaillee = InfosDetaillees{std::move(titre), std::move(ligne), std::move(guide)};
    // The row holds its own copy of the hit, so it does not depend on how long the caller keeps
    // the item.
    rangee.guide = std::make_shared<const ItemResultatRechercheGuide>(item);
    rangee.ouvrage = UniChaine(kOuvrageGuides);
    return rangee;
}

// The title is always present. The other two keys are added only when the row has that text, so a
// reader must allow for their absence; a text that is set but empty still gets its key.
QVariantMap PropositionObjC::DonneValeurCellule(const InfosDetaillees& infos) {
    QVariantMap valeur;
    valeur[QString::fromLatin1(kCleTitre)] = QVariant::fromValue(infos.titre);
    if (infos.resumay)
        valeur[QString::fromLatin1(kCleResumay)] = QVariant::fromValue(*infos.resumay);
    if (infos.cardinalitay)
        valeur[QString::fromLatin1(kCleCardinalitay)] = QVariant::fromValue(*infos.cardinalitay);
    return valeur;
}
