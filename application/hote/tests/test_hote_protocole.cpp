// The program's document host seen as any host is: through the protocol interface, with the messages
// it answers, as an agent asks them before sending.

#include "DocumentsEssai.h"

#include "application/texteurs/RegistreTexteursLocaux.h"

#include <gtest/gtest.h>

namespace {

using essai::DocumentQtEssai;
using essai::U;

TEST(HoteTexteProtocole, LeDocumentDitCeQuIlSert) {
    // A registry of the test's own, passed to the document in place of the global one. It is
    // declared first so that it is destroyed after the document that was given its address.
    RegistreTexteursLocaux registre;
    DocumentQtEssai document("Bonjour.", "Sans titre", &registre);
    // Held by its protocol type, so the calls below see the host as an agent does, without the
    // methods that the concrete class adds.
    QuilProtoTexteur& hote = document.Hote();
    struct Cas {
        MessageTexteur message;
        bool servi;
    };
    const Cas cas[] = {
        {MessageTexteur::DonneLongueurTexte, true},
        {MessageTexteur::RemplacePlageTexte, true},
        {MessageTexteur::PeutCorrigerPlage, true},
        {MessageTexteur::DonneTexteAvecAttributs, true},
        {MessageTexteur::ChercheLesZonesACorriger, true},
        {MessageTexteur::SelectionnePlage, true},
        {MessageTexteur::DonneContexte, true},
        {MessageTexteur::SynchroFinie, true},
        {MessageTexteur::TexteModifieDepuisSynchro, true},
        {MessageTexteur::TexteurMeurt, true},
        // Mail messages and the older forms are not a document's.
        {MessageTexteur::DonneTexteCourriel, false},
        {MessageTexteur::MetsExclureTexteRepris, false},
        {MessageTexteur::DonneIdAgentTexteur, false},
        {MessageTexteur::RemplacePlageTexteUTF8, false},
        {MessageTexteur::RompsLienCorrecteur, false},
    };
    // Goes through the whole table even when a message fails, and prints its selector to tell
    // which one.
    for (const Cas& c : cas)
        EXPECT_EQ(hote.RepondA(c.message), c.servi) << DonneDescription(c.message).selecteur;
}

TEST(HoteTexteProtocole, LesMessagesRendentLeursReponsesEnResultat) {
    RegistreTexteursLocaux registre;
    DocumentQtEssai document("Bonjour. Il a manger une pomme.", "Sans titre", &registre);
    // Given as a start and a length: "Bonjour. " takes nine characters and "manger" begins five
    // further on, at 14, for six characters. The host reports bounds instead, 14 and 20.
    document.MetsSelection(14, 6);
    QuilProtoTexteur& hote = document.Hote();

    const std::vector<QuilProtoTexteur::Zone> zones = hote.ChercheLesZonesACorriger();
    ASSERT_EQ(zones.size(), 1u);
    // The zone covers the whole text, 9 characters for "Bonjour. " and 22 for the second sentence,
    // and not just the selected word.
    EXPECT_EQ(zones[0].longueur, 31);
    EXPECT_FALSE(zones[0].suiviDesModifications);

    const std::optional<QuilProtoTexteur::Selection> selection = hote.DonneSelection();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->debut, 14);
    EXPECT_EQ(selection->fin, 20);
    const std::optional<QuilProtoTexteur::Contexte> contexte = hote.DonneContexte(14, 20, 0);
    ASSERT_TRUE(contexte);
    EXPECT_EQ(contexte->texte, U("Il a manger une pomme."));
    // The position is relative to the returned sentence, not to the document: 14 minus the 9
    // characters that precede the sentence.
    EXPECT_EQ(contexte->position, 5);
    EXPECT_TRUE(hote.SelectionnePlage(0, 7, 0));
    EXPECT_EQ(document.edition.textCursor().selectedText(), QStringLiteral("Bonjour"));

    // Once the view is gone the host object can still be questioned. Its answers become empty
    // optionals and an empty list, which a caller must check before reading a value.
    document.RetireVue();
    EXPECT_FALSE(hote.DonneSelection());
    EXPECT_FALSE(hote.DonneContexte(14, 20, 0));
    EXPECT_TRUE(hote.ChercheLesZonesACorriger().empty());
}

} // namespace
