// The connector built in the tree: a valid zip whose description.xml holds the identifier and the
// version that the detection compares with unopkg's listing, and whose menu runs the script's
// commands; a binary of the build tree finds it.

#include "brindel/IAIntegration.h"
#include "fondrel/Processus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

std::string Extrait(const std::string& membre) {
    std::string sortie, erreurs;
    EXPECT_EQ(sdd::LanceProcessus({"unzip", "-p", BRINDEL_CONNECTEUR_OXT, membre}, &sortie, &erreurs,
                                  std::chrono::seconds(60)),
              0)
        << erreurs;
    return sortie;
}

TEST(ConnecteurLibreOffice, ArchiveValideAvecIdentifiantEtVersionComparees) {
    std::string sortie, erreurs;
    ASSERT_EQ(sdd::LanceProcessus({"unzip", "-t", BRINDEL_CONNECTEUR_OXT}, &sortie, &erreurs, std::chrono::seconds(60)), 0)
        << sortie << erreurs;
    EXPECT_NE(sortie.find("No errors detected"), std::string::npos) << sortie;

    const std::string description = Extrait("description.xml");
    EXPECT_NE(description.find(std::string("<identifier value=\"") + kIdentifiantConnecteurLibreOffice + "\"/>"),
              std::string::npos)
        << description;
    EXPECT_NE(description.find(std::string("<version value=\"") + DonneVersionConnecteur() + "\"/>"), std::string::npos)
        << description;

    const std::string manifeste = Extrait("META-INF/manifest.xml");
    EXPECT_NE(manifeste.find("manifest:full-path=\"Addons.xcu\""), std::string::npos);
    EXPECT_NE(manifeste.find("manifest:full-path=\"python\""), std::string::npos);

    // The "Quillane" menu: three commands, each a function the script exports, in the file the
    // extension is installed as.
    const std::string menu = Extrait("Addons.xcu");
    const std::string script = Extrait("python/quillane.py");
    EXPECT_NE(menu.find("<value>Quillane</value>"), std::string::npos);
    for (const char* commande : {"Correcteur", "Dictionnaires", "Guides"}) {
        SCOPED_TRACE(commande);
        EXPECT_NE(menu.find(std::string("<value>") + commande + "</value>"), std::string::npos);
        EXPECT_NE(menu.find(std::string("vnd.sun.star.script:") + kNomFichierConnecteurLibreOffice +
                            "|python|quillane.py$" + commande + "?language=Python&amp;location=user:uno_packages"),
                  std::string::npos);
        EXPECT_NE(script.find(std::string("def ") + commande + "(*arguments):"), std::string::npos);
    }
}

TEST(ConnecteurLibreOffice, UnBinaireDeLArbreLeTrouve) {
    EXPECT_EQ(DonneCheminConnecteurLibreOffice(), BRINDEL_CONNECTEUR_OXT);
}

} // namespace
