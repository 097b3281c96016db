// Small helpers of the windows: moving a view into another parent, the alert over a window, the word
// characters, and the mark of personal-dictionary words.

#include "vitrane/ChangeSuperview.h"
#include "vitrane/DAlerteCentrageNatif.h"
#include "vitrane/noyau/IndicateurMotDicoPerso.h"
#include "vitrane/noyau/QuilCharacterSet.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <memory>

// The view must not appear to move. It sits at (5, 5) in a parent at (10, 10), so at (15, 15) in
// the window; under the new parent at (120, 20) its own position has to become (-105, -5).
TEST(ChangeSuperview, LaVueGardeSaPlaceASonNouveauParent) {
    QWidget fenetre;
    fenetre.resize(300, 200);
    auto* gauche = new QWidget(&fenetre);
    gauche->setGeometry(10, 10, 100, 100);
    auto* entete = new QWidget(&fenetre);
    entete->setGeometry(120, 20, 150, 30);
    auto* rangee = new QHBoxLayout(gauche);
    auto* devoileur = new QWidget;
    rangee->addWidget(devoileur);
    fenetre.show();
    // Set after show(), because showing the window runs the layout, which would override this
    // geometry.
    devoileur->setGeometry(5, 5, 16, 16);
    const QPoint avant = devoileur->mapTo(&fenetre, QPoint());

    ASSERT_TRUE(ChangeSuperview(devoileur, entete));
    EXPECT_EQ(devoileur->parentWidget(), entete);
    // The old parent's layout has to let go of the view as well.
    EXPECT_EQ(gauche->layout()->indexOf(devoileur), -1);
    EXPECT_EQ(devoileur->mapTo(&fenetre, QPoint()), avant);
    // Qt hides a widget when its parent changes, so the helper has to make it visible again.
    EXPECT_FALSE(devoileur->isHidden());
    EXPECT_EQ(devoileur->size(), QSize(16, 16));
    // Into itself or nowhere: refused.
    EXPECT_FALSE(ChangeSuperview(entete, devoileur));
    EXPECT_FALSE(ChangeSuperview(devoileur, nullptr));
    EXPECT_FALSE(ChangeSuperview(nullptr, entete));
}

TEST(DAlerteCentrageNatif, LaBoiteSurUneFenetreOuSansFenetre) {
    QMainWindow fenetre;
    const DAlerteInfo info(DAlerteInfo::kTypeDialogueErreur, UniChaine("Recherche impossible"),
                           UniChaine("Le mot est trop long."));
    // The caller owns the box. This pointer is declared after the window and so is destroyed
    // first; the box then leaves its parent before the parent deletes its children.
    std::unique_ptr<QMessageBox> surFenetre(CreeBoiteAlerteCentrage(info, &fenetre));
    EXPECT_EQ(surFenetre->parentWidget(), &fenetre);
    EXPECT_EQ(surFenetre->windowModality(), Qt::WindowModal);
    EXPECT_EQ(surFenetre->icon(), QMessageBox::Critical);
    EXPECT_EQ(surFenetre->text(), QStringLiteral("Recherche impossible"));
    EXPECT_EQ(surFenetre->informativeText(), QStringLiteral("Le mot est trop long."));
    EXPECT_EQ(surFenetre->buttons().size(), 1);
    std::unique_ptr<QMessageBox> seule(
        CreeBoiteAlerteCentrage(DAlerteInfo(DAlerteInfo::kTypeDialogueAvertissement, UniChaine("x")), nullptr));
    EXPECT_EQ(seule->parentWidget(), nullptr);
    // With no window to attach to, the box blocks the whole application instead of one window.
    EXPECT_EQ(seule->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(seule->icon(), QMessageBox::Warning);
    // Offscreen, nobody answers: the default answer at once.
    EXPECT_EQ(DAlerteCentrageNatif(info, &fenetre), 1);
}

// Both apostrophes and the hyphen are word characters, which keeps "aujourd'hui" and "peut-être"
// in one piece; the no-break space is not one.
TEST(QuilCharacterSet, CaracteresDeMotEtElagage) {
    const QuilCharacterSet& mots = QuilCharacterSet::motCharacterSet();
    for (char16_t c : {u'a', u'É', u'ç', u'7', u'\'', u'\u2019', u'-'})
        EXPECT_TRUE(mots.ContientCaractere(c)) << static_cast<int>(c);
    for (char16_t c : {u' ', u'\u00A0', u',', u'«', u'»', u'.', u'(', u'\n'})
        EXPECT_FALSE(mots.ContientCaractere(c)) << static_cast<int>(c);
    // Trimming works from the two ends only: "(peut-être)." loses "(" in front and ")." behind,
    // and its inner hyphen stays. Text without a word character becomes empty.
    const struct {
        const char16_t* texte;
        const char16_t* elague;
    } cas[] = {{u"« aujourd'hui »", u"aujourd'hui"},
               {u"(peut-être).", u"peut-être"},
               {u"...", u""},
               {u"mot", u"mot"},
               {u"", u""}};
    for (const auto& c : cas)
        EXPECT_EQ(mots.ElagueExtremites(UniChaine(c.texte)), UniChaine(c.elague));
}

// The mark is put in front of the title and takes the title's font, but keeps its own colour.
TEST(IndicateurMotDicoPerso, LaMarquePrecedeLeTitreDansSaPolice) {
    ASSERT_FALSE(kIndicateurMotDicoPerso.EstVide());
    AttributsTexte attributs;
    attributs.police = PoliceTexte{UniChaine("Helvetica Neue"), 12, PoliceTexte::kGraisseNormale, false};
    const TexteAttribue titre(UniChaine("quillane, n. f."), attributs);
    const TexteAttribue marque = AvecIndicateurMotDicoPerso(titre);
    const long n = kIndicateurMotDicoPerso.Longueur();
    // The second argument is a length: skipping the mark's n characters must give back the whole
    // title, attributes included.
    EXPECT_EQ(marque.SousTexte(n, titre.Longueur()), titre);
    EXPECT_EQ(marque.SousTexte(0, n).DonneTexte(), kIndicateurMotDicoPerso.DonneTexte());
    EXPECT_EQ(marque.DonneAttributsA(0).police, attributs.police);
    EXPECT_EQ(marque.DonneAttributsA(0).couleur, kIndicateurMotDicoPerso.DonneAttributsA(0).couleur);
}
