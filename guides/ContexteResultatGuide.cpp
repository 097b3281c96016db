/*
 * Builds the styled text of a search hit from the back forwards. The passages are joined, their
 * blanks reduced and the whole turned grey; only then is the title line inserted in front, so that
 * the grey never reaches it. The overload that takes a hit merely unpacks it for the one that
 * takes plain values.
 */
#include "guides/ContexteResultatGuide.h"

#include "lexivor/XMLGenerateurOuvrage.h"

namespace contexte_resultat_guide {

namespace {

// White space and line breaks, as the system's set of them.
bool EstBlanc(char16_t c) {
    switch (c) {
    case u' ': case u'\t': case u'\n': case u'\v': case u'\f': case u'\r': case 0x85: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

} // namespace

CouleurRVBA DonneCouleurSurlignage() {
    return CouleurRVBA{static_cast<std::uint8_t>(XMLGenerateurOuvrage::DonneCouleurSurlignesRouge()),
                       static_cast<std::uint8_t>(XMLGenerateurOuvrage::DonneCouleurSurlignesVert()),
                       static_cast<std::uint8_t>(XMLGenerateurOuvrage::DonneCouleurSurlignesBleu()), 255};
}

// Takes the runs of blanks from last to first. With "a", space, line break, space, "b", the run
// found is 1 to 3; it becomes one space, and the search goes on before position 1.
void ReduisBlancs(TexteAttribue& texte) {
    // From the end, so that what is left to look at keeps its positions.
    long limite = texte.Longueur();
    const UniChaine& chaine = texte.DonneTexte();
    while (limite > 0) {
        long fin = limite - 1;
        while (fin >= 0 && !EstBlanc(chaine[fin]))
            --fin;
        if (fin < 0)
            return;
        long debut = fin;
        while (debut > 0 && EstBlanc(chaine[debut - 1]))
            --debut;
        const long longueur = fin - debut + 1;
        // A lone ordinary space is left alone; a lone tab or line break is still replaced.
        if (longueur != 1 || chaine[debut] != u' ')
            texte.Remplace(debut, longueur, UniChaine(u" "));
        // Only characters before debut are read from here on, and the replacement did not move
        // them.
        limite = debut;
    }
}

TexteAttribue ConstruisContexte(const Morceaux& morceaux, const CouleurRVBA& surlignage) {
    TexteAttribue contexte;
    AttributsTexte trouve;
    trouve.couleurFond = surlignage;
    trouve.couleurSelection = kGrisClairSelection;
    for (const auto& morceau : morceaux) {
        // The first passage never gets the mark, since the text is still empty then.
        if (!contexte.EstVide() && !morceau.avant.EstVide())
            contexte.AjouteFin(UniChaine(u"…"));
        contexte.AjouteFin(morceau.avant);
        contexte.AjouteFin(morceau.trouve, trouve);
        contexte.AjouteFin(morceau.apres);
    }
    // Done once the passages are joined, so that a run of blanks across the seam of two passages
    // is reduced too. The length used for the grey below is therefore the final one.
    ReduisBlancs(contexte);
    AttributsTexte gris;
    gris.couleur = kGrisContexte;
    contexte.AjouteAttributs(0, contexte.Longueur(), gris);
    return contexte;
}

TexteAttribue ConstruisTexteResultat(const RechercheGuidesPropositions::Resultat& resultat,
                                     const CouleurRVBA& surlignage) {
    return ConstruisTexteResultat(resultat.DonneTexteRegle(), resultat.DonneFormeTrouvee(), resultat.EstCouleur(),
                                  resultat.MorceauxContexte(), surlignage);
}

TexteAttribue ConstruisTexteResultat(const UniChaine& titreRegle, const UniChaine& forme, bool couleur,
                                     const Morceaux& morceaux, const CouleurRVBA& surlignage) {
    TexteAttribue texte = ConstruisContexte(morceaux, surlignage);
    AttributsTexte couleurTitre;
    couleurTitre.couleur = couleur ? kRougeTitre : CouleurRVBA::Noir();
    UniChaine ligne = titreRegle;
    ligne += UniChaine(u"\n");
    TexteAttribue titre(ligne, couleurTitre);
    // An empty form is not searched for, and -1 then means no highlight, as it does for a form
    // that is not in the title.
    const long position = forme.EstVide() ? -1 : ligne.Cherche(forme, 0, UniChaine::kMalgrayCasse);
    if (position >= 0) {
        AttributsTexte fond;
        fond.couleurFond = surlignage;
        titre.AjouteAttributs(position, forme.Longueur(), fond);
    }
    // Replacing zero characters at 0 inserts the title, which brings its own line break.
    texte.Remplace(0, 0, titre);
    AttributsTexte tronque;
    StyleParagraphe paragraphe;
    paragraphe.coupure = StyleParagraphe::kTronqueFin;
    tronque.paragraphe = paragraphe;
    // Comes last so that it covers the title as well as the passages.
    texte.AjouteAttributs(0, texte.Longueur(), tronque);
    return texte;
}

} // namespace contexte_resultat_guide
