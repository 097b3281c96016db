// The light corrector on the system's dictionaries: the word result of a place of a sentence, the
// range made that of the word read (blanks, signs and elided forms left out, a caret widened to its
// word), the language order, and ranges that hold no word or leave the text.

#include "EnvironnementMoteur.h"

#include "lexivor/CtrlCorrSimple.h"
#include "lexivor/InterfaceAnalex.h"

#include <gtest/gtest.h>

using R = InterfaceAnalex_MotResultat;

namespace {

using CorrSimpleSysteme = lexivor::essai::AvecDictionnairesSystemePourLaSuite;

// debut and longueur are what the caller passes, and the expected pair is what must be left in the
// same variables afterwards. langue is the one asked for, langueLue the one the word was found in.
struct CasCorrSimple {
    const char* nom;
    const char16_t* texte;
    int debut;
    int longueur;
    eLangue langue;
    const char* lemme;     // null: no word result, the range untouched
    int debutAttendu;
    int longueurAttendue;
    eLangue langueLue;
    bool inconnu;
};

} // namespace

TEST_F(CorrSimpleSysteme, MotALEndroitDUnePhrase) {
    // Positions count from 0. In "Il prend l'avion." the range 9, 7 covers "l'avion", and leaving
    // out the two characters of the elided form gives 11, 5. A length of 0 is a caret: 7 lies
    // inside "maison" and 10 just after its last letter, and both widen to 4, 6. The range 8, 10
    // ends at 18 in a text of 11 characters, so it is refused whole and not shortened.
    const CasCorrSimple cas[] = {
        {"le mot tel quel", u"Une maison neuve.", 4, 6, kFrancais, "maison", 4, 6, kFrancais, false},
        {"blancs et signes autour", u"Une « maison », neuve.", 5, 10, kFrancais, "maison", 6, 6, kFrancais, false},
        {"curseur dans le mot", u"Une maison neuve.", 7, 0, kFrancais, "maison", 4, 6, kFrancais, false},
        {"curseur à la fin du mot", u"Une maison neuve.", 10, 0, kFrancais, "maison", 4, 6, kFrancais, false},
        {"partie d'un mot", u"Des maisons neuves.", 6, 2, kFrancais, "maison", 4, 7, kFrancais, false},
        {"élision laissée", u"Il prend l'avion.", 9, 7, kFrancais, "avion", 11, 5, kFrancais, false},
        {"deuxième phrase", u"Il pleut. Les chevaux courent.", 14, 7, kFrancais, "cheval", 14, 7, kFrancais, false},
        {"anglais demandé", u"A big house.", 6, 5, kAnglais, "house", 6, 5, kAnglais, false},
        {"français puis anglais", u"The children play.", 4, 8, kLangueIndefinie, "child", 4, 8, kAnglais, false},
        {"mot inconnu", u"Un zzvqxk ici.", 3, 6, kFrancais, nullptr, 3, 6, kFrancais, true},
        {"que des blancs", u"Un   mot.", 2, 2, kFrancais, nullptr, 2, 2, kLangueIndefinie, false},
        {"que de la ponctuation", u"Oui, non.", 3, 2, kFrancais, nullptr, 3, 2, kLangueIndefinie, false},
        {"une adresse", u"Voir https://exemple.fr/maison demain.", 5, 25, kFrancais, nullptr, 5, 25,
         kLangueIndefinie, false},
        {"hors du texte", u"Une maison.", 8, 10, kFrancais, nullptr, 8, 10, kLangueIndefinie, false},
        {"début négatif", u"Une maison.", -3, 5, kFrancais, nullptr, -3, 5, kLangueIndefinie, false},
        {"longueur négative", u"Une maison.", 4, -2, kFrancais, nullptr, 4, -2, kLangueIndefinie, false},
        {"texte vide", u"", 0, 0, kFrancais, nullptr, 0, 0, kLangueIndefinie, false},
        {"moitié de paire de substitution", u"a\xD83D b", 1, 1, kFrancais, nullptr, 1, 1, kLangueIndefinie, false},
    };
    for (const CasCorrSimple& c : cas) {
        SCOPED_TRACE(c.nom);
        // The language is fixed at creation, so each row needs its own corrector. With
        // kLangueIndefinie, "children" comes back as English.
        const auto correcteur = CtrlCorrSimple::CreeInstance(c.langue);
        // Copies, because CreeMotResultat writes the range it read back into them.
        int debut = c.debut, longueur = c.longueur;
        const auto r = correcteur->CreeMotResultat(UniChaine(c.texte), debut, longueur);
        // Checked for each row before the result is looked at: a refused range must come back
        // exactly as it was given, even when it is negative.
        EXPECT_EQ(debut, c.debutAttendu);
        EXPECT_EQ(longueur, c.longueurAttendue);
        // Comes before the test on the lemma, since an unknown word has no lemma in the table
        // either. It does give a result, flagged as unknown and in the language asked, where a
        // range without a word gives null.
        if (c.inconnu) {
            ASSERT_NE(r, nullptr);
            EXPECT_TRUE(r->PossedeDrapeaux(R::kMotInconnu));
            EXPECT_EQ(r->DonneLangue(), c.langueLue);
            continue;
        }
        if (!c.lemme) {
            EXPECT_EQ(r, nullptr);
            continue;
        }
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->PossedeDrapeaux(R::kMotInconnu));
        EXPECT_EQ(r->DonneLemme().EnUTF8(), c.lemme);
        EXPECT_EQ(r->DonneLangue(), c.langueLue);
    }
}
