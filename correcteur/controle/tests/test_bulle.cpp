// The correction bubble: the lines a sentence gives it for an underline or a prism's highlight, the
// texts of a row's detail panel and of the detailed analysis, and the controller's queries around the
// bubble it owns.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

namespace {

class Bulle : public Controleur {
protected:
    BulleEnregistreuse& LaBulle() {
        auto* bulle = dynamic_cast<BulleEnregistreuse*>(monControleur->DonneBulle());
        EXPECT_NE(bulle, nullptr);
        return *bulle;
    }
};

// Two readings of "dorrt": "dort" and "dors".
const char* const kDeuxLectures = "langue | fr\nphrase | Le chat dorrt.\n"
                                  "detection | 2 | 1 | orthographe | fr.ortho.x | dort | Mot inconnu | Faute de frappe\n"
                                  "alternative | 2 | dors\n";

} // namespace

// A span underline gives one line, the span's text, whatever the readings of its token.
TEST_F(Bulle, UnSouligneDEtendueDonneUneSeuleLigne) {
    Affichage* r = OuvreScript("langue | fr\nphrase | Il a pris le train.\n"
                               "detection | 1 | 1 | orthographe | fr.ortho.x | as\nalternative | 1 | ai\n"
                               "groupe | 1 | 3\n",
                               u"Il a pris le train.");
    ASSERT_NE(r, nullptr);
    const InfoDetect* c = r->DonneConteneur(1);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->DonneNombreAlternatives(), 2);
    ASSERT_NE(c->DonneSouligneSpan(), nullptr);
    const std::vector<ItemBulle> items = r->RemplisBulle(c->DonneSouligneSpan(), 1);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].note.u16(), u"a pris");
    EXPECT_TRUE(items[0].texte.EstVide());
    EXPECT_FALSE(items[0].partiel);
    EXPECT_EQ(items[0].genreNote, 0);
    EXPECT_EQ(r->DonneTexteGroupe(1).u16(), u"a pris");
}

// One line per reading: the current one carries the check mark, the chosen one reads "(*" form ")".
TEST_F(Bulle, LaLectureChoisieSeLitEntreParenthesesEtLaCouranteEstCochee) {
    Affichage* r = OuvreScript(kDeuxLectures, u"Le chat dorrt.");
    ASSERT_NE(r, nullptr);
    InfoDetect* c = r->DonneConteneur(2);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->DonneNombreAlternatives(), 2);
    c->MetsAlternativeChoisie(1);
    std::vector<ItemBulle> items = r->RemplisBulle(c->DonneSouligne(1), 2);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].texte.u16(), u"dort");
    EXPECT_EQ(items[0].genreTexte, 3);
    EXPECT_TRUE(items[0].courant);
    EXPECT_EQ(items[1].texte.u16(), u"(*dors)");
    EXPECT_EQ(items[1].genreTexte, 2);
    EXPECT_FALSE(items[1].courant);
    EXPECT_EQ(items[0].note.u16(), u"Faute de frappe");

    // Nothing chosen: both forms differ from the text.
    c->MetsAlternativeChoisie(-1);
    items = r->RemplisBulle(c->DonneSouligne(1), 2);
    EXPECT_EQ(items[1].texte.u16(), u"dors");
    EXPECT_EQ(items[1].genreTexte, 3);
}

// What the lines say in the cases that need care.
TEST_F(Bulle, LesTextesDesLignes) {
    // A narrow no-break space of a proposal is shown as a thin space.
    Affichage* r = OuvreScript("langue | fr\nphrase | Voici : un mot.\n"
                               "detection | 1 | 2 | typographie | fr.typo.x | \\u202F: | Espace | Espace fine\n",
                               u"Voici : un mot.");
    ASSERT_NE(r, nullptr);
    const InfoDetect* c = r->DonneConteneur(1);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->DonneSouligne(2), nullptr);
    std::vector<ItemBulle> items = r->RemplisBulle(c->DonneSouligne(2), 1);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].texte.u16(), u"\u2009:");
    EXPECT_EQ(items[0].note.u16(), u"Espace fine");

    // No detection of the kind asked: the line reads "(correct)".
    items.assign(1, ItemBulle{});
    r->RemplisItemBulle(*c, items, 0, 0, 1, nullptr);
    EXPECT_EQ(items[0].note.u16(), u"(correct)");

    // Neither underline nor prism: the bubble gets no line.
    LaBulle().mesItems.assign(2, ItemBulle{});
    EXPECT_FALSE(monControleur->RemplisTooltip(r, 1, nullptr, nullptr));
    EXPECT_TRUE(LaBulle().mesItems.empty());
    EXPECT_TRUE(monControleur->RemplisTooltip(r, 1, c->DonneSouligne(2), nullptr));
    EXPECT_EQ(LaBulle().mesItems.size(), 1u);

    // The explanation and the analysis come from the engine as they are.
    LaBulle().MetsCible(6, 7, r, c->DonneSouligne(2), nullptr, 1, false);
    EXPECT_TRUE(r->AfficheXMLBulle(LaBulle(), 1, 0));
    EXPECT_NE(LaBulle().monXML.find(u"<bulle"), std::u16string::npos);
    EXPECT_NE(LaBulle().monXML.find(u"fr.typo.x"), std::u16string::npos);
    EXPECT_TRUE(r->AfficheXMLAnalyse(LaBulle(), 1));
    EXPECT_NE(LaBulle().monXML.find(u"<analyse"), std::u16string::npos);
}

// The bubble's range holds its start, not its end; a bubble out of sight shows nothing.
TEST_F(Bulle, LeFiltreMontreVaDuDebutExcluLaFin) {
    OuvreScript(kDeuxLectures, u"Le chat dorrt.");
    const Prisme* prisme = Prisme::FiltreStyleVerbesTernes();
    LaBulle().MetsCible(8, 13, nullptr, nullptr, prisme, 2, false);
    EXPECT_FALSE(monControleur->TooltipMontreFiltre(prisme, 8));
    LaBulle().monVisible = true;
    struct Cas {
        const Prisme* prisme;
        int position;
        bool montre;
    };
    for (const Cas& c : {Cas{prisme, 8, true}, Cas{prisme, 12, true}, Cas{prisme, 13, false},
                         Cas{prisme, 7, false}, Cas{Prisme::FiltreCorrection(), 8, false}, Cas{nullptr, 8, false}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(monControleur->TooltipMontreFiltre(c.prisme, c.position), c.montre);
    }
    Souligne autre;
    LaBulle().MetsCible(8, 13, nullptr, &autre, nullptr, 2, false);
    EXPECT_TRUE(monControleur->TooltipMontreSouligne(&autre));
    EXPECT_FALSE(monControleur->TooltipMontreSouligne(nullptr));
}

// Hiding or showing the bubble redraws it, then the window places it; the case count follows the list.
TEST_F(Bulle, MasquerRedessineEtLaFenetrePlaceLaBulle) {
    Affichage* r = OuvreScript(kDeuxLectures, u"Le chat dorrt.");
    ASSERT_NE(r, nullptr);
    maFenetre->mesAppels.clear();
    const int avant = LaBulle().mesRafraichissements;
    monControleur->MasqueTooltip(true);
    EXPECT_EQ(LaBulle().mesRafraichissements, avant + 1);
    EXPECT_EQ(Noms(), std::vector<std::string>{"AfficheTooltip(defiler)"});

    // The count is asked only of a visible bubble showing corrections.
    InfoDetect* c = r->DonneConteneur(2);
    LaBulle().MetsCible(8, 13, r, c->DonneSouligne(1), nullptr, 2, false);
    LaBulle().MetsContenu(0);
    monControleur->RafraichisNbCasTooltip();
    EXPECT_EQ(LaBulle().monNombreCas, -1);
    LaBulle().monVisible = true;
    LaBulle().MetsContenu(Tooltip::kCorrections);
    monControleur->RafraichisNbCasTooltip();
    EXPECT_EQ(LaBulle().monNombreCas, c->CompteCasIdentiques(1));
}

// The controller asks its window for one bubble and deletes it once, with itself.
TEST_F(Bulle, LeControleurPossedeLaBulleQuIlADemandee) {
    const int detruites = FenetreEnregistreuse::mesBullesDetruites;
    Cree();
    EXPECT_EQ(maFenetre->mesBullesCreees, 1);
    EXPECT_EQ(monControleur->DonneBulle(), maFenetre->maDerniereBulle);
    monControleur.reset();
    EXPECT_EQ(FenetreEnregistreuse::mesBullesDetruites, detruites + 1);

    // Without window there is no bubble, and hiding it does nothing.
    CtrlCorrecteurImpl seul(kLangueIndefinie, nullptr);
    EXPECT_EQ(seul.DonneBulle(), nullptr);
    seul.MasqueTooltip(false);
    seul.RafraichisNbCasTooltip();
}

// A row's detail panel: an alert shows its token and one line; an error with two readings one line per
// form, the current one checked.
TEST_F(Bulle, LeDetailDUneRangee) {
    const auto rangee = [](const InfoDetect* c, int categorie) -> const Detection* {
        for (const Detection* d : c->DonneDetections())
            if (d->DonneCategorie() == categorie)
                return d;
        return nullptr;
    };
    Affichage* r = OuvreScript("langue | fr\nphrase | Le chat dorrt vite.\n"
                               "detection | 2 | 1 | grammaire | fr.gram.x | dort | Accord | Accord du verbe\n"
                               "alternative | 2 | dors\n"
                               "detection | 3 | 1 | langue | fr.alerte.x | - | Alerte | Mot rare\n",
                               u"Le chat dorrt vite.");
    ASSERT_NE(r, nullptr);
    UniChaine contexte;
    const InfoDetect* alerte = r->DonneConteneur(3);
    ASSERT_NE(alerte, nullptr);
    ASSERT_NE(rangee(alerte, 5), nullptr);
    std::vector<ItemBulle> items = r->RemplisDetail(3, rangee(alerte, 5), contexte);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(contexte.u16(), u"vite");
    EXPECT_EQ(items[0].note.u16(), u"Mot rare");

    const InfoDetect* erreur = r->DonneConteneur(2);
    ASSERT_NE(erreur, nullptr);
    ASSERT_NE(rangee(erreur, 0), nullptr);
    items = r->RemplisDetail(2, rangee(erreur, 0), contexte);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(contexte.u16(), u"dorrt");
    EXPECT_EQ(items[0].texte.u16(), u"dort");
    EXPECT_TRUE(items[0].courant);
    EXPECT_EQ(items[1].texte.u16(), u"dors");
    EXPECT_FALSE(items[1].courant);
}
