// Cutting texts into sentences and tokens.

#include "lexivor/Jetons.h"
#include "lexivor/MoteurCorrection.h"
#include "lexivor/PhrasesMoteur.h"
#include "lexivor/Segmenteur.h"

#include "fondrel/UniChaine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace lexivor;

namespace {

// Gives each sentence as it was cut, with the blanks that follow it: "Il pleut. Nous restons."
// yields "Il pleut. " with its space. Line breaks are outside the segment, so "Titre\nPremier
// paragraphe." yields "Titre" alone.
std::vector<std::string> Phrases(const char* utf8) {
    const UniChaine texte = UniChaine::DepuisUTF8(utf8);
    std::vector<SegmentPhrase> segments;
    DecoupePhrases(texte.Vue(), 0, static_cast<std::int32_t>(texte.Longueur()), segments);
    std::vector<std::string> sortie;
    for (const SegmentPhrase& s : segments)
        sortie.push_back(texte.SousChaine(s.debut, s.fin - s.debut).EnUTF8());
    return sortie;
}

// Blanks belong to no token and do not appear in the result, so the strings put end to end do not
// give the text back.
std::vector<std::string> Jetons(const char* utf8) {
    const UniChaine texte = UniChaine::DepuisUTF8(utf8);
    std::vector<Jeton> jetons;
    Jetonise(texte.Vue(), jetons);
    std::vector<std::string> sortie;
    for (const Jeton& j : jetons)
        sortie.push_back(texte.SousChaine(j.debut, j.Longueur()).EnUTF8());
    return sortie;
}

// Shared by two tests. In ListesEtTitres the expected strings may begin with "*", which is not in
// the text but comes from the segment's flag.
struct CasSegmentation {
    const char* nom;
    const char* texte;
    std::vector<std::string> phrases;
};

} // namespace

TEST(Segmenteur, CasDeDecoupage) {
    // Several cases go in pairs that differ in what follows the stop: "etc. et" runs on while
    // "etc. Puis" ends a sentence, and "..." does the same before "puis" and "Puis". After "M.",
    // "Dr.", "p. ex.", "e.g." or an initial, even a capital does not start a new sentence.
    const CasSegmentation cas[] = {
        {"deux phrases", "Il pleut. Nous restons.", {"Il pleut. ", "Nous restons."}},
        {"titre M.", "M. Dupont est venu. Il est reparti.", {"M. Dupont est venu. ", "Il est reparti."}},
        {"titres Mme et Dr.",
         "Mme Durand et le Dr. Watson arrivent.",
         {"Mme Durand et le Dr. Watson arrivent."}},
        {"Mr. anglais", "Mr. Smith left. He came back.", {"Mr. Smith left. ", "He came back."}},
        {"etc. suivi d’une minuscule",
         "Des pommes, des poires, etc. et des prunes.",
         {"Des pommes, des poires, etc. et des prunes."}},
        {"etc. en fin de phrase",
         "Des pommes, des poires, etc. Puis du pain.",
         {"Des pommes, des poires, etc. ", "Puis du pain."}},
        {"p. ex.", "Un fruit, p. ex. Une pomme, suffit.", {"Un fruit, p. ex. Une pomme, suffit."}},
        {"e.g.", "Use a tool, e.g. A hammer, to fix it.", {"Use a tool, e.g. A hammer, to fix it."}},
        {"décimale à virgule", "Pi vaut 3,14 environ. Voilà.", {"Pi vaut 3,14 environ. ", "Voilà."}},
        {"décimale à point", "Pi is 3.14 roughly. There.", {"Pi is 3.14 roughly. ", "There."}},
        {"points de suspension", "Il hésita... Puis il partit.", {"Il hésita... ", "Puis il partit."}},
        {"suspension suivie d’une minuscule", "Il hésita... puis partit.", {"Il hésita... puis partit."}},
        {"caractère de suspension",
         "Il hésita\u2026 Puis il partit.",
         {"Il hésita\u2026 ", "Puis il partit."}},
        {"guillemets français",
         "Il dit\u00A0: «\u00A0Bonjour\u00A0!\u00A0» Puis il partit.",
         {"Il dit\u00A0: «\u00A0Bonjour\u00A0!\u00A0» ", "Puis il partit."}},
        {"incise après les guillemets",
         "«\u00A0Bonjour\u00A0!\u00A0» dit-il.",
         {"«\u00A0Bonjour\u00A0!\u00A0» dit-il."}},
        {"guillemet droit ouvrant après deux espaces",
         "\"Well,\" puffed the little man.  \"What do you think?\"",
         {"\"Well,\" puffed the little man.  ", "\"What do you think?\""}},
        {"guillemet droit fermant après une espace", "He said \"Hello. \" Then left.", {"He said \"Hello. \" ", "Then left."}},
        {"guillemets anglais",
         "He said \u201CHello.\u201D Then he left.",
         {"He said \u201CHello.\u201D ", "Then he left."}},
        {"tirets de dialogue",
         "\u2014 Bonjour\u202F! \u2014 Salut\u202F!",
         {"\u2014 Bonjour\u202F! ", "\u2014 Salut\u202F!"}},
        {"dialogue sur des lignes",
         "\u2014 Tu viens\u202F?\n\u2014 Oui.",
         {"\u2014 Tu viens\u202F?", "\u2014 Oui."}},
        {"fin de ligne sans ponctuation", "Titre\nPremier paragraphe.", {"Titre", "Premier paragraphe."}},
        {"lignes vides", "Un.\n\n\nDeux.", {"Un.", "Deux."}},
        {"espace fine avant le point d’interrogation", "Tu viens\u202F? Oui.", {"Tu viens\u202F? ", "Oui."}},
        {"?! et majuscule", "Quoi?! Vraiment.", {"Quoi?! ", "Vraiment."}},
        {"initiales", "J. K. Rowling écrit. Elle publie.", {"J. K. Rowling écrit. ", "Elle publie."}},
        {"adresse web",
         "Voir www.exemple.fr pour plus. Merci.",
         {"Voir www.exemple.fr pour plus. ", "Merci."}},
        {"blancs de tête de paragraphe", "Un.\n   Deux.", {"Un.", "   Deux."}},
        {"texte vide", "", {}},
        {"blancs seuls", "  \n \t\n", {}},
    };
    for (const CasSegmentation& c : cas) {
        SCOPED_TRACE(c.nom);
        // Compares whole vectors, so a missing cut, an extra one or a misplaced blank all fail.
        EXPECT_EQ(Phrases(c.texte), c.phrases);
    }
}

// Lists: each line a sentence of its own (a heading, an item without a final stop is not run into
// the next), the items marked as such ("*": a list item).
TEST(Segmenteur, ListesEtTitres) {
    // Does the work of Phrases and also puts "*" before a segment whose `sansMajuscule` is set, so
    // that one string shows both the cut and the flag.
    const auto Marquees = [](const char* utf8) {
        const UniChaine texte = UniChaine::DepuisUTF8(utf8);
        std::vector<SegmentPhrase> segments;
        DecoupePhrases(texte.Vue(), 0, static_cast<std::int32_t>(texte.Longueur()), segments);
        std::vector<std::string> sortie;
        for (const SegmentPhrase& s : segments)
            sortie.push_back((s.sansMajuscule ? "*" : "") + texte.SousChaine(s.debut, s.fin - s.debut).EnUTF8());
        return sortie;
    };
    // A line in lower case is marked after a line that ends with a colon, or after a long line
    // that it seems to continue: the 55 characters before "ligne, et rien" are enough, the 14 of
    // "Un titre court" are not. A blank line after the long one removes the mark, but after a
    // colon it does not. A dash with no such introduction is dialogue and stays unmarked.
    const CasSegmentation cas[] = {
        {"lignes après un deux-points",
         "Il faut :\ninstaller le paquet ;\nlancer le programme.",
         {"Il faut :", "*installer le paquet ;", "*lancer le programme."}},
        {"tirets sans point final",
         "Il faut :\n\u2013 installer le paquet\n\u2013 lancer le programme\nPuis on redémarre.",
         {"Il faut :", "*\u2013 installer le paquet", "*\u2013 lancer le programme", "Puis on redémarre."}},
        {"puces avec point final",
         "Étapes :\n\u2022 installer le paquet.\n\u2022 lancer le programme.",
         {"Étapes :", "*\u2022 installer le paquet.", "*\u2022 lancer le programme."}},
        {"numéros",
         "Étapes :\n1. installer le paquet.\n2. lancer le programme.",
         {"Étapes :", "*1. installer le paquet.", "*2. lancer le programme."}},
        {"ligne vide après le deux-points",
         "Il faut :\n\n- installer le paquet.",
         {"Il faut :", "*- installer le paquet."}},
        {"titre puis paragraphe",
         "Installation\nLe paquet s’installe.\nle reste suit.",
         {"Installation", "Le paquet s’installe.", "le reste suit."}},
        {"deux-points dans la ligne", "Il faut : installer. Puis lancer.", {"Il faut : installer. ", "Puis lancer."}},
        {"ligne repliée",
         "Le correcteur lit le texte tel qu’il vient, ligne après\nligne, et rien ne change.\nFin.",
         {"Le correcteur lit le texte tel qu’il vient, ligne après", "*ligne, et rien ne change.", "Fin."}},
        {"ligne courte puis minuscule", "Un titre court\nla suite.", {"Un titre court", "la suite."}},
        {"paragraphe après une ligne longue",
         "Le correcteur lit le texte tel qu’il vient, ligne après\n\nla suite.",
         {"Le correcteur lit le texte tel qu’il vient, ligne après", "la suite."}},
        {"tiret seul, sans liste", "Fin.\n\u2013 Oui, dit-il.", {"Fin.", "\u2013 Oui, dit-il."}},
    };
    for (const CasSegmentation& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Marquees(c.texte), c.phrases);
    }
}

TEST(Segmenteur, FinsDeParagrapheEtSauts) {
    // Four sentences parted by four kinds of gap: two CRLF pairs, line feeds with a blank among
    // them, a form feed, and the end of the text.
    const UniChaine texte = UniChaine::DepuisUTF8("Un.\r\n\r\nDeux.\n \n\n\nTrois.\fQuatre.");
    std::vector<SegmentPhrase> s;
    DecoupePhrases(texte.Vue(), 0, static_cast<std::int32_t>(texte.Longueur()), s);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].finsParagraphe, 2); // CRLF counts once
    EXPECT_FALSE(s[0].saut);
    EXPECT_EQ(s[1].finsParagraphe, 4); // the blank line between breaks belongs to them
    // Four paragraph ends in a row set the flag, while the two after "Un." do not.
    EXPECT_TRUE(s[1].saut);
    // The form feed counts as one paragraph end and also sets `saut`, which a single line feed
    // would not be expected to need.
    EXPECT_EQ(s[2].finsParagraphe, 1);
    EXPECT_TRUE(s[2].saut); // a form feed
    // The last sentence stops at the end of the text, where no break follows, so its count is 0.
    EXPECT_EQ(s[3].finsParagraphe, 0);
    // The breaks of a sentence reach exactly to the start of the next one, so no character falls
    // between two segments.
    EXPECT_EQ(s[0].finSauts, s[1].debut);
}

TEST(Segmenteur, TrouveDebutPhrase) {
    // The sentences start at 0, 10 and 24, and the text has 32 units. Position 9 is the space
    // after "pleut.", which goes with the first sentence, and 23 is the line break, which goes
    // with the second.
    const UniChaine texte = UniChaine::DepuisUTF8("Il pleut. Nous restons.\nDemain ?");
    struct Cas {
        int position;
        int debut;
    } cas[] = {{0, 0},   {5, 0},  {9, 0}, {10, 10}, {22, 10}, {23, 10} /* the break belongs to it */,
               {24, 24}, {31, 24}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(TrouveDebutPhrase(c.position, static_cast<std::int32_t>(texte.Longueur()), texte), c.debut);
    }
    // A negative result means that there is no sentence: here for an empty length, a position
    // before the text, and position 40 in a text of 32.
    EXPECT_LT(TrouveDebutPhrase(0, 0, texte), 0);
    EXPECT_LT(TrouveDebutPhrase(-1, 5, texte), 0);
    EXPECT_LT(TrouveDebutPhrase(40, 32, texte), 0);
    // At the end of a text, the blanks after a terminator open the next sentence.
    const UniChaine fini = UniChaine::DepuisUTF8("Bonjour. ");
    EXPECT_GT(TrouveDebutPhrase(static_cast<std::int32_t>(fini.Longueur()) - 1,
                                static_cast<std::int32_t>(fini.Longueur()), fini),
              0);
    // The same ending without a terminator: the blank at position 7 still belongs to the sentence
    // that starts at 0.
    const UniChaine ouvert = UniChaine::DepuisUTF8("Bonjour ");
    EXPECT_EQ(TrouveDebutPhrase(7, 8, ouvert), 0);
    // Nothing but breaks and blanks makes no sentence, although the position itself lies inside
    // the range.
    EXPECT_LT(TrouveDebutPhrase(1, 4, UniChaine::DepuisUTF8("\n\n  ")), 0);
}

TEST(Jetons, MotsNombresSignesEtPlagesProtegees) {
    // An apostrophe cuts after "l'" but not inside "aujourd'hui" or "quelqu'un". A slash stays
    // inside a path such as "notes/liste.txt" and splits "km/h" in three. The stop that ends the
    // sentence is kept out of the web address, the space inside "1 000,5" does not cut the number,
    // and an emoji stays whole with its skin tone.
    struct Cas {
        const char* texte;
        std::vector<std::string> jetons;
    } cas[] = {
        {"l'avion d’Anne", {"l'", "avion", "d’", "Anne"}},
        {"aujourd'hui peut-être a-t-il", {"aujourd'hui", "peut-être", "a-t-il"}},
        {"quelqu'un", {"quelqu'un"}},
        {"1 000,5 km et 3.14", {"1 000,5", "km", "et", "3.14"}},
        {"le 3e et 10km", {"le", "3e", "et", "10km"}},
        {"Attends...", {"Attends", "..."}},
        {"«\u00A0Oui\u00A0»", {"«", "Oui", "»"}},
        {"Voir https://exemple.fr/page?x=1.", {"Voir", "https://exemple.fr/page?x=1", "."}},
        {"Écrire à jean.dupont@exemple.fr, merci", {"Écrire", "à", "jean.dupont@exemple.fr", ",", "merci"}},
        {"(voir /usr/share/doc)", {"(", "voir", "/usr/share/doc", ")"}},
        {"le fichier notes/liste.txt et km/h", {"le", "fichier", "notes/liste.txt", "et", "km", "/", "h"}},
        {"e.g. ceci", {"e.g", ".", "ceci"}},
        {"Bravo 👍🏽 !", {"Bravo", "👍🏽", "!"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(Jetons(c.texte), c.jetons);
    }
}

TEST(Jetons, TypesEtDrapeaux) {
    const UniChaine texte = UniChaine::DepuisUTF8("L'ONU publie 42 pages sur www.onu.org");
    std::vector<Jeton> j;
    Jetonise(texte.Vue(), j);
    // The tokens are "L'", "ONU", "publie", "42", "pages", "sur" and the address, which gives the
    // indexes used below. It is an ASSERT because index 6 must exist.
    ASSERT_EQ(j.size(), 7u);
    EXPECT_TRUE(j[0].drapeaux & kJetonElision);
    EXPECT_TRUE(j[1].drapeaux & kJetonMajuscules);
    EXPECT_EQ(j[3].type, kJetonNombre);
    EXPECT_EQ(j[6].type, kJetonProtege);
    // TeX commands and formulas, only in a TeX document.
    const UniChaine tex = UniChaine::DepuisUTF8("Soit \\alpha et $x+y$ ici");
    std::vector<Jeton> sansTeX, avecTeX;
    Jetonise(tex.Vue(), sansTeX);
    Jetonise(tex.Vue(), avecTeX, OptionsJetons{true});
    // With the option, "\alpha" and "$x+y$" are one token each, at 1 and 3 between the three
    // words. Without it they fall into pieces, so the count must be higher.
    ASSERT_EQ(avecTeX.size(), 5u);
    EXPECT_EQ(avecTeX[1].type, kJetonProtege);
    EXPECT_EQ(avecTeX[3].type, kJetonProtege);
    EXPECT_GT(sansTeX.size(), avecTeX.size());
}

TEST(Jetons, DrapeauxDesMots) {
    // Capitals, digits and periods of a word, whatever its letters and the number it may start with.
    constexpr std::uint8_t maj = kJetonMajuscule, majs = kJetonMajuscules, sigle = kJetonSigle,
                           chiffres = kJetonChiffres;
    // One capital alone gives `maj`, as for "A"; two or more with no small letter add `majs`. A
    // short word in capitals is also a `sigle`, but "POSIXLY" and "ARC-EN-CIEL" are not, while the
    // period in "1.5km" or "e.g" is enough to set it. "MP3" has all four flags.
    struct Cas {
        const char* mot;
        int drapeaux;
    } cas[] = {
        {"Été", maj},
        {"ÉTÉ", maj | majs | sigle},
        {"ÇA", maj | majs | sigle},
        {"A", maj},
        {"POSIXLY", maj | majs}, // too long for an acronym
        {"MP3", maj | majs | sigle | chiffres},
        {"3e", chiffres},
        {"1.5km", chiffres | sigle}, // the period of the number counts
        {"1,5km", chiffres},
        {"e.g", sigle},
        {"Aujourd'hui", maj},
        {"ARC-EN-CIEL", maj | majs},
        {"élań", 0}, // a combining mark is neither capital nor small
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.mot);
        const UniChaine texte = UniChaine::DepuisUTF8(c.mot);
        std::vector<Jeton> j;
        Jetonise(texte.Vue(), j);
        // Each word must come out as a single token, including the ones with a hyphen, an
        // apostrophe or a number in front; the flags are then read from it.
        ASSERT_EQ(j.size(), 1u);
        EXPECT_EQ(j[0].type, kJetonMot);
        // An equality, so a flag too many fails just as a missing one does.
        EXPECT_EQ(j[0].drapeaux, c.drapeaux);
    }
}

namespace {

// A text of random pieces that stress the cut: short forms, initials, numbers, quotes, dialogue dashes,
// closing signs, blank lines, a form feed.
std::u16string TexteAuHasard(std::mt19937& hasard, int pieces) {
    // The pieces are joined with nothing between them, so their borders make new situations:
    // "Fin…" may be followed by a line feed, by a quote, or directly by "Le chat dort. ".
    static const char16_t* const morceaux[] = {
        u"Le chat dort. ", u"Il pleut ! ", u"Vraiment ? ", u"M. Dupont arrive. ", u"J. K. écrit. ",
        u"Il a 3.14 euros. ", u"« Oui. » ", u"— Non, dit-il. ", u"etc. et puis ", u"Fin…",
        u"\n", u"\n\n", u"\n\n\n", u"\f", u"  ", u"Voir www.x.fr. ", u"(Bien.) ", u"Le Dr. Martin. ",
        u"Ah ! » Puis ", u"Nous partons demain matin. ", u"e.g. ceci. ", u"Déjà vu. "};
    // Both bounds are inclusive, hence the -1.
    std::uniform_int_distribution<std::size_t> choix(0, std::size(morceaux) - 1);
    std::u16string texte;
    for (int i = 0; i < pieces; ++i)
        texte += morceaux[choix(hasard)];
    return texte;
}

// The whole text as the one zone of a document.
std::vector<TexteDeZone> UneZone(const std::u16string& texte) {
    return {TexteDeZone{UniChaine(texte), 0, static_cast<std::int32_t>(texte.size()), false}};
}

// The reference for the tests below: it keeps nothing from one call to the next, so it cannot
// carry over an error from an earlier cut.
std::vector<lexivor::SegmentDeZone> CoupeEntier(const std::u16string& texte) {
    return lexivor::DecoupeEnSegments(UneZone(texte));
}

// An edit: a range of at most 12 units, anywhere, gives way to what `insertion` makes.
template <typename Insertion>
void RemplaceAuHasard(std::mt19937& hasard, std::u16string& texte, Insertion insertion) {
    // The upper bound is the size itself and not the last index, so an edit can fall at the very
    // end, and an empty text still has position 0.
    std::uniform_int_distribution<std::size_t> position(0, texte.size());
    std::size_t debut = position(hasard), fin = position(hasard);
    if (debut > fin)
        std::swap(debut, fin);
    // Shortens the range from its end: 100 to 340 becomes 100 to 112. Two equal positions leave an
    // empty range, and the edit is then a pure insertion.
    fin = std::min(fin, debut + 12);
    // `insertion` may return an empty string, which makes the edit a pure deletion.
    texte.replace(debut, fin - debut, insertion());
}

// std::equal with both end iterators also compares the lengths, so a list that is merely the
// beginning of the other does not pass.
bool MemesSegments(const std::vector<lexivor::SegmentDeZone>& a, const std::vector<lexivor::SegmentDeZone>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.zone == y.zone && x.segment == y.segment && x.derniere == y.derniere;
    });
}

} // namespace

// After any edit, cutting only around the change gives exactly the cut of the whole text.
TEST(DecoupeurZones, RecouperAutourDuChangementEgaleToutRecouper) {
    // A fixed seed makes a failing trial come back at the same place on the next run with the same
    // standard library.
    std::mt19937 hasard(20261214);
    for (int essai = 0; essai < 3000; ++essai) {
        std::u16string texte = TexteAuHasard(hasard, 40);
        // One cutter serves the whole trial, since what it keeps from one call to the next is what
        // is being tested. Creating it inside the inner loop would make each cut a first cut.
        lexivor::DecoupeurZones decoupeur;
        decoupeur.Decoupe(UneZone(texte));
        for (int edition = 0; edition < 4; ++edition) {
            // Inserts 0, 1 or 2 pieces; with 0 the chosen range is simply removed.
            RemplaceAuHasard(hasard, texte, [&] { return TexteAuHasard(hasard, static_cast<int>(hasard() % 3)); });
            const auto attendus = CoupeEntier(texte);
            const auto obtenus = decoupeur.Decoupe(UneZone(texte));
            // Stops at the first difference, because the later edits start from the same cutter
            // and would only repeat the error. The message carries the whole text for a separate
            // trial.
            ASSERT_TRUE(MemesSegments(obtenus, attendus))
                << "essai " << essai << ", édition " << edition << " : " << UniChaine(texte).EnUTF8();
        }
    }
}

// A text that gains, keeps and loses a run of words cut in three at the maximum length: the cut around
// each change stays that of the whole text (such a run's cut depends on where it starts, so a change in
// its first piece moves where the second one ends).
TEST(DecoupeurZones, UnePhraseCoupeeALaLongueurMaxSuitLesChangements) {
    std::mt19937 hasard(20261216);
    std::u16string longue;
    // Two maximum lengths and 500 units more, without any end of sentence, force the run to be cut
    // more than once.
    while (static_cast<std::int32_t>(longue.size()) < 2 * lexivor::kLongueurMaxPhrase + 500)
        longue += u"mot ";
    for (int essai = 0; essai < 40; ++essai) {
        std::u16string texte = TexteAuHasard(hasard, 30);
        lexivor::DecoupeurZones decoupeur;
        decoupeur.Decoupe(UneZone(texte));
        // The +1 lets the run go in after the last character, and keeps the modulo from dividing
        // by zero if the text is empty.
        const std::size_t place = hasard() % (texte.size() + 1);
        // In, edits around it, out, edits again.
        const auto verifie = [&](const char* etape) {
            const auto attendus = CoupeEntier(texte);
            ASSERT_TRUE(MemesSegments(decoupeur.Decoupe(UneZone(texte)), attendus)) << etape << ", essai " << essai;
        };
        texte.insert(place, longue);
        verifie("insertion");
        // Words typed in it move where its cut falls, ahead of them.
        for (int edition = 0; edition < 3; ++edition) {
            // The offset is below the maximum length and so falls near the front of the run, ahead
            // of its first forced cut; the three added units shift the words that this cut falls
            // between.
            texte.insert(place + hasard() % lexivor::kLongueurMaxPhrase, u"ab ");
            verifie("édition dans la longue");
        }
        RemplaceAuHasard(hasard, texte, [&] { return TexteAuHasard(hasard, 1); });
        verifie("édition ailleurs");
        while (true) {
            // Takes out one "mot " at a time as long as two stand side by side: "mot mot mot "
            // becomes "mot mot " and then "mot ". A few lone words stay behind, some around the
            // inserted "ab ".
            const std::size_t debut = texte.find(u"mot mot");
            if (debut == std::u16string::npos)
                break;
            texte.erase(debut, std::min<std::size_t>(4, texte.size() - debut));
        }
        // Checked once, after the whole removal, so the cutter sees the long run disappear in a
        // single change.
        verifie("retrait");
        for (int edition = 0; edition < 3; ++edition) {
            RemplaceAuHasard(hasard, texte, [&] { return TexteAuHasard(hasard, 1); });
            verifie("édition sans la longue");
        }
    }
}

namespace {

// A text thick with paired signs, apostrophes and unclosed openings.
std::u16string SignesAuHasard(std::mt19937& hasard, int pieces) {
    // The apostrophe comes alone, inside words, and at the end or start of one as in "x’" and
    // "’y", so the same sign is at times a closing quote and at times part of a word.
    static const char16_t* const morceaux[] = {
        u"« ",   u" »", u"(",     u")",  u"\"",      u"“",    u"”", u"‘",      u"’",      u"l’eau ", u"[", u"]",
        u"{",    u"}",  u"‹",     u"›",  u"Le chat ", u"dort. ", u"\n", u"Il dit ", u"aujourd’hui ", u"x’", u"’y"};
    std::uniform_int_distribution<std::size_t> choix(0, std::size(morceaux) - 1);
    std::u16string texte;
    for (int i = 0; i < pieces; ++i)
        texte += morceaux[choix(hasard)];
    return texte;
}

} // namespace

// Seeking the paired signs again only around the change finds what seeking them in the whole text finds,
// also where the open signs pile up past what is noted.
TEST(DecoupeurZones, SignesAutourDuChangementEgalentTousLesSignes) {
    std::mt19937 hasard(20261215);
    for (int essai = 0; essai < 400; ++essai) {
        // Between 200 and 999 pieces, enough for openings that nothing closes to pile up.
        std::u16string texte = SignesAuHasard(hasard, 200 + static_cast<int>(hasard() % 800));
        lexivor::DecoupeurZones decoupeur;
        // One list of signs for each zone; the same vector is passed to each call of the trial,
        // and its content is checked after each edit.
        std::vector<std::vector<SigneJumele>> signes;
        decoupeur.Decoupe(UneZone(texte), &signes);
        // Eight edits in a row on the same cutter, so an error left by one of them would also show
        // in the searches after it.
        for (int edition = 0; edition < 8; ++edition) {
            RemplaceAuHasard(hasard, texte, [&] { return SignesAuHasard(hasard, static_cast<int>(hasard() % 3)); });
            decoupeur.Decoupe(UneZone(texte), &signes);
            // UneZone makes a single zone, so there must be one list; the comparison below reads
            // it at index 0.
            ASSERT_EQ(signes.size(), 1u);
            // The reference is a search of the whole text from 0 to its end, which knows nothing
            // of the edits made before.
            ASSERT_EQ(signes[0], lexivor::MoteurCorrection::TrouveSignesJumeles(
                                     texte, 0, static_cast<std::int32_t>(texte.size())))
                << "essai " << essai << ", édition " << edition << " : " << UniChaine(texte).EnUTF8();
        }
    }
}
