/*
 * Checks the lookup that turns an error number into its French text, and the alert object built
 * from such numbers. One test pins exact wordings and another pins which numbers have a text at
 * all. The alert test then leans on that lookup, comparing the alert's texts with what the lookup
 * returns for the expected number. The tests share no state.
 */
#include "application/MessagesApplication.h"

#include "fondrel/UniChaine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Message(int numero) {
    return DonneMessageErreur(numero).EnUTF8();
}

TEST(MessagesApplication, TexteDuNumero) {
    const struct {
        int numero;
        const char* attendu;
    } cas[] = {
        {0, "Une erreur de type indéfini s\u2019est produite (code 0)."},
        {2, "Votre écran est trop petit."},
        // The product name fills the text; no-break spaces keep the size on one line.
        {3, "Pour utiliser Quillane avec plus d\u2019efficacité, il est recommandé d\u2019utiliser un écran "
            "d\u2019au moins 800\u00A0x\u00A0600."},
        {8, "Les guides ne peuvent être utilisés."},
        {20, "Impossible d\u2019écrire les préférences."},
        {23, "Le correcteur n\u2019a pas reçu de texte."},
        {25, "Vérifier les mots ayant une alerte dans la liste des mots."},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Message(c.numero), c.attendu) << "message " << c.numero;
}

TEST(MessagesApplication, NumeroHorsTableDonneUnTexteVide) {
    // The valid numbers form two runs, 0 to 8 and 20 to 25. The values here sit just outside them:
    // −1 and 26 at the outer ends, 9 and 19 at the two ends of the gap.
    for (int numero : {-1, 9, 19, 26, 1000})
        EXPECT_EQ(Message(numero), "") << "message " << numero;
    for (int numero : {0, 1, 2, 3, 4, 5, 6, 7, 8, 20, 21, 22, 23, 24, 25})
        EXPECT_NE(Message(numero), "") << "message " << numero;
}

TEST(MessagesApplication, AlerteErreur) {
    const struct {
        DAlerteInfo::eTypeDialogue type;
        int message, explication;
        int attenduMessage, attenduExplication; // −1: empty text
    } cas[] = {
        {DAlerteInfo::kTypeDialogueErreur, 5, 0, 5, -1},
        {DAlerteInfo::kTypeDialogueAvertissement, 8, 0, 8, -1},
        {DAlerteInfo::kTypeDialogueNote, 23, 22, 23, 22},
        {DAlerteInfo::kTypeDialogueQuestion, 24, 25, 24, 25},
        // 0 has a text, but as an explanation number it means none.
        {DAlerteInfo::kTypeDialogueErreur, 1, 0, 1, -1},
        {DAlerteInfo::kTypeDialogueErreur, 26, 99, -1, -1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "message " << c.message << ", explication " << c.explication);
        const DAlerteInfo alerte = CreeAlerteErreur(c.type, c.message, c.explication, -1, -1, -1);
        EXPECT_EQ(alerte.DonneTypeDialogue(), c.type);
        // An expected −1 works because the lookup gives an empty text for it. So the row with 26
        // and 99 requires both texts to be empty.
        EXPECT_EQ(alerte.DonneMessage().EnUTF8(), Message(c.attenduMessage));
        EXPECT_EQ(alerte.DonneExplication().EnUTF8(), Message(c.attenduExplication));
        EXPECT_TRUE(alerte.DonneTroisiemeTexte().EstVide());
    }
}

TEST(MessagesApplication, LAlerteGardeLeCodeEtLesValeurs) {
    // The last three arguments are left out here, so this also pins their default of −1.
    const DAlerteInfo sansCode = CreeAlerteErreur(DAlerteInfo::kTypeDialogueErreur, 5, 0);
    EXPECT_EQ(sansCode.DonneCode(), -1);
    EXPECT_EQ(sansCode.DonneValeurA(), -1);
    EXPECT_EQ(sansCode.DonneValeurB(), -1);

    const DAlerteInfo avecCode = CreeAlerteErreur(DAlerteInfo::kTypeDialogueErreur, 5, 0, 42, 7, 8);
    EXPECT_EQ(avecCode.DonneCode(), 42);
    EXPECT_EQ(avecCode.DonneValeurA(), 7);
    EXPECT_EQ(avecCode.DonneValeurB(), 8);
}

} // namespace
