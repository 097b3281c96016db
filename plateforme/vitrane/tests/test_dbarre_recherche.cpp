// The find bar over a client that records what it is asked: Return in the field runs action 2 (the
// next occurrence) with the bar's options, Shift+Return the previous one; the highlights follow the
// "Tout surligner" box; videRequete empties the field and takes the highlights away; cacheToi hides the
// bar and gives the focus back to its container; a client that answers late finds no bar to update.

#include "vitrane/DBarreRecherche.h"
#include "vitrane/DCBoutonSegmente.h"
#include "vitrane/tests/EcritureImagesEssai.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ClientEnregistreur : public IClientBarreRecherche {
public:
    std::vector<std::string> journal;
    bool trouve = true;
    int nombre = 3;
    QString selection = QStringLiteral("mot choisi");

    void ChercheTexte(const QString& texte, const OptionsRecherche& options,
                      std::function<void(bool)> resultat) override {
        journal.push_back((options.enArriere ? "precedent:" : "suivant:") + texte.toStdString() +
                          (options.respecteCasse ? ":casse" : "") + (options.boucle ? ":boucle" : ""));
        resultat(trouve);
    }
    void SurligneTout(const QString& texte, bool, std::function<void(int)> resultat) override {
        journal.push_back("surligne:" + texte.toStdString());
        resultat(texte.isEmpty() ? 0 : nombre);
    }
    void DonneSelection(std::function<void(const QString&)> resultat) override { resultat(selection); }
};

struct BarreRecherchePage : testing::Test {
    QWidget conteneur;
    ClientEnregistreur client;
    std::unique_ptr<DBarreRecherche> barre{DBarreRecherche::barreRecherche()};

    BarreRecherchePage() {
        conteneur.resize(600, 300);
        conteneur.setFocusPolicy(Qt::StrongFocus);
        barre->initialisePourClient(&client, &conteneur);
    }
    void Tape(const QString& texte) { QTest::keyClicks(barre->champ(), texte); }
};

} // namespace

TEST_F(BarreRecherchePage, RetourLanceLAction2) {
    EXPECT_TRUE(barre->estCachee());
    QSignalSpy visibilite(barre.get(), &DBarreRecherche::visibiliteChangee);
    barre->executeAction(DBarreRecherche::kAfficher);
    EXPECT_FALSE(barre->estCachee());
    // Shown without a place of its own: along the top of its container.
    EXPECT_EQ(barre->parentWidget(), &conteneur);
    EXPECT_EQ(barre->width(), conteneur.width());
    ASSERT_EQ(visibilite.count(), 1);
    EXPECT_TRUE(visibilite.at(0).at(0).toBool());

    Tape(QStringLiteral("avocat"));
    client.journal.clear();
    QTest::keyClick(barre->champ(), Qt::Key_Return);
    QTest::keyClick(barre->champ(), Qt::Key_Return, Qt::ShiftModifier);
    barre->caseCasse()->setChecked(true);
    barre->executeAction(2);
    EXPECT_EQ(client.journal, (std::vector<std::string>{"suivant:avocat:boucle", "precedent:avocat:boucle",
                                                        "suivant:avocat:casse:boucle"}));
    EXPECT_TRUE(barre->etat().isEmpty());
    client.trouve = false;
    barre->executeAction(DBarreRecherche::kSuivant);
    EXPECT_EQ(barre->etat(), QStringLiteral("Introuvable"));

    // The arrows and a find command carry the same actions.
    client.journal.clear();
    barre->fleches()->performClick(0);
    QAction commande;
    commande.setData(DBarreRecherche::kSuivant);
    barre->actionBarreRecherche(&commande);
    EXPECT_EQ(client.journal,
              (std::vector<std::string>{"precedent:avocat:casse:boucle", "suivant:avocat:casse:boucle"}));
    // "Utiliser la sélection": the client's selection becomes the text to find.
    barre->executeAction(DBarreRecherche::kUtiliserSelection);
    EXPECT_EQ(barre->requete(), QStringLiteral("mot choisi"));
}

TEST_F(BarreRecherchePage, SurlignageViderEtCacher) {
    barre->executeAction(DBarreRecherche::kAfficher);
    barre->caseSurlignage()->setChecked(true);
    EXPECT_TRUE(barre->surlignayEstActif());
    client.journal.clear();
    Tape(QStringLiteral("ab"));
    EXPECT_EQ(client.journal, (std::vector<std::string>{"surligne:a", "surligne:ab"}));
    EXPECT_EQ(barre->etat(), QStringLiteral("3 occurrences"));
    // After a redisplay of the page, the window asks again.
    client.journal.clear();
    barre->activeSurlignage(true);
    barre->activeSurlignage(false);
    EXPECT_EQ(client.journal, (std::vector<std::string>{"surligne:ab", "surligne:"}));

    client.journal.clear();
    barre->videRequete();
    EXPECT_TRUE(barre->requete().isEmpty());
    EXPECT_TRUE(barre->etat().isEmpty());
    EXPECT_FALSE(barre->estCachee());
    EXPECT_EQ(client.journal, std::vector<std::string>{"surligne:"});

    QSignalSpy visibilite(barre.get(), &DBarreRecherche::visibiliteChangee);
    client.journal.clear();
    barre->cacheToi(false);
    EXPECT_TRUE(barre->estCachee());
    EXPECT_EQ(client.journal, std::vector<std::string>{"surligne:"});
    ASSERT_EQ(visibilite.count(), 1);
    EXPECT_FALSE(visibilite.at(0).at(0).toBool());
    // Hidden twice: no second signal. Return on a hidden bar's command still shows it.
    barre->cacheToi();
    EXPECT_EQ(visibilite.count(), 1);
    barre->executeAction(DBarreRecherche::kCacher);
    EXPECT_EQ(visibilite.count(), 1);
}

TEST_F(BarreRecherchePage, UneReponseTardiveNeTrouvePlusLaBarre) {
    struct ClientTardif : ClientEnregistreur {
        std::function<void(bool)> enAttente;
        void ChercheTexte(const QString&, const OptionsRecherche&, std::function<void(bool)> r) override {
            enAttente = std::move(r);
        }
    } tardif;
    barre->initialisePourClient(&tardif, &conteneur);
    barre->metsRequete(QStringLiteral("x"));
    barre->executeAction(DBarreRecherche::kSuivant);
    ASSERT_TRUE(tardif.enAttente);
    barre.reset();
    tardif.enAttente(false); // nothing to update, no crash
}

TEST_F(BarreRecherchePage, Image) {
    conteneur.show();
    barre->executeAction(DBarreRecherche::kAfficher);
    Tape(QStringLiteral("avocat"));
    barre->caseSurlignage()->setChecked(true);
    barre->resize(640, barre->sizeHint().height());
    EXPECT_TRUE(EcrisImageEssai(*barre, QStringLiteral("barre_recherche.png")));
}
