/*
 * Keeps a text and its attribute runs in step through every edit. A range edit clips its range
 * with Borne, cuts the runs at both ends with CoupePlage, changes the runs in between, then calls
 * Normalise to merge neighbours that became equal. Edits of the whole text need no cut and go
 * straight over the runs. Appending skips both steps and looks only at the joint. The comparison
 * of two texts relies on this, since it compares the runs as stored.
 */
#include "vitrane/noyau/TexteAttribue.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

// ---- AttributsTexte ---------------------------------------------------------------------------

void AttributsTexte::Fusionne(const AttributsTexte& ajout) {
    if (ajout.police)
        police = ajout.police;
    if (ajout.couleur)
        couleur = ajout.couleur;
    if (ajout.couleurFond)
        couleurFond = ajout.couleurFond;
    if (ajout.couleurSelection)
        couleurSelection = ajout.couleurSelection;
    // For the optional booleans the test is on presence, not on the value: an `ajout` with
    // souligne = false does override a true one.
    if (ajout.souligne)
        souligne = ajout.souligne;
    if (ajout.barre)
        barre = ajout.barre;
    if (ajout.lien)
        lien = ajout.lien;
    if (ajout.decalageLigneBase)
        decalageLigneBase = ajout.decalageLigneBase;
    if (ajout.paragraphe)
        paragraphe = ajout.paragraphe;
}

// A cleared attribute is absent, which is not the same as false or 0: a run with souligne = false
// and a run without souligne compare different and do not merge.
void AttributsTexte::Retire(unsigned masque) {
    if (masque & kPolice)
        police.reset();
    if (masque & kCouleur)
        couleur.reset();
    if (masque & kCouleurFond)
        couleurFond.reset();
    if (masque & kCouleurSelection)
        couleurSelection.reset();
    if (masque & kSouligne)
        souligne.reset();
    if (masque & kBarre)
        barre.reset();
    if (masque & kLien)
        lien.reset();
    if (masque & kDecalageLigneBase)
        decalageLigneBase.reset();
    if (masque & kParagraphe)
        paragraphe.reset();
}

// ---- TexteAttribue ----------------------------------------------------------------------------

namespace {
// DonneAttributsA returns a reference to this for positions outside the text, so it must outlive
// any call.
const AttributsTexte kAttributsVides;
}

TexteAttribue::TexteAttribue(UniChaine texte, const AttributsTexte& attributs) : monTexte(std::move(texte)) {
    // An empty text gets no run and its attributes are dropped, as no run may have a length of 0.
    if (!monTexte.EstVide())
        mesRuns.push_back(Run{0, monTexte.Longueur(), attributs});
}

// Works on the caller's variables. In a text of 10, (-3, 5) becomes (0, 2), (8, 5) becomes (8, 2),
// and (-3, 2) is refused. A start equal to the length passes the first test, which lets Remplace
// insert at the end; edits of attributes pass videAccepte = false and stop there.
bool TexteAttribue::Borne(long& debut, long& longueur, bool videAccepte) const {
    const long n = Longueur();
    if (longueur < 0 || debut > n)
        return false;
    if (debut < 0) {
        if (longueur < -debut)
            return false; // wholly before the text
        longueur += debut;
        debut = 0;
    }
    // Comparing with n - debut rather than adding debut + longueur keeps a huge length from
    // overflowing.
    longueur = std::min(longueur, n - debut);
    return longueur > 0 || videAccepte;
}

const AttributsTexte& TexteAttribue::DonneAttributsA(long position, long* debutRun, long* longueurRun) const {
    if (position < 0 || position >= Longueur()) {
        if (debutRun)
            *debutRun = position;
        if (longueurRun)
            *longueurRun = 0;
        return kAttributsVides;
    }
    // Finds the first run that starts after the position; the one before it holds the position.
    // With starts 0, 4 and 9, position 4 finds the run at 9 and steps back to the one at 4. The
    // step back is valid because the first run starts at 0. The reference returned below points
    // into mesRuns, so an edit of the runs can invalidate it.
    auto it = std::upper_bound(mesRuns.begin(), mesRuns.end(), position,
                               [](long p, const Run& r) { return p < r.debut; });
    const Run& run = *(it - 1);
    if (debutRun)
        *debutRun = run.debut;
    if (longueurRun)
        *longueurRun = run.longueur;
    return run.attributs;
}

std::size_t TexteAttribue::Coupe(long position) {
    // Also covers the empty text, which has no run to search.
    if (position >= Longueur())
        return mesRuns.size();
    auto it = std::upper_bound(mesRuns.begin(), mesRuns.end(), position,
                               [](long p, const Run& r) { return p < r.debut; });
    std::size_t i = static_cast<std::size_t>(it - mesRuns.begin()) - 1;
    Run& run = mesRuns[i];
    if (run.debut == position)
        return i;
    // The tail is built before the run is shortened because its length comes from the old one:
    // cutting {4, 6} at 7 gives {4, 3} and {7, 3}. The insertion comes last, as it can invalidate
    // `run`.
    Run suite{position, run.debut + run.longueur - position, run.attributs};
    run.longueur = position - run.debut;
    mesRuns.insert(mesRuns.begin() + static_cast<long>(i) + 1, std::move(suite));
    return i + 1;
}

// The start must be cut first: the second cut falls at or after it, so i stays right, while the
// opposite order could shift j by one. With a length of 0 the second cut finds the boundary
// already made and i == j. Equal neighbours may exist from here until Normalise.
std::pair<std::size_t, std::size_t> TexteAttribue::CoupePlage(long debut, long longueur) {
    const std::size_t i = Coupe(debut);
    const std::size_t j = Coupe(debut + longueur);
    return {i, j};
}

// Trusts only the order and lengths of the runs and recomputes the starts, so callers may leave
// stale ones. Lengths 3, 2 and 4 with attributes A, A and B become {0, 5, A} and {5, 4, B}.
void TexteAttribue::Normalise() {
    std::vector<Run> runs;
    runs.reserve(mesRuns.size());
    long debut = 0;
    for (Run& run : mesRuns) {
        if (run.longueur <= 0)
            continue;
        if (!runs.empty() && runs.back().attributs == run.attributs) {
            runs.back().longueur += run.longueur;
        } else {
            run.debut = debut;
            runs.push_back(std::move(run));
        }
        debut = runs.back().debut + runs.back().longueur;
    }
    mesRuns = std::move(runs);
}

void TexteAttribue::Remplace(long debut, long longueur, const UniChaine& texte) {
    if (!Borne(debut, longueur, true) || (longueur == 0 && texte.EstVide()))
        return;
    const AttributsTexte* herites = &kAttributsVides;
    if (longueur > 0)
        herites = &DonneAttributsA(debut);
    else if (debut > 0)
        herites = &DonneAttributsA(debut - 1);
    else if (!EstVide())
        herites = &DonneAttributsA(0);
    // The temporary text takes its own copy of the attributes, as the edit it is passed to may
    // move or erase the run that `herites` points into. When `texte` is empty it has no run, and
    // this is a plain deletion.
    Remplace(debut, longueur, TexteAttribue(texte, *herites));
}

void TexteAttribue::Remplace(long debut, long longueur, const TexteAttribue& texte) {
    if (!Borne(debut, longueur, true))
        return;
    // A vector cannot insert a range of its own elements, so a text put into itself is copied
    // first.
    if (&texte == this) {
        const TexteAttribue copie = texte;
        Remplace(debut, longueur, copie);
        return;
    }
    if (longueur == 0 && texte.EstVide())
        return;
    const auto [i, j] = CoupePlage(debut, longueur);
    mesRuns.erase(mesRuns.begin() + static_cast<long>(i), mesRuns.begin() + static_cast<long>(j));
    // The inserted runs still count their starts from 0 in `texte`; Normalise renumbers them.
    // Replacing 2 characters at 3 by 4 others in a single run of 10 turns lengths 3, 2, 5 into 3,
    // 4, 5, with starts 0, 3, 7.
    mesRuns.insert(mesRuns.begin() + static_cast<long>(i), texte.mesRuns.begin(), texte.mesRuns.end());

    // The text changes after the runs because Coupe compares positions with the current length,
    // which must still be the old one.
    std::u16string unites = monTexte.u16();
    unites.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(longueur), texte.monTexte.u16());
    monTexte = UniChaine(std::move(unites));
    Normalise();
}

void TexteAttribue::AjouteFin(const TexteAttribue& autre) {
    // Without the copy, the loop below would push into the vector it is walking through.
    if (&autre == this) {
        const TexteAttribue copie = autre;
        AjouteFin(copie);
        return;
    }
    // At the end nothing is cut and only the joint may merge: texts built piece by piece (markup
    // converters) stay linear.
    const long fin = Longueur();
    // `fin` was read before this line, since it is the shift for the starts of the added runs.
    monTexte += autre.monTexte;
    for (const Run& run : autre.mesRuns) {
        if (!mesRuns.empty() && mesRuns.back().attributs == run.attributs)
            mesRuns.back().longueur += run.longueur;
        else
            mesRuns.push_back(Run{fin + run.debut, run.longueur, run.attributs});
    }
}

void TexteAttribue::AjouteFin(const UniChaine& texte, const AttributsTexte& attributs) {
    // Past this point an empty text would add a run of length 0, and no Normalise follows to drop
    // it.
    if (texte.EstVide())
        return;
    const long fin = Longueur();
    monTexte += texte;
    if (!mesRuns.empty() && mesRuns.back().attributs == attributs)
        mesRuns.back().longueur += texte.Longueur();
    else
        mesRuns.push_back(Run{fin, texte.Longueur(), attributs});
}

TexteAttribue TexteAttribue::SousTexte(long debut, long longueur) const {
    TexteAttribue sous;
    if (!Borne(debut, longueur, false))
        return sous;
    sous.monTexte = monTexte.SousChaine(debut, longueur);
    const long fin = debut + longueur;
    // Keeps the part of each run that lies in the range, with starts counted from `debut`: runs
    // {0, 5} and {5, 5} with range (3, 4) give {0, 2} and {2, 2}. Neighbours already differ, so no
    // merge is needed.
    for (const Run& run : mesRuns) {
        const long d = std::max(run.debut, debut);
        const long f = std::min(run.debut + run.longueur, fin);
        if (f > d)
            sous.mesRuns.push_back(Run{d - debut, f - d, run.attributs});
    }
    return sous;
}

void TexteAttribue::AjouteAttributs(long debut, long longueur, const AttributsTexte& ajout) {
    if (!Borne(debut, longueur, false))
        return;
    const auto [i, j] = CoupePlage(debut, longueur);
    for (std::size_t k = i; k < j; ++k)
        mesRuns[k].attributs.Fusionne(ajout);
    // The override can erase the only difference between neighbours, for instance when red and
    // blue runs both become green.
    Normalise();
}

void TexteAttribue::MetsAttributs(long debut, long longueur, const AttributsTexte& attributs) {
    if (!Borne(debut, longueur, false))
        return;
    const auto [i, j] = CoupePlage(debut, longueur);
    for (std::size_t k = i; k < j; ++k)
        mesRuns[k].attributs = attributs;
    // The covered runs are now all equal, so they merge into one, and with the runs on either side
    // if those match.
    Normalise();
}

void TexteAttribue::RetireAttributs(long debut, long longueur, unsigned masque) {
    if (!Borne(debut, longueur, false))
        return;
    const auto [i, j] = CoupePlage(debut, longueur);
    for (std::size_t k = i; k < j; ++k)
        mesRuns[k].attributs.Retire(masque);
    // Runs that differed only by a cleared attribute are now equal and must merge.
    Normalise();
}

void TexteAttribue::MultiplieTailles(double facteur, double tailleInterface) {
    for (Run& run : mesRuns) {
        if (!run.attributs.police)
            continue;
        // With a factor of 1.5, 12 points become 18, and a size of 0 with an interface size of 10
        // becomes 15. When no interface size is given, 0 stays 0. A run at 0 beside one at 10 can
        // end up equal to it, hence the merge at the end.
        double& taille = run.attributs.police->taille;
        if (taille > 0)
            taille *= facteur;
        else if (tailleInterface > 0)
            taille = tailleInterface * facteur;
    }
    Normalise();
}

void TexteAttribue::ChangeCouleur(const CouleurRVBA& couleur, bool multiplieCouleur) {
    auto produit = [](std::uint8_t a, std::uint8_t b) {
        // Treats 255 as one, and the added 127 rounds to the nearest: 130 × 100 gives 51 where
        // plain division would give 50. A component of 255 leaves the other unchanged.
        return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
    };
    for (Run& run : mesRuns) {
        if (!multiplieCouleur) {
            run.attributs.couleur = couleur;
            continue;
        }
        // Black stays black under the product, so on a run without a colour only the alpha can
        // change.
        const CouleurRVBA c = run.attributs.couleur.value_or(CouleurRVBA::Noir());
        run.attributs.couleur = CouleurRVBA{produit(c.rouge, couleur.rouge), produit(c.vert, couleur.vert),
                                            produit(c.bleu, couleur.bleu), produit(c.alpha, couleur.alpha)};
    }
    Normalise();
}

void TexteAttribue::ChangePolice(const UniChaine& famille, double taille) {
    for (Run& run : mesRuns) {
        if (!run.attributs.police) {
            // With a size of 0 there is none to keep here, so the new font is at the interface
            // size.
            run.attributs.police = PoliceTexte{famille, taille};
            continue;
        }
        run.attributs.police->famille = famille;
        if (taille > 0)
            run.attributs.police->taille = taille;
    }
    Normalise();
}

// The size is stored as given, without the test on 0 of ChangePolice: 0 puts the fonts back to the
// interface size.
void TexteAttribue::ChangeTaille(double taille) {
    for (Run& run : mesRuns)
        if (run.attributs.police)
            run.attributs.police->taille = taille;
    Normalise();
}

TexteAttribue TexteAttribue::DonneTexteSurligne() const {
    TexteAttribue copie = *this;
    for (Run& run : copie.mesRuns) {
        // couleurSelection itself stays in the run, so applying this to its own result changes
        // nothing more. Runs that differed only in text colour or background may merge afterwards.
        run.attributs.couleur = run.attributs.couleurSelection.value_or(CouleurRVBA::Blanc());
        run.attributs.couleurFond.reset();
    }
    copie.Normalise();
    return copie;
}

// ---- Diagnostics ------------------------------------------------------------------------------

namespace {

void EcrisCouleur(std::ostream& flux, const char* nom, const CouleurRVBA& c) {
    char tampon[16];
    // Writes 9 characters and the final zero, well within the buffer; opaque red gives #ff0000ff.
    std::snprintf(tampon, sizeof tampon, "#%02x%02x%02x%02x", c.rouge, c.vert, c.bleu, c.alpha);
    flux << ' ' << nom << '=' << tampon;
}

} // namespace

// Absent attributes are left out, so souligne=0 means set to false. Of the paragraph style only
// alignment and line break are written: two texts that differ in their indents or spacing print
// alike though they compare different.
std::ostream& operator<<(std::ostream& flux, const TexteAttribue& texte) {
    flux << '"' << texte.DonneTexte() << '"';
    for (const TexteAttribue::Run& run : texte.DonneRuns()) {
        const AttributsTexte& a = run.attributs;
        flux << " [" << run.debut << '+' << run.longueur;
        if (a.police)
            flux << " police=" << a.police->famille << '/' << a.police->taille << '/' << a.police->graisse
                 << (a.police->italique ? "/i" : "");
        if (a.couleur)
            EcrisCouleur(flux, "couleur", *a.couleur);
        if (a.couleurFond)
            EcrisCouleur(flux, "fond", *a.couleurFond);
        if (a.couleurSelection)
            EcrisCouleur(flux, "selection", *a.couleurSelection);
        if (a.souligne)
            flux << " souligne=" << *a.souligne;
        if (a.barre)
            flux << " barre=" << *a.barre;
        if (a.lien)
            flux << " lien=" << *a.lien;
        if (a.decalageLigneBase)
            flux << " decalage=" << *a.decalageLigneBase;
        if (a.paragraphe)
            flux << " paragraphe(alignement=" << a.paragraphe->alignement
                 << " coupure=" << a.paragraphe->coupure << ')';
        flux << ']';
    }
    return flux;
}
