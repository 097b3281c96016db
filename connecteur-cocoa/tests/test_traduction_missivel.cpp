// The connector plug-in as the program loads it: its texts come from its own catalogue, found beside
// it, in the language the program hands over; the program's own translations are not touched.

#include "connecteur-cocoa/interfaces/PointsEntreeTexteurs.h"
#include "connecteur-cocoa/interfaces/ServicesProgramme.h"
#include "fondrel/Traduction.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

class ServicesEssai final : public InterfaceServicesProgramme {
public:
    eLangue langue = kAnglais;
    int questions = 0;

    InterfaceRegistreTexteursLocaux* DonneRegistreTexteursLocaux() override { return nullptr; }
    eLangue DonneLangueInterface() override {
        ++questions;
        return langue;
    }
    void AfficheAlerte(int, const UniChaine&, const UniChaine&) override {}
    bool ExclureTexteReprisCourriel() override { return true; }
    bool EnvoieCourrielParWebSocket(const UniChaine&, const UniChaine&) override { return false; }
};

const char* const kDescriptionFrancaise =
    "Accès au texte des courriels de Mail et d’Outlook, et des documents de Quillane";

TEST(TraductionMissivel, LExtensionChargeeParleLaLangueDuProgrammeDepuisSonCatalogue) {
    const std::string chemin = std::string(DOSSIER_MISSIVEL) + "/Missivel.so";
    void* poignee = ::dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(poignee, nullptr) << ::dlerror();
    auto mets =
        reinterpret_cast<FonctionMetsServicesProgramme>(::dlsym(poignee, kSymboleMetsServicesProgramme));
    auto description = reinterpret_cast<FonctionDonneDescriptionExtension>(
        ::dlsym(poignee, kSymboleDonneDescriptionExtension));
    ASSERT_NE(mets, nullptr);
    ASSERT_NE(description, nullptr);

    // Before the hand-over the plug-in speaks French.
    UniChaine texte;
    description(texte);
    EXPECT_EQ(texte.EnUTF8(), kDescriptionFrancaise);

    ServicesEssai services;
    mets(&services);
    EXPECT_GE(services.questions, 1);
    description(texte);
    EXPECT_EQ(texte.EnUTF8(), "Access to the text of mails in Mail and Outlook, and of Quillane’s documents");
    // The plug-in's translations are its own: the program's language was not changed.
    EXPECT_EQ(Traductions::DonneLanguePourApplicationCourante(), kFrancais);

    // The program switched back to French: the next call follows.
    services.langue = kFrancais;
    description(texte);
    EXPECT_EQ(texte.EnUTF8(), kDescriptionFrancaise);
    ::dlclose(poignee);

    // The catalogue came from the plug-in's folder: the program's catalogue folders hold none.
    AjouterAuxDomainesDeTraduction("missivel");
    _InitLocale(kAnglais);
    EXPECT_EQ(_TrD("missivel", kDescriptionFrancaise).EnUTF8(), kDescriptionFrancaise);
    _InitLocale(kFrancais);
}

} // namespace
