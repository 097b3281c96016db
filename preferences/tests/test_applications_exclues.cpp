// The sheet of excluded applications: desktop entries of a temporary XDG data folder added, hidden from
// the open panel when already listed in the same version, refused when malformed; the list stored in
// the agent's domain without icons, and read back leniently.

#include "preferences/ListeApplicationsExclues.h"
#include "preferences/PreferencesMenuContextuel.h"

#include "application/StockPreferences.h"
#include "application/tests/FixtureAppli.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QFileDialog>
#include <QIcon>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Gives each test a started application, a folder for desktop entries and a fresh list. The tests
// write entries with Entree and look at the stored result through Stockee.
class ApplicationsExcluesEssai : public AppliEssai {
protected:
    // The application is started and the folder created before the list is built, because the list
    // reads the stored exclusions on construction.
    void SetUp() override {
        CreeAppliDemarree();
        dossier = monDossier.Chemin() / "donnees" / "applications";
        std::filesystem::create_directories(dossier);
        liste = std::make_unique<ListeApplicationsExclues>();
    }
    // A desktop entry of the user's application folder; its path.
    QString Entree(const std::string& fichier, const std::string& contenu) {
        // The file name sets the identity of the application, so a second call with the same name
        // replaces the entry; this is how a test plays an update.
        const auto chemin = dossier / fichier;
        essai::EcrisFichier(chemin, contenu);
        return QString::fromStdString(chemin.string());
    }
    // The icon path leads to no file on purpose: the tests compare the icon's name and need no
    // image. The version goes in the X-AppImage-Version key.
    static std::string Application(const std::string& nom, const std::string& version) {
        return "[Desktop Entry]\nType=Application\nName=" + nom + "\nExec=/bin/true\nIcon=/nulle/part/icone.png\n" +
               "X-AppImage-Version=" + version + "\n";
    }
    sdd::Valeur Stockee() const {
        // Opens the agent's domain anew at each call, so a test sees what was saved and not what
        // the list holds in memory.
        return StockPreferences(kDomaineAgentQuillane).Donne(UniChaine("ApplicationsExcluesMC64Bits"));
    }

    std::filesystem::path dossier;
    std::unique_ptr<ListeApplicationsExclues> liste;
};

// Follows one entry all the way: from the desktop file to the list, then to the stored array, then
// to a second list that reads it back.
TEST_F(ApplicationsExcluesEssai, UneApplicationAjouteeEstStockeeSansIcone) {
    ASSERT_TRUE(liste->ajouteApplicationDepuisEntree(Entree("org.exemple.Redac.desktop", Application("Rédac", "2.1"))));
    ASSERT_EQ(liste->mesExceptions().size(), 1u);
    const ApplicationExclue& redac = liste->mesExceptions()[0];
    // The identifier is the file name without its .desktop suffix, not the Name key.
    EXPECT_EQ(redac.identifiant, UniChaine("org.exemple.Redac"));
    EXPECT_EQ(redac.nom, UniChaine("Rédac"));
    EXPECT_EQ(redac.version, UniChaine("2.1"));
    ASSERT_TRUE(liste->sauvegarderApplicationExclues());
    const sdd::Valeur stockee = Stockee();
    ASSERT_TRUE(stockee.EstTableau()) << stockee;
    ASSERT_EQ(stockee.Taille(), 1u);
    const sdd::Valeur& element = stockee.DonneElement(0);
    // The count guards against an extra key slipping into the stored form, and the null result
    // below confirms that icone is not one of the four.
    EXPECT_EQ(element.Taille(), 4u) << element;
    EXPECT_EQ(*element.Cherche(UniChaine("CFBundleIdentifier")), sdd::Valeur("org.exemple.Redac"));
    EXPECT_EQ(*element.Cherche(UniChaine("CFBundleVersion")), sdd::Valeur("2.1"));
    EXPECT_EQ(element.Cherche(UniChaine("icone")), nullptr);

    // Read back: the same entry, still installed.
    ListeApplicationsExclues relue;
    // The second list is never told to read: its constructor does it. The icon's name is not
    // stored, so finding it again shows that it was looked up in the entry that is still
    // installed.
    ASSERT_EQ(relue.mesExceptions().size(), 1u);
    EXPECT_EQ(relue.mesExceptions()[0].nom, UniChaine("Rédac"));
    EXPECT_EQ(relue.mesExceptions()[0].nomIcone, UniChaine("/nulle/part/icone.png"));
}

// Two entries are the same only if identifier and version both match: 2.1 is hidden once listed,
// while 3.0 of the same file is shown and can be added.
TEST_F(ApplicationsExcluesEssai, LaMemeVersionEstCacheeUneAutreVersionDonneUneSecondeEntree) {
    const QString v1 = Entree("org.exemple.Redac.desktop", Application("Rédac", "2.1"));
    ASSERT_TRUE(liste->ajouteApplicationDepuisEntree(v1));
    EXPECT_FALSE(liste->panelShouldShowFilename(v1));
    // A folder stays visible whatever the list holds, or the user could not browse to an
    // application.
    EXPECT_TRUE(liste->panelShouldShowFilename(QString::fromStdString(dossier.string())));
    // The same application, updated.
    const QString v2 = Entree("org.exemple.Redac.desktop", Application("Rédac", "3.0"));
    // Both paths are the same string; what changes the answer is the version now written in the
    // file.
    EXPECT_TRUE(liste->panelShouldShowFilename(v2));
    ASSERT_TRUE(liste->ajouteApplicationDepuisEntree(v2));
    ASSERT_EQ(liste->mesExceptions().size(), 2u);
    EXPECT_EQ(liste->mesExceptions()[1].version, UniChaine("3.0"));
    EXPECT_FALSE(liste->panelShouldShowFilename(v2));
}

// Each refused entry must raise exactly one alert that names the file, and must leave the list as
// it was.
TEST_F(ApplicationsExcluesEssai, UneEntreeMalFormeeEstRefuseeAvecSonNom) {
    struct Cas {
        const char* fichier;
        const char* contenu;
    };
    const Cas cas[] = {
        {"sans-groupe.desktop", "Name=Rien\nType=Application\n"},
        {"sans-nom.desktop", "[Desktop Entry]\nType=Application\n"},
        {"lien.desktop", "[Desktop Entry]\nType=Link\nName=Lien\nURL=https://exemple.org\n"},
        {"binaire.desktop", "\xff\xfe\x00\x01"},
    };
    // A valid entry goes in first, so the count of 1 after each refusal shows both that nothing
    // was added and that nothing was lost.
    ASSERT_TRUE(liste->ajouteApplicationDepuisEntree(Entree("bonne.desktop", Application("Bonne", "1"))));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        // The alerts pile up in the fixture, so they are cleared before each case to count only
        // its own.
        afficheur.alertes.clear();
        EXPECT_FALSE(liste->ajouteApplicationDepuisEntree(Entree(c.fichier, c.contenu)));
        ASSERT_EQ(afficheur.alertes.size(), 1u);
        EXPECT_NE(afficheur.alertes[0].info.DonneMessage().EnUTF8().find(c.fichier), std::string::npos)
            << afficheur.alertes[0].info.DonneMessage().EnUTF8();
        EXPECT_EQ(liste->mesExceptions().size(), 1u);
    }
}

TEST_F(ApplicationsExcluesEssai, EnleverSansSelectionNeChangeRienEtUneListeVideEstUnTableauVide) {
    ASSERT_TRUE(liste->ajouteApplicationDepuisEntree(Entree("a.desktop", Application("A", "1"))));
    ASSERT_TRUE(liste->ajouteApplicationDepuisEntree(Entree("b.desktop", Application("B", "1"))));
    QWidget fenetre;
    liste->afficherFeuilletApplicationsExclues(&fenetre);
    ASSERT_NE(liste->maVueExceptions(), nullptr);
    EXPECT_EQ(liste->feuillet()->windowModality(), Qt::WindowModal);
    // The argument 1 asks for a removal and 0, used in the open panel's test, for an addition.
    // Nothing is selected yet, so both entries stay.
    liste->ajouterApplicationExclue(1);
    EXPECT_EQ(liste->mesExceptions().size(), 2u);

    // Removing row 0 takes out A; finding B in first place shows that the selected row went and
    // not the last one.
    liste->maVueExceptions()->selectRow(0);
    liste->ajouterApplicationExclue(1);
    ASSERT_EQ(liste->mesExceptions().size(), 1u);
    EXPECT_EQ(liste->mesExceptions()[0].nom, UniChaine("B"));
    liste->maVueExceptions()->selectAll();
    liste->supprimerApplicationExclue();
    EXPECT_TRUE(liste->mesExceptions().empty());
    ASSERT_TRUE(liste->sauvegarderApplicationExclues());
    // An emptied list is stored as an empty array, not as a missing value, so the save really
    // replaces the earlier content.
    EXPECT_EQ(Stockee(), sdd::Valeur::NouveauTableau());
    liste->fermerFeuilletApplicationsExclues();
}

// What another program may have stored: anything but an array reads as an empty list; an application
// no longer installed stays, without an icon.
TEST_F(ApplicationsExcluesEssai, UneValeurStockeeQuiNEstPasUnTableauSeLitVide) {
    for (const sdd::Valeur& valeur : {sdd::Valeur("texte"), sdd::Valeur(std::int64_t(3)),
                                      sdd::Valeur::NouveauDictionnaire()}) {
        SCOPED_TRACE(valeur.EnJSON(false));
        {
            // The block ends the life of this StockPreferences, after Synchronise, before the list
            // reads the domain.
            StockPreferences agent(kDomaineAgentQuillane);
            agent.Mets(UniChaine("ApplicationsExcluesMC64Bits"), valeur);
            ASSERT_TRUE(agent.Synchronise());
        }
        liste->lireApplicationsExclues();
        EXPECT_TRUE(liste->mesExceptions().empty());
    }
    // One array mixes a dictionary without a version and a plain string. The first is kept and the
    // second skipped, so a bad element does not cost the whole list.
    sdd::Valeur tableau = sdd::Valeur::NouveauTableau();
    sdd::Valeur disparue = sdd::Valeur::NouveauDictionnaire();
    disparue[UniChaine("CFBundleIdentifier")] = UniChaine("org.exemple.Disparue");
    disparue[UniChaine("CFBundleName")] = UniChaine("Disparue");
    tableau.Ajoute(disparue);
    tableau.Ajoute(sdd::Valeur("pas un dictionnaire"));
    {
        StockPreferences agent(kDomaineAgentQuillane);
        agent.Mets(UniChaine("ApplicationsExcluesMC64Bits"), tableau);
        ASSERT_TRUE(agent.Synchronise());
    }
    liste->lireApplicationsExclues();
    ASSERT_EQ(liste->mesExceptions().size(), 1u);
    EXPECT_EQ(liste->mesExceptions()[0].nom, UniChaine("Disparue"));
    // No desktop entry was written for this application, so there is nothing to take an icon from.
    EXPECT_TRUE(liste->icone(0).isNull());
}

// The open panel is ours, on the application folders, and asks the sheet what to show.
TEST_F(ApplicationsExcluesEssai, LePanneauDOuvertureFiltreParLaListe) {
    const QString v1 = Entree("org.exemple.Redac.desktop", Application("Rédac", "2.1"));
    ASSERT_TRUE(liste->ajouteApplicationDepuisEntree(v1));
    QWidget fenetre;
    fenetre.resize(500, 400);
    liste->afficherFeuilletApplicationsExclues(&fenetre);
    liste->ajouterApplicationExclue(0);
    QFileDialog* panneau = liste->panneauOuverture();
    ASSERT_NE(panneau, nullptr);
    EXPECT_TRUE(panneau->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_NE(dynamic_cast<FiltreApplicationsExclues*>(panneau->proxyModel()), nullptr);
    // Both sides are made canonical, so that a symbolic link in the path of the temporary folder
    // does not make equal folders differ.
    EXPECT_EQ(QDir(panneau->directory()).canonicalPath(), QDir(QString::fromStdString(dossier.string())).canonicalPath());
    // OK on a chosen file adds it.
    const QString autre = Entree("org.exemple.Autre.desktop", Application("Autre", "1.0"));
    // Sends the dialog's own signal in place of a click on OK, which tests the connection without
    // driving the dialog's widgets.
    emit panneau->fileSelected(autre);
    EXPECT_EQ(liste->mesExceptions().size(), 2u);
    // The sheet's picture, with its two entries.
    panneau->reject();
    liste->feuillet()->resize(480, 300);
    // The test requires that the picture can be saved, but compares it with nothing; it is there
    // to be looked at.
    EXPECT_TRUE(liste->feuillet()->grab().save(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/feuillet-applications-exclues.png")));
    liste->fermerFeuilletApplicationsExclues();
}

} // namespace
