// The dictionaries window working for a document of the program's own, in the real program on the
// virtual screen: a document opened from a file, a word of it sent to the dictionaries from its
// window, a synonym put in its place by the dictionaries' replace button, and the file saved with
// it; and the menu bar's previous-search key going back to the first of two lookups.

#include "EcranEssai.h"
#include "NomsCasEssai.h"
#include "ProgrammeEssai.h"

#include <QRect>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace bout_en_bout;

class DictionnairesDocument : public UtilisateurAEcran {
protected:
    // The windows sit at the screen's top left (no window manager).
    // The document window: the word « maison » of its first line, its dictionaries button.
    static constexpr QPoint kMotMaison{50, 69};
    static constexpr QPoint kBoutonDictionnaires{586, 38};
    // The dictionaries window: the synonyms row of the list of works, « cabane » (the second synonym of
    // the French thesaurus's first line; « maison » has no homograph, so no bar above the page), the
    // replace button's main part, the page area.
    static constexpr QPoint kRangeeSynonymes{85, 185};
    static constexpr QPoint kSynonymeCabane{360, 183};
    static constexpr QPoint kBoutonRemplacer{722, 38};
    static constexpr QRect kZonePage{190, 85, 700, 510};
    static constexpr QRect kZonePanneau{548, 85, 340, 510};
    // A loaded machine takes its time to show a window.
    static constexpr int kDelaiFenetre = 60000;

    // The dark pixels of a zone (one in four looked at).
    static int Encre(const QImage& image, QRect zone) {
        const QImage partie = image.copy(zone);
        int n = 0;
        for (int y = 0; y < partie.height(); y += 2)
            for (int x = 0; x < partie.width(); x += 2)
                n += qGray(partie.pixel(x, y)) < 160;
        return n;
    }

    bool Sauve(const QImage& image, const char* nom) {
        return image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/%1.png").arg(QLatin1String(nom)));
    }
    // Clicks there and waits for the zone to change by more than `seuil` pixels; the screen then.
    QImage CliqueEtAttends(QPoint point, QRect zone, int seuil, const char* nom) {
        const QImage avant = ecran->Capture();
        EXPECT_TRUE(ecran->Clique(point.x(), point.y()));
        const QImage apres = AttendsEcranStable(*ecran, [&](const QImage& image) {
            return PixelsDifferents(image.copy(zone), avant.copy(zone)) > seuil;
        }, 40);
        EXPECT_GT(PixelsDifferents(apres.copy(zone), avant.copy(zone)), seuil) << nom;
        EXPECT_TRUE(Sauve(apres, nom));
        return apres;
    }
    void TermineSansAlerte() {
        EXPECT_FALSE(programme->Erreurs().contains(QStringLiteral("(alerte)"))) << programme->Journal();
        TermineNormalement(*programme);
    }
};

TEST_F(DictionnairesDocument, UnSynonymeRemplaceLeMotDuDocumentEnregistre) {
    const auto fichier = utilisateur->EcrisFichier("lettre.txt", "Une maison blanche.\n");
    programme.emplace(*utilisateur, QStringList{QString::fromStdString(fichier.string())}, QByteArray(), &*ecran);
    ASSERT_TRUE(ecran->AttendsFenetre(QRegularExpression(QStringLiteral("^lettre\\.txt")), kDelaiFenetre))
        << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme->Journal();
    // The text in, then the word selected with a double click.
    AttendsEcranStable(*ecran, [](const QImage& image) { return Encre(image, QRect(0, 60, 200, 20)) > 20; });
    ASSERT_TRUE(ecran->DoubleClique(kMotMaison.x(), kMotMaison.y()));
    QThread::msleep(500);

    // Sent to the dictionaries from the document's window: they open on the word.
    ASSERT_TRUE(ecran->Clique(kBoutonDictionnaires.x(), kBoutonDictionnaires.y()));
    ASSERT_TRUE(ecran->AttendsFenetre(kTitreDictionnaires, kDelaiFenetre))
        << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme->Journal();
    AttendsEcranStable(*ecran, [](const QImage& image) { return Encre(image, kZonePage) > 200; }, 40);
    CliqueEtAttends(kRangeeSynonymes, kZonePage, 500, "dictionnaires-document-synonymes");
    // The synonym chosen: the replace button will write it.
    CliqueEtAttends(kSynonymeCabane, kZonePanneau, 300, "dictionnaires-document-cabane");

    // The replace button writes the word into the document; the dictionaries window goes (the
    // setting's default) and the document's window comes back with the new word.
    ASSERT_TRUE(ecran->Clique(kBoutonRemplacer.x(), kBoutonRemplacer.y()));
    const QImage remplace = AttendsEcranStable(*ecran, [&](const QImage&) {
        return !ecran->DonneTitresFenetres().contains(QStringLiteral("Quillane - Dictionnaires"));
    }, 40);
    EXPECT_TRUE(Sauve(remplace, "dictionnaires-document-remplace"));

    // Saved: the file holds the synonym in place of the word.
    ASSERT_TRUE(ecran->DonneLeClavierA(QStringLiteral("^lettre\\.txt")));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+s")));
    std::string contenu;
    for (int essai = 0; essai < 40 && contenu != "Une cabane blanche.\n"; ++essai) {
        QThread::msleep(250);
        contenu = LisFichierTexte(fichier);
    }
    EXPECT_EQ(contenu, "Une cabane blanche.\n") << programme->Journal();
    TermineSansAlerte();
}

// Two lookups, then the previous-search key of the menu bar (Alt+Left) shows the first again.
TEST_F(DictionnairesDocument, LaRecherchePrecedenteAuClavierRevientAuPremierMot) {
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-dictionnaires"), QStringLiteral("maison")},
                      QByteArray(), &*ecran);
    ASSERT_TRUE(ecran->AttendsFenetre(kTitreDictionnaires, kDelaiFenetre))
        << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme->Journal();
    const QImage maison = AttendsEcranStable(*ecran, [](const QImage& image) { return Encre(image, kZonePage) > 200; }, 40);
    EXPECT_TRUE(Sauve(maison, "historique-dictionnaires-maison"));

    // The second word typed in the headword field and validated.
    ASSERT_TRUE(ecran->DonneLeClavierA(QStringLiteral("^Quillane - Dictionnaires$")));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(ecran->Tape(QStringLiteral("jardin")));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("Return")));
    // Its page shown whole (the page empties while the lookup runs).
    const QImage jardin = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return Encre(image, kZonePage) > 200 && PixelsDifferents(image.copy(kZonePage), maison.copy(kZonePage)) > 2000;
    }, 40);
    EXPECT_TRUE(Sauve(jardin, "historique-dictionnaires-jardin"));

    // Alt+Left: the first word's page again.
    ASSERT_TRUE(ecran->Touches(QStringLiteral("alt+Left")));
    const QImage retour = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return PixelsDifferents(image.copy(kZonePage), maison.copy(kZonePage)) <
               PixelsDifferents(image.copy(kZonePage), jardin.copy(kZonePage));
    }, 40);
    EXPECT_TRUE(Sauve(retour, "historique-dictionnaires-retour"));
    EXPECT_LT(PixelsDifferents(retour.copy(kZonePage), maison.copy(kZonePage)),
              PixelsDifferents(retour.copy(kZonePage), jardin.copy(kZonePage)) / 4);
    TermineSansAlerte();
}

} // namespace
