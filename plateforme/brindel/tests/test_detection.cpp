// Finding LibreOffice's Writer on a made-up machine: none, Debian's alone, Debian's beside upstream
// ones, with their versions and desktop entries; and the texts the versions are read from.

#include "InstallationFactice.h"

#include "brindel/IARechercheApplications.h"
#include "brindel/InstallationsLibreOffice.h"

namespace {

using DetectionEssai = InstallationFactice;

TEST_F(DetectionEssai, AucuneInstallation) {
    EXPECT_TRUE(TrouveInstallationsLibreOffice(environnement.racines).empty());
    // An office program without Writer is no word processor.
    Ecris(racine / "usr/lib/libreoffice/program/soffice", "");
    // Writer's library, which CreeInstallation would add, is the only file of the three still
    // lacking.
    Ecris(racine / "usr/lib/libreoffice/program/unopkg", "");
    EXPECT_TRUE(TrouveInstallationsLibreOffice(environnement.racines).empty());
}

TEST_F(DetectionEssai, DebianSeuleAvecLaVersionDuPaquet) {
    CreeDebian("4:7.4.7-1+deb12u14");
    // Two names are offered, and the one expected below is the plain Name, not the French one.
    Ecris(racine / "applications/libreoffice-writer.desktop",
          "[Desktop Entry]\nType=Application\nName=LibreOffice Writer\nName[fr]=Traitement de texte\n"
          "Exec=libreoffice --writer %U\n");
    const std::vector<InstallationLibreOffice> trouvees = TrouveInstallationsLibreOffice(environnement.racines);
    ASSERT_EQ(trouvees.size(), 1u);
    EXPECT_TRUE(trouvees[0].debian);
    EXPECT_EQ(trouvees[0].identificateur.EnUTF8(), "libreoffice-writer");
    // The epoch before the colon and everything from the dash on are dropped: 4:7.4.7-1+deb12u14
    // becomes 7.4.7.
    EXPECT_EQ(trouvees[0].version.EnUTF8(), "7.4.7");
    EXPECT_EQ(trouvees[0].unopkg, (racine / "usr/lib/libreoffice/program/unopkg").string());
    EXPECT_EQ(IAApplication(trouvees[0]).nomAvecVersion().EnUTF8(), "LibreOffice Writer 7.4.7");
}

TEST_F(DetectionEssai, DebianEtAmontAvecLeursVersions) {
    CreeDebian("1:7.4.7-1");
    // The two upstream folders give their version under different keys, BuildVersion and
    // ProductVersion, and both must be read.
    CreeInstallation(racine / "opt/libreoffice7.6", "BuildVersion=7.6.4.1");
    CreeInstallation(racine / "opt/libreoffice24.2", "ProductVersion=24.2.0");
    // Only 7.6 gets a desktop entry of its own, so its name is "LibreOffice 7.6 Writer" while 24.2
    // falls back to "LibreOffice Writer".
    Ecris(racine / "opt/libreoffice7.6/share/xdg/writer.desktop",
          "[Desktop Entry]\nType=Application\nName=LibreOffice 7.6 Writer\n");
    // Not an installation: no office program.
    fs::create_directories(racine / "opt/libreoffice-vide");

    IAIntegration integration(environnement);
    const std::vector<std::shared_ptr<IAApplication>> applications = integration.chercheApplications();
    ASSERT_EQ(applications.size(), 3u);
    // Debian's comes first, then the upstream ones. 24.2 before 7.6 fits newest first as well as
    // plain name order, so neither rule can be read from this test alone.
    EXPECT_EQ(applications[0]->nomAvecVersion().EnUTF8(), "LibreOffice Writer 7.4.7");
    // The identifier is the installation folder's name followed by "-writer".
    EXPECT_EQ(applications[1]->identificateur().EnUTF8(), "libreoffice24.2-writer");
    EXPECT_EQ(applications[1]->nomAvecVersion().EnUTF8(), "LibreOffice Writer 24.2.0");
    EXPECT_EQ(applications[2]->identificateur().EnUTF8(), "libreoffice7.6-writer");
    EXPECT_EQ(applications[2]->nomAvecVersion().EnUTF8(), "LibreOffice 7.6 Writer 7.6.4.1");
    EXPECT_FALSE(applications[2]->installation().debian);
    // The journal is created by a run of the made-up unopkg, so its absence shows that the search
    // did not call it for a version or a listing.
    EXPECT_FALSE(fs::exists(Journal())) << "detection starts no program";
}

// A staged machine is searched only when named; the variable that once named one changes nothing.
TEST_F(DetectionEssai, UneMachineMiseEnScenePassePourArgumentJamaisParLEnvironnement) {
    CreeInstallation(racine / "opt/libreoffice24.2", "ProductVersion=24.2.0");
    const std::vector<InstallationLibreOffice> trouvees = TrouveInstallationsLibreOffice(DonneRacinesSous(racine.string()));
    ASSERT_EQ(trouvees.size(), 1u);
    EXPECT_EQ(trouvees[0].identificateur.EnUTF8(), "libreoffice24.2-writer");

    // The fixture does not save this variable, so it is cleared by hand as soon as both sets of
    // roots are built. They have to be built while it is set, or the test would prove nothing.
    Mets("BRINDEL_RACINE", racine.string());
    const IARacinesRecherche machine = IAEnvironnementIntegration().racines;
    const IARacinesRecherche sousRien = DonneRacinesSous("");
    ::unsetenv("BRINDEL_RACINE");
    // Both must name the real system's folders, with no trace of the temporary one.
    for (const IARacinesRecherche& racines : {machine, sousRien}) {
        EXPECT_EQ(racines.dossierDebian, "/usr/lib/libreoffice");
        EXPECT_EQ(racines.dossiersAmont, std::vector<std::string>{"/opt"});
        EXPECT_TRUE(racines.dossiersApplications.empty());
        EXPECT_EQ(racines.statutDpkg, "/var/lib/dpkg/status");
    }
}

TEST_F(DetectionEssai, SansVersionLeNomSeul) {
    // Without a versionrc the version stays empty, and the full name must then end with the name
    // itself, with no trailing blank.
    CreeInstallation(racine / "opt/libreoffice", "");
    const std::vector<InstallationLibreOffice> trouvees = TrouveInstallationsLibreOffice(environnement.racines);
    ASSERT_EQ(trouvees.size(), 1u);
    EXPECT_EQ(IAApplication(trouvees[0]).nomAvecVersion().EnUTF8(), "LibreOffice Writer");
}

TEST(VersionsLibreOffice, StatutDpkgEtVersionrc) {
    // The first record is a removed package whose configuration files remain: its name is asked
    // for, but its 7.0 must be passed over for the installed 7.4.7. The last record ends without a
    // blank line and must still be read.
    const std::string statut = "Package: libreoffice-writer\nStatus: deinstall ok config-files\nVersion: 4:7.0-1\n\n"
                               "Package: libreoffice-writer-nogui\nStatus: install ok installed\nVersion: 4:7.4.7-1+deb12u1\n";
    EXPECT_EQ(DonneVersionPaquetInstalle(statut, {"libreoffice-writer", "libreoffice-writer-nogui"}), "7.4.7");
    EXPECT_EQ(DonneVersionPaquetInstalle(statut, {"libreoffice-writer"}), "") << "removed, not installed";
    // The package name must match whole: here the wanted name is only the end of a longer one.
    EXPECT_EQ(DonneVersionPaquetInstalle("Package: xlibreoffice-writer\nStatus: install ok installed\nVersion: 1\n",
                                         {"libreoffice-writer"}),
              "");
    // A BuildVersion with no value does not hide the ProductVersion after it.
    EXPECT_EQ(DonneVersionVersionrc("[Version]\nBuildVersion=\nProductVersion=7.6\n"), "7.6");
    // A buildid line is not taken for a version, although it holds digits.
    EXPECT_EQ(DonneVersionVersionrc("[Version]\nbuildid=40(Build:2)\n"), "");
}

TEST_F(DetectionEssai, LaRechercheDitSesResultatsAuDelegueAvantDeRendre) {
    // Writes down each call in order, so that the sequence can be compared and not just the number
    // of calls.
    struct Delegue : IARechercheApplicationsDeleguay {
        std::vector<std::string> recus;
        void rechercheApplications_aTrouvayApplicationsPourIntegrations(IARechercheApplications&,
                                                                       const IAResultats& r) override {
            recus.push_back("trouvé " + std::to_string(r.size()));
        }
        void rechercheApplicationsAnnulee(IARechercheApplications&) override { recus.push_back("annulée"); }
        void verifieLesConditionsTerminay(IARechercheApplications&) override { recus.push_back("conditions"); }
    } delegue;
    CreeDebian("1:7.4.7-1");
    IARechercheApplications recherche;
    // The search gets a bare pointer; delegue is declared before recherche and so outlives it.
    recherche.metsDeleguay(&delegue);
    const IAResultats resultats = recherche.trouveApplicationsPourIntegrations(IAListeIntegrations::liste(environnement));
    ASSERT_EQ(resultats.size(), 1u);
    EXPECT_EQ(resultats[0].front().listeApplications().size(), 1u);
    EXPECT_EQ(resultats[0].front().integration().critere().identificateur().EnUTF8(), "libreoffice-writer");
    // No event loop turns between the search and this check, so the delegate must have been called
    // before the search returned: results first, then the end of the conditions check.
    EXPECT_EQ(delegue.recus, (std::vector<std::string>{"trouvé 1", "conditions"}));
    recherche.trouveApplicationsPourIntegrations({});
    // A search given no integration at all ends by telling the delegate it was cancelled.
    EXPECT_EQ(delegue.recus.back(), "annulée");
}

} // namespace
