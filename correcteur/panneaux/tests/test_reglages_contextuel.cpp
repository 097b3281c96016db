/*
 * Runs two layout delegates, the one of the list's settings pane and the one of the preferences
 * window, on the same small panel and compares the results. A container holds a titled group and a
 * separator; the delegate lays them out, the layout is activated, then padding and positions are
 * read back. A second test checks that a language change reaches the callback that lays the pane
 * out again.
 */
#include "correcteur/panneaux/ReglagesContextuelLayoutDelegate.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>

namespace {

// The pane of the list against the preferences window's layout, on the same panel.
TEST(ReglagesContextuelLayoutDelegate, GroupesEtSeparateurs) {
    struct Cas {
        const char* quoi;
        std::unique_ptr<VuePreferenceLayoutDelegate> delegue;
        QMargins padding;
        int separateurX, separateurLargeur, separateurY;
    };
    // In a container 200 wide, the default separator runs from 0 to 200; the pane's runs from -20
    // to 220, so 20 past each side.
    Cas cas[] = {
        {"fenêtre des préférences", std::make_unique<VuePreferenceDefaultLayoutDelegate>(), QMargins(20, 8, 8, 8), 0,
         200, 0},
        {"volet de la liste", std::make_unique<ReglagesContextuelLayoutDelegate>(), QMargins(20, 0, 0, 0), -20, 240,
         0},
    };
    for (Cas& c : cas) {
        DCConteneurAutoLayout conteneur;
        auto* groupe = new DCConteneurAutoLayout;
        auto* titre = new QLabel(QStringLiteral("Titre"));
        groupe->ajouteSousVue(titre);
        auto* separateur = new QWidget;
        separateur->setFixedHeight(1);
        conteneur.ajouteSousVue(groupe);
        conteneur.ajouteSousVue(separateur);
        c.delegue->layoutGroupeTitre(*groupe, *titre, conteneur);
        EXPECT_EQ(groupe->padding(), c.padding) << c.quoi;
        EXPECT_EQ(groupe->espacement(), QSize(20, 8)) << c.quoi;
        auto* caseACocher = new QLabel(QStringLiteral("Case"));
        c.delegue->layoutGroupeCaseACocher(*groupe, *caseACocher, conteneur);
        EXPECT_EQ(groupe->padding(), c.padding) << c.quoi;
        delete caseACocher;

        c.delegue->layoutSeparateurDeGroupes(*separateur, conteneur);
        conteneur.resize(200, 200);
        // The container is not shown, so its layout is run by hand before the positions are read
        // below.
        conteneur.layout()->activate();
        EXPECT_EQ(separateur->x(), c.separateurX) << c.quoi;
        EXPECT_EQ(separateur->width(), c.separateurLargeur) << c.quoi;
        // The default puts the separator 10 below the group; the pane keeps the spacing.
        const int attendu = groupe->geometry().bottom() + 1 +
                            (dynamic_cast<ReglagesContextuelLayoutDelegate*>(c.delegue.get()) ? conteneur.espacement().height() : 10);
        // QRect::bottom() is top + height - 1, hence the + 1 in the expected position.
        EXPECT_EQ(separateur->y(), attendu) << c.quoi;
    }
}

TEST(ReglagesContextuelLayoutDelegate, ChangementDeLangueRedisposeLeVolet) {
    ReglagesContextuelLayoutDelegate delegue;
    delegue.didChangeLangue(); // nothing installed: nothing happens
    int redispositions = 0;
    delegue.MetsRedisposition([&] { ++redispositions; });
    delegue.didChangeLangue();
    EXPECT_EQ(redispositions, 1);
}

} // namespace
