// The summaries under the list of works as the works get them from the program's analyser on the
// system's works: « maison » gives its definitions page a summary naming definitions and phrases, its
// synonyms page one, and its conjugation page none.

#include "MoteurSysteme.h"

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/CtrlOuvragesDictionnaires.h"
#include "lexivor/InterfaceAnalex.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using D = CtrlDictionnaires;

class ResumesOuvragesReels : public essai_ouvrages::MoteurSysteme {
protected:
    void SetUp() override {
        MoteurSysteme::SetUp();
        if (IsSkipped())
            return;
        if (!std::filesystem::exists("/usr/share/stardict/dic/XMLittre.ifo") ||
            !std::filesystem::exists("/usr/share/mythes/th_fr_FR_v2.idx"))
            GTEST_SKIP() << "stardict-xmlittre ou mythes-fr absent";
    }
};

} // namespace

TEST_F(ResumesOuvragesReels, MaisonDansLaListeDesOuvrages) {
    CtrlOuvragesDictionnaires ouvrages(nullptr, nullptr, nullptr);
    ouvrages.MetsLangue(kFrancais);
    const auto analex = InterfaceAnalex::CreeInstance();
    const auto maison = analex->DonneMotResultat(UniChaine(u"maison"), nullptr, kFrancais);
    ASSERT_NE(maison, nullptr);
    ouvrages.MetsAJourResumes(maison.get());
    const std::string definitions = ouvrages.DonneCtrlDictionnaires(D::kTypeDefinitions)->DonneResume().EnUTF8();
    EXPECT_NE(definitions.find("définitions"), std::string::npos) << definitions;
    EXPECT_NE(definitions.find("locutions"), std::string::npos) << definitions;
    EXPECT_NE(ouvrages.DonneCtrlDictionnaires(D::kTypeSynonymes)->DonneResume().EnUTF8().find("synonymes"),
              std::string::npos);
    EXPECT_TRUE(ouvrages.DonneCtrlDictionnaires(D::kTypeConjugaison)->DonneResume().EstVide());
}
