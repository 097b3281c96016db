/*
 * Builds the coloured texts of the result rows. For a correction, DonnePropositions gathers one
 * replacement per reading of a detection, all covering the same stretch of the sentence;
 * AjouteTextesPropositions takes such a list and has DonneDifference compare each replacement with
 * the original, colouring what is removed in one text and what is inserted in the other.
 * DonneTexteExtraits works apart: it assembles chosen token ranges of a sentence, with ellipses
 * where tokens are left out. When the sentence, its analysis or a range can't be had, the result
 * is empty.
 */
#include "correcteur/controle/TextesRangees.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/InfoDetect.h"
#include "fondrel/InfoUniCaractere.h"
#include "fondrel/Synchro.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/PhraseMoteur.h"

#include <algorithm>
#include <iterator>

namespace {

// Time the alignment of a correction with its text may take, in seconds.
constexpr double kBudgetSynchro = 1.66;

// Colours and styles of the runs.
constexpr int kCouleurRetiree = UniChaineFormatee::kCouleurBleu;
constexpr int kCouleurContexte = UniChaineFormatee::kCouleurGris;
constexpr int kStyleCoeur = UniChaineFormatee::kStyleItalique;

// A text cut into pieces: the start of each piece, then the text's length.
struct Decoupage {
    // A reference, not a copy: the text cut must outlive its Decoupage.
    const UniChaine& texte;
    std::vector<long> bornes;

    // Decoupe ends the list with the text's length, so an empty text has one bound and zero
    // pieces.
    long Nombre() const { return static_cast<long>(bornes.size()) - 1; }
    // Pieces [debut, fin).
    UniChaine Pieces(long debut, long fin) const {
        return texte.SousChaine(bornes[debut], bornes[fin] - bornes[debut]);
    }
};

// One piece per character, or, by words, per run of word characters and per run of the others.
Decoupage Decoupe(const UniChaine& texte, bool parMots) {
    Decoupage d{texte, {}};
    const std::u16string& u = texte.u16();
    // By words, a piece starts wherever letters and other characters meet: "un mot" gives the
    // bounds 0, 2, 3, 6, so three pieces, the blank being one of them. Otherwise each UTF-16 unit
    // is a piece.
    for (std::size_t i = 0; i < u.size(); ++i)
        if (!parMots || i == 0 || EstLettre(u[i]) != EstLettre(u[i - 1]))
            d.bornes.push_back(static_cast<long>(i));
    d.bornes.push_back(static_cast<long>(u.size()));
    return d;
}

// The list keeps the order of the pieces, so an index found by the alignment can be used directly
// with Pieces.
std::vector<UniChaine> ListePieces(const Decoupage& d) {
    std::vector<UniChaine> pieces;
    for (long i = 0; i < d.Nombre(); ++i)
        pieces.push_back(d.Pieces(i, i + 1));
    return pieces;
}

// Empty runs are dropped here, which lets the callers pass ranges such as [c, j) without checking
// that they hold anything.
void Ajoute(UniChaineFormatee& cible, const UniChaine& texte, int couleur, int style = 0) {
    if (!texte.EstVide())
        cible += UniChaineFormatee(texte, couleur, style);
}

} // namespace

int TextesRangees::DonneCouleurInseree() {
    // The text inserted by a correction takes the colour of the corrected errors' underlines.
    return CtrlCorrecteurImpl::SoulignesCorrigesEnBleu() ? UniChaineFormatee::kCouleurOrange
                                                         : UniChaineFormatee::kCouleurVert;
}

// Returns the replacement with its insertions coloured and, when `texte` is given, appends the
// original to it with its removals coloured. Both are written in runs: a run is held back until
// the alignment changes from matched to unmatched or the reverse.
UniChaineFormatee TextesRangees::DonneDifference(const UniChaine& original, const UniChaine& remplacement,
                                                 bool parMots, int couleurInseree, UniChaineFormatee* texte) {
    const Decoupage o = Decoupe(original, parMots);
    const Decoupage r = Decoupe(remplacement, parMots);
    std::vector<int> correspondances;
    if (parMots) {
        const std::vector<UniChaine> piecesO = ListePieces(o);
        const std::vector<UniChaine> piecesR = ListePieces(r);
        correspondances =
            Synchro(piecesO, piecesR, &Synchro::CompareListeTUniChaines, kBudgetSynchro).Synchronise();
    } else {
        correspondances = Synchro(original, remplacement, kBudgetSynchro).Synchronise();
    }
    UniChaineFormatee correction;
    const long a = o.Nombre();
    const long b = r.Nombre();
    // o: first piece of the original not written yet; e: next piece of the original expected;
    // c: first piece of the replacement not written yet; debutInsere: start of the pending insertion.
    long ecrit = 0, attendu = 0, c = 0, debutInsere = -1;
    for (long j = 0; j < b; ++j) {
        // The alignment gives, for piece j of the replacement, the index of its match in the
        // original; a negative or absent entry means the piece is inserted.
        const long m = j < static_cast<long>(correspondances.size()) ? correspondances[j] : -1;
        if (m >= 0) {
            // A match beyond the expected piece means that the pieces between were removed. With
            // "abc" becoming "ac" and matches 0 and 2, "a" is written as kept, then "b" as
            // removed, and "c" waits for the end.
            if (attendu < m && texte) {
                Ajoute(*texte, o.Pieces(ecrit, attendu), UniChaineFormatee::kCouleurDefaut);
                Ajoute(*texte, o.Pieces(attendu, m), kCouleurRetiree);
                ecrit = m;
            }
            // A match closes the pending insertion; moving c to j keeps the inserted pieces from
            // being written again as common text.
            if (debutInsere >= 0) {
                Ajoute(correction, r.Pieces(debutInsere, j), couleurInseree);
                c = j;
            }
            debutInsere = -1;
            attendu = m + 1;
        } else if (debutInsere < 0) {
            // The common text before an insertion must go out first, since runs are only appended.
            // For "chat" becoming "chats" with its four letters matched, "chat" is written here
            // and "s" after the loop.
            Ajoute(correction, r.Pieces(c, j), UniChaineFormatee::kCouleurDefaut);
            c = j;
            debutInsere = j;
        }
    }
    // What follows the last match in the original was removed; with no match at all, attendu is
    // still 0 and the whole original is coloured as removed.
    if (texte) {
        if (ecrit < attendu)
            Ajoute(*texte, o.Pieces(ecrit, attendu), UniChaineFormatee::kCouleurDefaut);
        if (attendu < a)
            Ajoute(*texte, o.Pieces(attendu, a), kCouleurRetiree);
    }
    // One run at most is pending here: when an insertion is open, the common text before it was
    // already written as it opened.
    if (debutInsere >= 0)
        Ajoute(correction, r.Pieces(debutInsere, b), couleurInseree);
    else if (c < b)
        Ajoute(correction, r.Pieces(c, b), UniChaineFormatee::kCouleurDefaut);
    return correction;
}

void TextesRangees::AjouteTextesPropositions(const UniChaine& original,
                                             const std::vector<PropositionCorrection>& propositions,
                                             int couleurInseree, UniChaineFormatee& texte,
                                             std::vector<UniChaineFormatee>& corrections, int& choix) {
    // Counts from the first proposition, whereas the texts are appended to `corrections`; the two
    // indexes agree when that list is empty on entry.
    choix = 0;
    if (propositions.empty())
        return;
    // The first proposition decides for the row: without a replacement there is nothing to
    // compare, so the original is shown plain and the title, in bold, takes the place of the
    // correction.
    if (propositions.front().remplacement.EstVide()) {
        Ajoute(texte, original, UniChaineFormatee::kCouleurDefaut);
        corrections.emplace_back(propositions.front().libelle, UniChaineFormatee::kCouleurDefaut,
                                 UniChaineFormatee::kStyleGras);
        return;
    }
    const bool seule = propositions.size() == 1;
    for (std::size_t i = 0; i < propositions.size(); ++i) {
        const PropositionCorrection& p = propositions[i];
        // A lone proposition counts as current even when it is not marked. The current one alone
        // writes `texte`, so the removals shown in the original are those of the chosen reading.
        const bool courante = seule || p.courante;
        corrections.push_back(DonneDifference(original, p.remplacement, p.parMots, couleurInseree,
                                              courante ? &texte : nullptr));
        if (courante)
            choix = static_cast<int>(i);
    }
}

// Works in two passes, because the stretch of text to compare depends on the blanks taken in by
// every reading. `original` is set only once that stretch is known to be valid; on an early return
// it keeps its value.
std::vector<PropositionCorrection> TextesRangees::DonnePropositions(Detection& rangee, UniChaine& original) {
    std::vector<PropositionCorrection> propositions;
    InfoDetect* conteneur = rangee.DonneConteneur();
    const Affichage* phrase = conteneur ? conteneur->DonnePhrase() : nullptr;
    const AnalysePhrase* analyse = phrase && !phrase->EstNonAffichable() ? phrase->DonneAnalyse() : nullptr;
    if (!analyse)
        return propositions;
    const int jeton = conteneur->DonneJeton();
    const int genre = InfoDetect::DonneGroupe(rangee.DonneCategorie());

    // Each reading's replacement of the token's group, and whether it takes in the blanks around it.
    struct Remplacement {
        UniChaine texte;
        UniChaine libelle;
        bool corrige = false;
        bool gauche = false;
        bool droite = false;
    };
    std::vector<Remplacement> remplacements;
    bool gauche = false, droite = false;
    // Only genre 1 has alternative readings; any other genre is collected once, with -1 instead of
    // an alternative's index.
    const int lectures = genre == 1 ? conteneur->DonneNombreAlternatives() : 1;
    for (int i = 0; i < lectures; ++i) {
        InfoDetect::ListeMoteur detections;
        conteneur->CollecteDetectionsMoteurDeRangee(genre, detections, &rangee, genre == 1 ? i : -1);
        Remplacement r;
        // The title comes from the first detection whether or not it corrects, so a reading
        // without a correction still has a text to show.
        if (!detections.empty())
            r.libelle = detections.front()->DonneTitre();
        InfoDetect::ListeMoteur corrigeantes;
        // Only the detections that carry a correction go into the replacement; a reading that has
        // none keeps `corrige` false and gets an empty replacement below.
        std::copy_if(detections.begin(), detections.end(), std::back_inserter(corrigeantes),
                     [](const DetectionMoteur* d) { return d->DonneCorrection() != nullptr; });
        if (!corrigeantes.empty()) {
            r.corrige = true;
            r.texte = analyse->DonneTexteRemplacement(jeton, genre, corrigeantes, false, 0, 0, 1, r.gauche,
                                                      r.droite);
            gauche = gauche || r.gauche;
            droite = droite || r.droite;
        }
        remplacements.push_back(std::move(r));
    }

    // The uncorrected text covers the widest range of the readings; a narrower replacement keeps the
    // blanks it leaves alone.
    const Affichage::PlageRemplacement plage = phrase->DonnePlageRemplacement(jeton, gauche, droite);
    const int s = plage.debut, e0 = plage.fin, a = plage.a, b = plage.b;
    const UniChaine& texte = phrase->DonneTexte();
    // The bounds must nest as a <= s <= e0 <= b within the text; otherwise the lengths computed
    // below could be negative or run past its end.
    if (a < 0 || s < a || e0 < s || b < e0 || b > texte.Longueur())
        return propositions;
    original = texte.SousChaine(a, b - a);
    const UniChaine avant = texte.SousChaine(a, s - a);
    const UniChaine apres = texte.SousChaine(e0, b - e0);

    const int courante = genre == 1 ? conteneur->DonneAlternativeCourante() : 0;
    const bool plusieursMots = Affichage::CompteMots(original) > 1;
    for (int i = 0; i < lectures; ++i) {
        Remplacement& r = remplacements[static_cast<std::size_t>(i)];
        PropositionCorrection proposition;
        // Every replacement must cover [a, b). If one reading takes in the left blank and another
        // doesn't, with a = 4 and s = 5, the second gets character 4 put back in front; otherwise
        // that blank would show as removed. The right side works alike.
        if (r.corrige)
            proposition.remplacement = (r.gauche == gauche ? UniChaine() : avant) + r.texte +
                                       (r.droite == droite ? UniChaine() : apres);
        proposition.libelle = std::move(r.libelle);
        proposition.courante = i == courante;
        // Typography changes signs and blanks; words are compared whole when several are at stake.
        proposition.parMots =
            genre != 2 && (plusieursMots || Affichage::CompteMots(proposition.remplacement) > 1);
        propositions.push_back(std::move(proposition));
    }
    return propositions;
}

UniChaineFormatee TextesRangees::DonneTexteExtraits(const Affichage& phrase, int premier, int dernier,
                                                    std::vector<ExtraitPhrase> extraits, bool points) {
    UniChaineFormatee resultat;
    // Sorting brings equal extracts together, which unique needs; equality is taken from the same
    // order, neither being less than the other. The stable sort keeps the first one given.
    std::stable_sort(extraits.begin(), extraits.end());
    extraits.erase(
        std::unique(extraits.begin(), extraits.end(),
                    [](const ExtraitPhrase& x, const ExtraitPhrase& y) { return !(x < y) && !(y < x); }),
        extraits.end());
    int debutSpan = 0, finSpan = 0;
    if (!phrase.DonneEtendueJetons(premier, dernier, true, debutSpan, finSpan))
        return resultat;
    const UniChaine span = phrase.DonneTexte().SousChaine(debutSpan, finSpan - debutSpan);
    const long longueur = span.Longueur();

    bool aucun = true;
    int dernierEcrit = -1; // last token written; -1 before any
    bool jointPrecedent = false;
    for (const ExtraitPhrase& x : extraits) {
        const bool joint = x.EstJoint();
        // Chosen before jointPrecedent is overwritten, since it depends on both extracts: a joined
        // one has its ellipsis tight against it, one after a joined one has blanks on both sides.
        const UniChaine separateur(joint ? u"…" : jointPrecedent ? u" … " : u"… ");
        jointPrecedent = joint;
        if (aucun) {
            // With -1, nothing is written before the first extract. A joined one starts as if
            // token 0 were written, so when it begins at token 2 or later it gets a leading
            // ellipsis.
            dernierEcrit = joint ? 0 : -1;
            aucun = false;
        }
        const int s = x.DonnePremierJeton();
        const int u = x.DonneFinJeton();
        int p = 0, q = 0;
        // The extract's end is exclusive while DonneEtendueJetons takes the last token, hence u -
        // 1. An empty extract, or one without an extent, is skipped.
        if (u <= s || !phrase.DonneEtendueJetons(s, u - 1, true, p, q))
            continue;
        // Positions become relative to the span; an extract that goes beyond it is left out whole,
        // not cut.
        p -= debutSpan;
        q -= debutSpan;
        if (p < 0 || q > longueur)
            continue;
        if (dernierEcrit >= 0) {
            // After token 3, an extract starting at 6 leaves tokens out and gets the separator;
            // one starting at 4 follows directly, and the sentence's own text between the two,
            // such as a blank, is copied instead.
            if (dernierEcrit + 1 < s) {
                if (joint && !resultat.EstVide())
                    Ajoute(resultat, UniChaine(u" "), kCouleurContexte);
                Ajoute(resultat, separateur, kCouleurContexte);
            } else {
                int z0 = 0, z = 0;
                if (phrase.DonneEtendueJeton(dernierEcrit, true, z0, z) && z - debutSpan >= 0 &&
                    z - debutSpan < p)
                    Ajoute(resultat, span.SousChaine(z - debutSpan, p - (z - debutSpan)),
                           UniChaineFormatee::kCouleurDefaut);
            }
        }
        const UniChaine morceau = span.SousChaine(p, q - p);
        // Bit 0x1 is tested first and so wins when both bits are set.
        if (x.DonneStyle() & 0x1)
            Ajoute(resultat, morceau, UniChaineFormatee::kCouleurDefaut, kStyleCoeur);
        else if (x.DonneStyle() & 0x2)
            Ajoute(resultat, morceau, kCouleurContexte);
        else
            Ajoute(resultat, morceau, UniChaineFormatee::kCouleurDefaut);
        dernierEcrit = u - 1;
    }
    // The closing ellipsis compares with the sentence's token count, not with `dernier`: in a
    // sentence of 10 tokens it appears after token 8 but not after token 9.
    if (!jointPrecedent && points && dernierEcrit + 1 < phrase.DonneNombreJetons())
        Ajoute(resultat, UniChaine(u"…"), kCouleurContexte);
    return resultat;
}
