// The dictionaries' navigation in the real program: a start that finds a remembered language gone
// clears the dictionaries' history and recent requests through a controller without window, and the
// quit keeps them cleared.

#include "EcranEssai.h"
#include "NomsCasEssai.h"
#include "ProgrammeEssai.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace bout_en_bout;

TEST(NavigationDictionnaires, UneLangueDisparueEffaceLHistoriqueDesDictionnaires) {
    UtilisateurEssai utilisateur(NomTest());
    // English remembered as active while only French is asked of the engine.
    utilisateur.EcrisReglages(std::string(R"({"bibliotheque": {"langueActives": 6,
        "histEtats": ["etat-a", "etat-b"], "histFleches": [0, 1],
        "requetesRecentes": "maison||||0||0|1"},
        "com.tolvane.lexivor.langues": "fr", )") +
                              kSansFenetreAuDemarrage + "}");
    ProgrammeEssai programme(utilisateur, {});
    ASSERT_TRUE(utilisateur.AttendsNomQuillane(true)) << programme.Journal();
    TermineNormalement(programme);
    // The guides' navigation is cleared too, silently.
    EXPECT_FALSE(programme.Erreurs().contains(QStringLiteral("(alerte)"))) << programme.Journal();

    // The visited states are gone; the clearing shows the product's name, the one entry left.
    const QJsonObject bibliotheque = LisJson(utilisateur).value(QStringLiteral("bibliotheque")).toObject();
    const QJsonArray etats = bibliotheque.value(QStringLiteral("histEtats")).toArray();
    EXPECT_LE(etats.size(), 1) << utilisateur.LisReglages();
    for (const QJsonValue& etat : etats)
        EXPECT_TRUE(etat.toString().contains(QStringLiteral("<ChaineCourante>Quillane</ChaineCourante>")))
            << etat.toString().toStdString();
    EXPECT_EQ(bibliotheque.value(QStringLiteral("histFleches")).toArray().size(), etats.size())
        << utilisateur.LisReglages();
    EXPECT_TRUE(bibliotheque.value(QStringLiteral("requetesRecentes")).toString().isEmpty())
        << utilisateur.LisReglages();
    // The dictionaries were cleared: no alert says their module is missing.
    EXPECT_FALSE(programme.Erreurs().contains(QStringLiteral("cette version : dictionnaires"))) << programme.Journal();
}

} // namespace
