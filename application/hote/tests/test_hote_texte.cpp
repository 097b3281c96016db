// The text host of the program's documents over a real text widget: its name in the registry, the
// selection it reports, the ranges, the zone, the grouping of replacements and the edit flag.

#include "DocumentsEssai.h"

#include "application/texteurs/RegistreTexteursLocaux.h"
#include "connecteur-cocoa/UtilInterfaceAgentTexteur.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using essai::DocumentQtEssai;
using essai::U;

// Gives each test a new registry, so names and counts do not depend on documents registered
// elsewhere. Being a member of the fixture, it outlives the documents created in the test bodies.
class HoteTexte : public ::testing::Test {
protected:
    RegistreTexteursLocaux monRegistre;
};

TEST_F(HoteTexte, LeNomDeConnexionDesigneLeDocumentVivantEtPlusRienApresSaFermeture) {
    // Lives outside the block so that the name can still be looked up after both documents have
    // been destroyed at its end.
    UniChaine nom;
    {
        DocumentQtEssai document("Bonjour.", "Sans titre", &monRegistre);
        nom = document.Hote().DonneNomConnexion();
        EXPECT_EQ(nom.Longueur(), kLongueurNomConnexion);
        EXPECT_TRUE(EstNomTexteurLocal(nom));
        EXPECT_TRUE(nom.TerminePar(U(" "))) << "padded with blanks";
        EXPECT_EQ(monRegistre.TrouveTexteurLocal(nom), &document.Hote());

        // Same title, different name: the title does not identify a document, so two untitled ones
        // can be told apart.
        DocumentQtEssai autre("Salut.", "Sans titre", &monRegistre);
        EXPECT_NE(autre.Hote().DonneNomConnexion(), nom);
    }
    EXPECT_EQ(monRegistre.TrouveTexteurLocal(nom), nullptr);
    EXPECT_EQ(monRegistre.DonneNombre(), 0u);
}

TEST_F(HoteTexte, UnBlancSeulSelectionneEstRapporteCommeLaPlaceQuiLeSuit) {
    // A selection set in the widget, as start and length, and the bounds the host must report.
    // Exactly one blank character, a line end and a no-break space included, becomes an empty
    // selection just after it: 10 with length 1 gives 11, 11. An empty selection on the same blank
    // stays at 10, and a blank followed by a letter keeps its bounds 2, 4.
    struct Cas {
        const char* texte;
        int position;
        int longueur;
        int debut;
        int fin;
    };
    const Cas cas[] = {
        {"Il a mangé une pomme.", 10, 1, 11, 11}, // a blank
        {"Il a mangé une pomme.", 11, 1, 11, 12}, // a letter
        {"Il a mangé une pomme.", 10, 0, 10, 10}, // an insertion point
        {"Il mange\nune pomme.", 8, 1, 9, 9},     // a line end
        {"Il mange\u00a0: oui.", 8, 1, 9, 9},     // a no-break space
        {"Il mange une pomme.", 3, 5, 3, 8},      // a word
        {"Il mange une pomme.", 2, 2, 2, 4},      // a blank and a letter
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.texte) + " @" + std::to_string(c.position));
        DocumentQtEssai document(c.texte, "Sans titre", &monRegistre);
        document.MetsSelection(c.position, c.longueur);
        // Both start at -1, which no case expects, so an output that the host forgot to write
        // would be noticed.
        std::int32_t debut = -1;
        std::int32_t fin = -1;
        ASSERT_TRUE(document.Hote().DonneSelection(debut, fin));
        EXPECT_EQ(debut, c.debut);
        EXPECT_EQ(fin, c.fin);
    }
}

TEST_F(HoteTexte, LesPlagesSontCoupeesAuTexte) {
    DocumentQtEssai document("abcdefghijklmnopqrst", "Sans titre", &monRegistre); // 20 characters
    HoteTexteDocument& hote = document.Hote();
    EXPECT_EQ(hote.DonneLongueurTexte(), 20);
    // Bounds outside the text are brought back to it: 500 becomes 20 and -3 becomes 0. The range
    // 30 to 40 falls entirely past the end and gives an empty string, which is still an answer,
    // unlike the empty optional returned when there is no view.
    EXPECT_EQ(hote.DonnePlage(5, 500), U("fghijklmnopqrst"));
    EXPECT_EQ(hote.DonnePlage(-3, 2), U("ab"));
    EXPECT_EQ(hote.DonnePlage(30, 40), U(""));
    // The caller states the text it believes to be in the range; characters 2 to 5 are indeed
    // "cde", so the correction is allowed.
    EXPECT_TRUE(hote.PeutCorrigerPlage(2, 5, U("cde")));

    // The message of a range holds its plain text, without name nor runs.
    const std::optional<UniChaine> message = hote.DonneTexteAvecAttributs(0, 3);
    ASSERT_TRUE(message);
    UniChaine nom = U("inchangé");
    // Decoded with the connector's own reading function, which checks that both sides agree on the
    // format of the message.
    const sdd::ChaineNAvecAttributs lu =
        UtilInterfaceAgentTexteur::LisMessageChaineAvecAttributs(*message, nom);
    EXPECT_EQ(lu.DonneTexte().EnUniChaine(), U("abc"));
    EXPECT_TRUE(lu.DonneAttributs().empty());
}

TEST_F(HoteTexte, SansVueLeDocumentNeRepondRien) {
    DocumentQtEssai document("Bonjour.", "Sans titre", &monRegistre);
    document.RetireVue();
    HoteTexteDocument& hote = document.Hote();
    std::int32_t debut = 0;
    std::int32_t fin = 0;
    std::int32_t position = 0;
    // The length has no optional to say "no answer", so -1 does; 0 would be the valid length of an
    // empty text.
    EXPECT_EQ(hote.DonneLongueurTexte(), -1);
    EXPECT_FALSE(hote.DonneSelection(debut, fin));
    EXPECT_FALSE(hote.DonnePlage(0, 3));
    EXPECT_FALSE(hote.RemplacePlageTexte(0, 3, U("x")));
    EXPECT_FALSE(hote.SelectionnePlageTexte(0, 3));
    EXPECT_FALSE(hote.DonneContexteMot(0, 3, position));
    EXPECT_FALSE(hote.AmeneApplicationDevant());
    EXPECT_TRUE(hote.ChercheLesZones().empty());
    EXPECT_FALSE(hote.PeutCorrigerPlage(0, 3, U("Bon")));
}

TEST_F(HoteTexte, UneSeuleZoneAvecLeTexteEntierEtLaSelection) {
    DocumentQtEssai vide("", "Sans titre", &monRegistre);
    // An empty text gives no zone at all rather than a zone of length 0.
    EXPECT_TRUE(vide.Hote().ChercheLesZones().empty());

    DocumentQtEssai document("Bonjour!", "Sans titre", &monRegistre);
    // An insertion point after the last character: 8 is also the length of "Bonjour!". It counts
    // as a selection, with equal bounds.
    document.MetsSelection(8, 0);
    // Starts at true so that finding false proves the call wrote it: the zones are returned at
    // once and the caller has nothing to wait for.
    bool enAttente = true;
    const std::vector<QuilProtoTexteur::Zone> zones = document.Hote().ChercheLesZonesACorriger(enAttente);
    EXPECT_FALSE(enAttente);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].texte, U("Bonjour!"));
    EXPECT_EQ(zones[0].debutSelection, 8);
    EXPECT_EQ(zones[0].finSelection, 8);
    EXPECT_EQ(zones[0].numero, 0);
    EXPECT_TRUE(zones[0].aUneSelection);
}

TEST_F(HoteTexte, LesRemplacementsSeSuiventDansUnSeulPasDAnnulationJusquALaProchaineLecture) {
    struct Cas {
        bool lectureEntreDeux;
    };
    for (const Cas c : {Cas{false}, Cas{true}}) {
        SCOPED_TRACE(c.lectureEntreDeux);
        DocumentQtEssai document("Il a manger des pomme.", "Sans titre", &monRegistre);
        QTextDocument* texte = document.edition.document();
        // Forgets how the initial text was set, so that the undo steps counted below come from the
        // replacements alone.
        texte->clearUndoRedoStacks();
        HoteTexteDocument& hote = document.Hote();
        // The first replacement opens an edit group that stays open after the call, ready to take
        // in the next one.
        ASSERT_TRUE(hote.RemplacePlageTexte(5, 11, U("mangé")));
        EXPECT_TRUE(hote.EstEnEdition());
        if (c.lectureEntreDeux) {
            // The returned length is ignored: the call is made because a read closes the open
            // group, and the next replacement then starts another undo step.
            hote.DonneLongueurTexte();
            EXPECT_FALSE(hote.EstEnEdition());
        }
        // The positions are those of the text already corrected. "manger" lost a character, so
        // "pomme" moved from 16 to 15.
        ASSERT_TRUE(hote.RemplacePlageTexte(15, 20, U("pommes")));
        EXPECT_EQ(document.Texte(), QStringLiteral("Il a mangé des pommes."));
        // Closes the last group before undoing, so that undo meets finished steps.
        hote.FinaliseEdition();
        texte->undo();
        // One undo has been made. Without a read it took back both replacements and nothing is
        // left to undo; with a read it took back "pommes" alone and the correction of "manger"
        // remains as a second step.
        EXPECT_EQ(texte->isUndoAvailable(), c.lectureEntreDeux);
        EXPECT_EQ(document.Texte(), c.lectureEntreDeux ? QStringLiteral("Il a mangé des pomme.")
                                                       : QStringLiteral("Il a manger des pomme."));
    }
}

TEST_F(HoteTexte, LesModificationsDepuisLaSynchronisation) {
    DocumentQtEssai document("Il a manger.", "Sans titre", &monRegistre);
    HoteTexteDocument& hote = document.Hote();
    hote.SynchroFinie();
    EXPECT_FALSE(hote.TexteModifieDepuisSynchro());

    ASSERT_TRUE(hote.RemplacePlageTexte(5, 11, U("mangé")));
    EXPECT_TRUE(hote.TexteModifieDepuisSynchro()) << "a replacement";
    hote.SynchroFinie();
    EXPECT_FALSE(hote.TexteModifieDepuisSynchro()) << "the group's own change notice is no user edit";

    // The user types: the corrector must read again, and what it saw no longer stands.
    hote.FinaliseEdition();
    EXPECT_TRUE(hote.PeutCorrigerPlage(0, 2, U("Il")));
    // Edits the document through a separate cursor, past the host, as typing does. The text now
    // begins with "EIl", so the range 0 to 2 holds "EI" and no longer the "Il" announced by the
    // corrector.
    QTextCursor curseur(document.edition.document());
    curseur.setPosition(0);
    curseur.insertText(QStringLiteral("E"));
    EXPECT_TRUE(hote.TexteModifieDepuisSynchro());
    EXPECT_FALSE(hote.PeutCorrigerPlage(0, 2, U("Il")));
}

TEST_F(HoteTexte, UneVueEnLectureSeuleRefuseLeRemplacement) {
    DocumentQtEssai document("Il a manger.", "Sans titre", &monRegistre);
    document.edition.setReadOnly(true);
    EXPECT_FALSE(document.Hote().RemplacePlageTexte(5, 11, U("mangé")));
    // The refusal comes without opening an edit group, so there is nothing to close afterwards.
    EXPECT_FALSE(document.Hote().EstEnEdition());
    document.edition.setReadOnly(false);
    // A replacement is refused when its end passes the 12 characters of the text, whereas reading
    // a range with DonnePlage cuts it. Cutting here would replace something other than what was
    // asked.
    EXPECT_FALSE(document.Hote().RemplacePlageTexte(5, 40, U("mangé"))) << "beyond the text";
    EXPECT_EQ(document.Texte(), QStringLiteral("Il a manger."));
}

TEST_F(HoteTexte, LeContexteDUnMotEstSaPhrase) {
    DocumentQtEssai document("Bonjour. Il a manger une pomme. Au revoir.", "Sans titre", &monRegistre);
    std::int32_t position = -1;
    const std::optional<UniChaine> phrase = document.Hote().DonneContexteMot(14, 20, position);
    ASSERT_TRUE(phrase);
    // The neighbouring sentences and the blanks between them are left out. The word at 14 is
    // therefore at 5 in the sentence, which begins at 9.
    EXPECT_EQ(*phrase, U("Il a manger une pomme."));
    EXPECT_EQ(position, 5);
}

TEST_F(HoteTexte, LesFinsDeParagrapheEtLesEspacesInsecablesGardentLeursPositions) {
    DocumentQtEssai document("Oui\u00a0!\nIl a manger.", "Sans titre", &monRegistre);
    HoteTexteDocument& hote = document.Hote();
    // The no-break space at 3 and the line end at 5 each take one position and come back as
    // themselves. The second line thus starts at 6, and "manger" lies at 11 to 17.
    EXPECT_EQ(hote.DonnePlage(0, 6), U("Oui\u00a0!\n"));
    ASSERT_TRUE(hote.RemplacePlageTexte(11, 17, U("mangé")));
    EXPECT_EQ(document.Texte(), QStringLiteral("Oui !\nIl a mangé."));
    // The end is now 16, since the corrected word is one character shorter.
    EXPECT_TRUE(hote.SelectionnePlageTexte(11, 16));
    EXPECT_EQ(document.edition.textCursor().selectedText(), QStringLiteral("mangé"));
}

} // namespace
