// « Orthographe de référence » in the real program: the corrector opened on "connait" (the 1990
// spelling) underlines it under the spelling of before the rectifications, and not under both.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

using namespace bout_en_bout;

bool DictionnaireToutesVariantes() {
    std::ifstream aff("/usr/share/hunspell/fr_FR.aff");
    std::stringstream texte;
    texte << aff.rdbuf();
    return texte.str().find("TOUTES VARIANTES") != std::string::npos;
}

class OrthographeAEcran : public UtilisateurAEcran {
protected:
    // The red of the corrector's findings once "Les enfant joue. Elle connait la ville." is analysed
    // under the setting (the first sentence's fault is there under both, so the analysis is seen done).
    // The second sentence's analysis follows the first one's: the screen is looked at again until
    // `suffit` says the count is what was awaited (at most 20 s, a loaded machine being slow), and the
    // last count is given either way.
    int RougeSous(int rectifications, const std::function<bool(int)>& suffit) {
        utilisateur->EcrisReglages(std::string("{") + kSansFenetreAuDemarrage +
                                   ", \"reglages\": {\"orthographe\": {\"rectifications\": " +
                                   std::to_string(rectifications) + "}}}");
        programme.emplace(*utilisateur,
                          QStringList{QStringLiteral("-correcteur"),
                                      QStringLiteral("Les enfant joue. Elle connait la ville.")},
                          QByteArray(), &*ecran);
        EXPECT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
        AttendsMarquesRouges(*ecran);
        QThread::msleep(3000);
        QImage vue = ecran->Capture();
        int rouge = CompteCouleur(vue, QColor(0xDE, 0, 0), 40);
        for (QDeadlineTimer limite(20000); !suffit(rouge) && !limite.hasExpired();) {
            QThread::msleep(500);
            vue = ecran->Capture();
            rouge = CompteCouleur(vue, QColor(0xDE, 0, 0), 40);
        }
        vue.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/orthographe-") + QString::number(rectifications) +
                 QStringLiteral(".png"));
        EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
        TermineNormalement(*programme);
        programme.reset();
        return rouge;
    }
};

} // namespace

TEST_F(OrthographeAEcran, ConnaitEstSouligneSelonLOrthographeDeReference) {
    if (!DictionnaireToutesVariantes())
        GTEST_SKIP() << "dictionnaire hunspell-fr-comprehensive absent";
    const int lesDeux = RougeSous(3, [](int rouge) { return rouge > 0; });
    const int traditionnelle = RougeSous(1, [lesDeux](int rouge) { return rouge > lesDeux + 20; });
    EXPECT_GT(lesDeux, 0) << "la faute d’accord";
    EXPECT_GT(traditionnelle, lesDeux + 20) << "« connait » souligné en orthographe traditionnelle";
}
