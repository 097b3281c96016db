// The truncating bar: the buttons that fit show from the left, the others go behind a chevron whose
// menu is filled, each time it opens, from the buttons the delegate gives (those past the last shown);
// an entry clicks its button. The homograph buttons: attributed titles, on/off, the pressed frame.

#include "vitrane/DCBoutonYosemite.h"
#include "vitrane/DCToolbarTronqueeAvecMenu.h"
#include "vitrane/tests/EcritureImagesEssai.h"

#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A button of a known width, whatever the fonts.
class BoutonLargeur : public QPushButton {
public:
    BoutonLargeur(const QString& titre, int largeur) : QPushButton(titre), maLargeur(largeur) {}
    QSize sizeHint() const override { return QSize(maLargeur, 20); }

private:
    int maLargeur;
};

QList<QWidget*> SixBoutons(const char* prefixe) {
    QList<QWidget*> boutons;
    for (int i = 0; i < 6; ++i)
        boutons.push_back(new BoutonLargeur(QStringLiteral("%1%2").arg(QLatin1String(prefixe)).arg(i), 60));
    return boutons;
}

// Fresh buttons with short titles, as the window's controller gives them; each click is recorded.
class DelegueEssai : public IDCToolbarTronqueeAvecMenuDelegue {
public:
    int demandes = 0;
    std::vector<QString> clics;

    QList<QWidget*> toolbarTronqueeAvecMenuBoutonsTronques(DCToolbarTronqueeAvecMenu*) override {
        ++demandes;
        const QList<QWidget*> boutons = SixBoutons("court");
        for (QWidget* b : boutons) {
            auto* bouton = static_cast<QPushButton*>(b);
            QObject::connect(bouton, &QPushButton::clicked, [this, bouton] { clics.push_back(bouton->text()); });
        }
        return boutons;
    }
};

QStringList TitresMenu(QMenu* menu) {
    QStringList titres;
    for (QAction* a : menu->actions())
        titres.push_back(a->text());
    return titres;
}

} // namespace

TEST(DCToolbarTronqueeAvecMenu, SixBoutonsATroisLargeurs) {
    const struct {
        int largeur;
        int affiches;
        bool chevron;
        QStringList menu;
    } cas[] = {
        {400, 6, false, {}},
        {250, 3, true, {"court3", "court4", "court5"}},
        {100, 1, true, {"court1", "court2", "court3", "court4", "court5"}},
    };
    for (const auto& c : cas) {
        DCToolbarTronqueeAvecMenu barre;
        DelegueEssai delegue;
        barre.setDelegue(&delegue);
        barre.setBoutons(SixBoutons("long"));
        barre.resize(c.largeur, 28);
        barre.quil_layout();
        EXPECT_EQ(barre.nombreBoutonsAffiches(), c.affiches) << c.largeur;
        EXPECT_EQ(barre.chevronVisible(), c.chevron) << c.largeur;
        for (int i = 0; i < 6; ++i) {
            QWidget* bouton = barre.boutons()[i];
            EXPECT_EQ(!bouton->isHidden(), i < c.affiches) << c.largeur << " bouton " << i;
            // Shown buttons stay clear of the chevron.
            if (!bouton->isHidden() && c.chevron) {
                EXPECT_LE(bouton->geometry().right(), barre.chevron()->geometry().left()) << c.largeur;
            }
        }
        if (!c.chevron)
            continue;
        // The chevron's menu asks the delegate each time it is filled.
        EXPECT_EQ(TitresMenu(barre.menuDebordement()), c.menu) << c.largeur;
        EXPECT_EQ(delegue.demandes, 1);
        barre.menuDebordement()->actions().last()->trigger();
        EXPECT_EQ(delegue.demandes, 2);
        EXPECT_EQ(delegue.clics, std::vector<QString>{QStringLiteral("court5")});
    }
}

TEST(DCToolbarTronqueeAvecMenu, SansDelegueLeMenuReprendLesBoutonsCaches) {
    DCToolbarTronqueeAvecMenu barre;
    auto boutons = SixBoutons("b");
    int clics = 0;
    QObject::connect(static_cast<QPushButton*>(boutons[4]), &QPushButton::clicked, [&] { ++clics; });
    barre.setBoutons(boutons);
    // Shown, the bar lays itself out at every change of width.
    barre.show();
    barre.resize(250, 28);
    EXPECT_EQ(TitresMenu(barre.menuDebordement()), (QStringList{"b3", "b4", "b5"}));
    barre.menuDebordement()->actions()[1]->trigger();
    EXPECT_EQ(clics, 1);
    // Wider again: everything shows, no chevron.
    barre.resize(600, 28);
    EXPECT_EQ(barre.nombreBoutonsAffiches(), 6);
    EXPECT_FALSE(barre.chevronVisible());
    // New buttons replace the old ones, which are deleted.
    QPointer<QWidget> ancien = boutons[0];
    barre.setBoutons({});
    EXPECT_TRUE(ancien.isNull());
    barre.quil_layout();
    EXPECT_EQ(barre.nombreBoutonsAffiches(), 0);
}

TEST(DCBoutonYosemite, TitreAttribueEtEtat) {
    DCBoutonYosemite bouton;
    QTextDocument titre;
    QTextCursor curseur(&titre);
    QTextCharFormat gras;
    gras.setFontWeight(QFont::Bold);
    curseur.insertText(QStringLiteral("avocat"), gras);
    curseur.insertText(QStringLiteral(", n. m."));
    bouton.MetsTitreAttribue(titre);
    bouton.MetsTaille(DCBoutonTexteYosemite::kTaillePetite);
    bouton.MetsTag(3);
    EXPECT_EQ(bouton.text(), QStringLiteral("avocat, n. m."));
    EXPECT_TRUE(bouton.DonneTitreAttribue().toHtml().contains(QStringLiteral("font-weight:700")));
    EXPECT_GT(bouton.sizeHint().width(), 20);
    // On and off at each click; "on" is drawn pressed.
    bouton.click();
    EXPECT_TRUE(bouton.isChecked());
    EXPECT_EQ(bouton.DonneCadre(), DCBoutonTexteYosemite::kCadreEnfonce);
    bouton.click();
    EXPECT_FALSE(bouton.isChecked());
    EXPECT_EQ(bouton.DonneCadre(), DCBoutonTexteYosemite::kCadreAucun);
}

TEST(DCToolbarTronqueeAvecMenu, Image) {
    DCToolbarTronqueeAvecMenu barre;
    barre.setCouleurChevron(QColor::fromRgbF(31 / 255.0, 0.4, 177 / 255.0));
    barre.setCouleurFond(QColor(247, 247, 247));
    QList<QWidget*> boutons;
    const char* entrees[] = {"avocat, n. m. (fruit)", "avocat, n. m. (métier)", "avocate, n. f.",
                             "avocatier, n. m.", "avocasserie, n. f.", "avocassier, adj."};
    for (const char* entree : entrees) {
        auto* bouton = new DCBoutonYosemite;
        QTextDocument titre;
        QTextCursor curseur(&titre);
        const QString texte = QString::fromUtf8(entree);
        const qsizetype virgule = texte.indexOf(u',');
        QTextCharFormat gras;
        gras.setFontWeight(QFont::Bold);
        curseur.insertText(texte.left(virgule), gras);
        curseur.insertText(texte.mid(virgule), QTextCharFormat());
        bouton->MetsTitreAttribue(titre);
        bouton->MetsTaille(DCBoutonTexteYosemite::kTaillePetite);
        boutons.push_back(bouton);
    }
    static_cast<DCBoutonYosemite*>(boutons[1])->setChecked(true);
    barre.setBoutons(boutons);
    barre.resize(520, 30);
    barre.quil_layout();
    ASSERT_TRUE(barre.chevronVisible());
    EXPECT_GT(barre.nombreBoutonsAffiches(), 1);
    EXPECT_TRUE(EcrisImageEssai(barre, QStringLiteral("barre_tronquee.png")));
    QMenu* menu = barre.menuDebordement();
    menu->adjustSize();
    EXPECT_TRUE(EcrisImageEssai(*menu, QStringLiteral("barre_tronquee_menu.png")));
}

TEST(DCToolbarTronqueeAvecMenu, LesBoutonsRendusSurviventALaBarre) {
    DCToolbarTronqueeAvecMenu barre;
    const QList<QWidget*> boutons = SixBoutons("r");
    barre.setBoutons(boutons.mid(0, 2));
    barre.resize(400, 28);
    barre.quil_layout();
    const QList<QWidget*> rendus = barre.rendsBoutons();
    EXPECT_EQ(rendus, boutons.mid(0, 2));
    EXPECT_TRUE(barre.boutons().isEmpty());
    // A new set no longer deletes them.
    QPointer<QWidget> rendu = rendus[0];
    barre.setBoutons({boutons[2]});
    ASSERT_FALSE(rendu.isNull());
    EXPECT_EQ(rendu->parent(), nullptr);
    EXPECT_FALSE(rendu->isVisible());
    // And they come back.
    barre.setBoutons({rendus[1], rendus[0]});
    barre.quil_layout();
    EXPECT_EQ(barre.nombreBoutonsAffiches(), 2);
    EXPECT_EQ(rendu->parent(), &barre);
    qDeleteAll(boutons.mid(3));
}
