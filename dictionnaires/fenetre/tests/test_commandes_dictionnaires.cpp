// The decisions behind the dictionaries window's commands, as tables: the language a command chooses
// and the four ways the lookup is run again in it, the page of a random word, when printing may be
// offered, the note a print carries, the window's own keys, the criteria menus in each language and
// the pages' font size.

#include "dictionnaires/fenetre/CommandesDictionnaires.h"

#include "lexivor/DescriptionCritere.h"
#include "lexivor/InterfaceAnalex.h"

#include <gtest/gtest.h>

namespace {

namespace cd = commandes_dictionnaires;
using R = InterfaceAnalex_MotResultat;
using E = cd::eEmetteurLangue;

// Failure messages and comparisons below need a std::string: against the tables' const char* it
// compares content, not addresses, and gtest prints it readably.
std::string U8(const UniChaine& texte) { return texte.EnUTF8(); }

// With kBoutonLangue the button's own language wins even when it is already displayed: button 2
// with 2 displayed stays 2 and does not toggle. The other emitters pass 0 as the button and the
// answer comes from the displayed language: 1 gives 2, and 0 gives 1 just as 2 does.
TEST(CommandeLangue, LeBoutonDonneSaLangueToutAutreEmetteurLAutreLangue) {
    const struct {
        E emetteur;
        int bouton;
        int affichee;
        int attendue;
    } cas[] = {
        {E::kBoutonLangue, 2, 2, 2}, {E::kBoutonLangue, 1, 2, 1},
        {E::kAutre, 0, 1, 2},        {E::kAutre, 0, 2, 1},        {E::kAutre, 0, 0, 1},
        {E::kBoutonTexte, 0, 1, 2},  {E::kBoutonTexte, 0, 0, 1},
    };
    // The rows have no name, so the three inputs are streamed to tell which one failed.
    for (const auto& c : cas)
        EXPECT_EQ(cd::NouvelleLangue(c.emetteur, c.bouton, c.affichee), c.attendue)
            << static_cast<int>(c.emetteur) << " " << c.bouton << " " << c.affichee;
}

// The four cases of the relaunch, the first that applies deciding.
TEST(CommandeLangue, LesQuatreFaconsDeRelancerLaRecherche) {
    // The two headword-like strings differ on purpose: the relaunch text expected below is "est",
    // so a result of "être" would show that the wrong one was read.
    const R courant(kFrancais, UniChaine("est"), UniChaine::DepuisUTF8("être"), UniChaine("verbe"), 3, R::kMotCorrect);
    R inconnu(kFrancais, UniChaine("zorglub"), UniChaine("zorglub"), UniChaine(), 0, R::kMotInconnu);
    // The searched text is set on a copy, so that "est-ce" in the first row can come from nothing
    // but that text, while the rows using courant still expect "est".
    R courantRecherche = courant;
    courantRecherche.MetsTexteRecherche(UniChaine("est-ce"));
    // These two kept results differ only in their number, 0 against 2, and that number decides
    // whether flag 5 is expected in the rows that use them.
    const R gardeSansNumero(kAnglais, UniChaine("east"), UniChaine("east"), UniChaine("noun"), 0, R::kMotCorrect);
    const R gardeNumerote(kAnglais, UniChaine("east"), UniChaine("east"), UniChaine("noun"), 2, R::kMotCorrect);
    using C = cd::RelanceLangue;
    // The pointers refer to the locals above, and null stands for no current word or no kept
    // result. The order of the cases matters: the first row has a kept result too, yet the text
    // button wins; the kept result in turn comes before the test for an empty headword, and
    // proposals are what remains when none of these applies.
    const struct {
        const char* nom;
        E emetteur;
        const R* courant;
        const R* garde;
        const char* vedette;
        C::eCas cas;
        const char* texte;
        bool drapeau5;
        int langue;
    } cas[] = {
        // 1. The other-language button: the field's text for an unknown word or none, else the word's
        //    searched text; flag 5 and the new language.
        {"bouton, mot connu", E::kBoutonTexte, &courantRecherche, &gardeSansNumero, "est", C::kTexteBouton, "est-ce", true, 2},
        {"bouton, mot inconnu", E::kBoutonTexte, &inconnu, nullptr, "zorglub", C::kTexteBouton, "champ", true, 2},
        {"bouton, sans mot", E::kBoutonTexte, nullptr, nullptr, "", C::kTexteBouton, "champ", true, 2},
        // 2. A kept word result: the current headword; an entry of no number in the new language
        //    with flag 5, a numbered one in its own language without it.
        {"gardé sans numéro", E::kAutre, &courant, &gardeSansNumero, "est", C::kResultatGarde, "est", true, 2},
        {"gardé numéroté", E::kBoutonLangue, &courant, &gardeNumerote, "est", C::kResultatGarde, "est", false, 2},
        // 3. Nothing typed: the current headword with cleared options; nothing without a word.
        {"vedette vide", E::kAutre, &courant, nullptr, "", C::kVedetteVide, "est", false, 2},
        {"vedette vide sans mot", E::kAutre, nullptr, nullptr, "", C::kVedetteVide, "", false, 2},
        // 4. Otherwise the typed headword's best proposal.
        {"propositions", E::kAutre, &courant, nullptr, "es", C::kPropositions, "es", false, 2},
    };
    for (const auto& c : cas) {
        // The new language is 2 and the field's text "champ" in every row, so "champ" can appear
        // in the result only where the field was really read.
        const C relance = cd::DecideRelanceLangue(c.emetteur, 2, c.courant, c.garde, UniChaine(c.vedette),
                                                  UniChaine("champ"));
        EXPECT_EQ(relance.cas, c.cas) << c.nom;
        EXPECT_EQ(U8(relance.texte), c.texte) << c.nom;
        EXPECT_EQ(relance.options.drapeaux[5], c.drapeau5) << c.nom;
        EXPECT_EQ(static_cast<int>(relance.options.langue), c.langue) << c.nom;
        // Flags 0 to 4 must stay clear in all four cases; flag 5 is the one that varies and is
        // checked above.
        for (int d = 0; d < 5; ++d)
            EXPECT_FALSE(relance.options.drapeaux[d]) << c.nom << " " << d;
        // The comparison is on the pointer: the caller gets back the very result it passed in, so
        // that result must outlive the relaunch. Outside the kept-result case it is null, even in
        // the first row where a kept result was supplied.
        EXPECT_EQ(relance.motResultat, c.cas == C::kResultatGarde ? c.garde : nullptr) << c.nom;
    }
}

// Genres 0 to 6 must all give type 17 and 7 alone gives 9; the loop runs over the whole span so
// that a genre treated apart by mistake is seen.
TEST(MotHasard, LeGenre7VaALHistoriqueLesAutresAuxDefinitions) {
    for (int genre = 0; genre <= 7; ++genre)
        EXPECT_EQ(cd::TypePourMotHasard(genre), genre == 7 ? 9 : 17) << genre;
    // The argument is the language, checked after the loop. In the loop, 2 is the index of a flag:
    // it must be set and all the others clear.
    const OptionRecherche options = cd::OptionsMotHasard(2);
    for (int d = 0; d < OptionRecherche::kNombreDrapeaux; ++d)
        EXPECT_EQ(options.drapeaux[d], d == 2) << d;
    EXPECT_EQ(options.langue, kAnglais);
}

TEST(Impression, ActiveSelonLaPageSesResultatsEtLaNote) {
    // The state holds, in order: library present, page type, whether the unknown word's content
    // can be printed, result count, note present. Without a library nothing else counts. Otherwise
    // a positive count or a note is enough, so a count of -1 with a note is active and 0 without
    // one is not. Type 15 adds a condition that comes first: its optional must hold true. Both
    // false and nullopt refuse, even with 4 results and a note, whereas nullopt does no harm to
    // types 17 and 2.
    const struct {
        const char* nom;
        cd::EtatImpression etat;
        bool active;
    } cas[] = {
        {"sans bibliothèque", {false, 17, std::nullopt, 3, true}, false},
        {"résultats", {true, 17, std::nullopt, 3, false}, true},
        {"sans résultat ni note", {true, 17, std::nullopt, 0, false}, false},
        {"sans résultat avec note", {true, 17, std::nullopt, 0, true}, true},
        {"compte en cours avec note", {true, 2, std::nullopt, -1, true}, true},
        {"mot inconnu sans contenu imprimable", {true, 15, false, 4, true}, false},
        {"mot inconnu imprimable", {true, 15, true, 4, false}, true},
        {"mot inconnu imprimable sans résultat, note", {true, 15, true, 0, true}, true},
        {"mot inconnu d'un autre contrôleur", {true, 15, std::nullopt, 4, true}, false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(cd::ImpressionEstActive(c.etat), c.active) << c.nom;
}

TEST(Impression, LaNoteImprimeeVaDeLaPremiereZoneALaFinDeLaDerniere) {
    // Tags match whatever their case, and the opening one may carry attributes. The cut runs from
    // the first opening tag through the last closing one, so the " y " between two zones is kept
    // and the html wrapper is dropped. If either tag is missing, the text comes back whole.
    const struct {
        const char* texte;
        const char* attendu;
    } cas[] = {
        {"<html><ZoneNote a>x</zonenote> y <zonenote>z</ZONENOTE></html>",
         "<ZoneNote a>x</zonenote> y <zonenote>z</ZONENOTE>"},
        {"<p>sans zone</p>", "<p>sans zone</p>"},
        {"<zonenote>ouverte seulement", "<zonenote>ouverte seulement"},
        {"fermée seulement</zonenote>", "fermée seulement</zonenote>"},
        {"", ""},
    };
    // The table holds UTF-8 with accents, as in "fermée", hence the explicit conversion on the way
    // in and U8 on the way out.
    for (const auto& c : cas)
        EXPECT_EQ(U8(cd::ExtraitZoneNote(UniChaine::DepuisUTF8(c.texte))), c.attendu) << c.texte;
}

TEST(Touches, LaFenetrePrendSesTouchesDansLOrdreDuTableau) {
    using T = cd::eToucheFenetre;
    // Each arrow is a single UTF-16 unit, made into a one-character string because the decision
    // takes text, not a character.
    const std::u16string gauche(1, cd::kFlecheGauche), droite(1, cd::kFlecheDroite);
    // Return needs command to be up and ignores option and shift. The others need command: "f"
    // also needs option, and the arrows and "L" also need shift. The letter's case counts, since
    // "l" with command alone gives nothing. An empty key text must give kAucune, so the text's
    // length has to be considered before its first character.
    const struct {
        std::u16string k;
        bool commande, option, majuscule;
        T attendue;
    } cas[] = {
        {u"\r", false, false, false, T::kRetour},
        {u"\r", false, true, true, T::kRetour},
        {u"\r", true, false, false, T::kAucune},
        {u"v", false, false, false, T::kAucune},
        {u"v", true, false, false, T::kColler},
        {u"f", true, true, false, T::kSelectionneVedette},
        {u"f", true, true, true, T::kSelectionneVedette},
        {u"f", true, false, false, T::kAucune},
        {u"L", true, false, true, T::kBasculeLangue},
        {u"L", true, true, true, T::kBasculeLangue},
        {u"l", true, false, false, T::kAucune},
        {u".", true, false, false, T::kInterromptRecherche},
        {gauche, true, false, true, T::kHomographePrecedent},
        {droite, true, false, true, T::kHomographeSuivant},
        {droite, true, false, false, T::kAucune},
        {droite, false, false, true, T::kAucune},
        {u"", true, false, false, T::kAucune},
    };
    // Narrowing the key to char serves the failure message alone; an arrow may not print legibly
    // there, and the three modifier digits help find the row.
    for (const auto& c : cas)
        EXPECT_EQ(cd::DecideToucheFenetre(c.k, c.commande, c.option, c.majuscule), c.attendue)
            << std::string(c.k.begin(), c.k.end()) << " " << c.commande << c.option << c.majuscule;
}

// In English a criterion of French alone leaves the button and stays, disabled, in the main menu; in
// French it is offered in both. The catalogue's criteria (of both languages) are offered in each.
TEST(Criteres, LAnglaisCacheDansLeBoutonEtDesactiveDansLeMenuLesCriteresDuFrancaisSeul) {
    using D = DescriptionCritere;
    // The sixth value is a set of language bits, 1 shifted by the language number: 2 is French (1
    // << 1), 4 is English (1 << 2), and 6 is both. So in language 2 this criterion, with 2 alone,
    // is not offered, while the next one is.
    const D francais(D::Definition{"Rime", "Rime", "Rime", D::kResultatChaine, 0, 2u, {}, 0});
    const D deux(D::Definition{"Mot", "Mot", "Mot", D::kResultatChaine, 0, 6u, {}, 0});
    const D anglais(D::Definition{"Phrasal", "Phrasal verb", "Phrasal", D::kResultatChaine, 0, 4u, {}, 0});
    const std::vector<const D*> descriptions{&francais, &deux, &anglais};
    const struct {
        int langue;
        bool offerts[3];
    } cas[] = {{1, {true, true, false}}, {2, {false, true, true}}};
    for (const auto& c : cas) {
        const std::vector<cd::EntreeCritere> entrees = cd::EntreesCriteres(descriptions, c.langue);
        // A criterion that is not offered still has its entry, marked by its two flags and not
        // dropped. The assertion stops the test before the indexing below could run past the end.
        ASSERT_EQ(entrees.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            // Entries keep the order of the descriptions, which is what lets index i pair them.
            EXPECT_EQ(U8(entrees[i].ident), U8(descriptions[i]->Ident()));
            EXPECT_EQ(U8(entrees[i].titre), U8(descriptions[i]->Nom()));
            EXPECT_EQ(entrees[i].visibleBouton, c.offerts[i]) << c.langue << " " << i;
            EXPECT_EQ(entrees[i].actifAppli, c.offerts[i]) << c.langue << " " << i;
        }
    }
    // This runs over the real catalogue, so adding a criterion of one language alone to it makes
    // this loop fail for the other language.
    for (int langue : {1, 2})
        for (const cd::EntreeCritere& entree : cd::EntreesCriteres(PreteDescriptionsCritere(), langue))
            EXPECT_TRUE(entree.visibleBouton && entree.actifAppli) << U8(entree.ident) << " " << langue;
}

// Pixels are points times 4/3, brought to a whole number: 10.5 gives exactly 14, while 13 gives
// 17.33 and so 17. Zero stays zero, with no minimum size imposed.
TEST(Polices, LesPointsDonnentQuatreTiersEnPixels) {
    const struct {
        double points;
        int pixels;
    } cas[] = {{12, 16}, {13, 17}, {9, 12}, {10.5, 14}, {0, 0}};
    for (const auto& c : cas)
        EXPECT_EQ(cd::TaillePolicePixels(c.points), c.pixels) << c.points;
    // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(cd::kFamilleSansSerif, "Helvetica Neue");
}

} // namespace
