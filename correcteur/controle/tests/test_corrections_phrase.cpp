// Corrections of a sentence through the controller: the document zone first, then the view and the
// engine sentence; a correction the document no longer matches is refused and changes nothing.

#include "ControleurEssai.h"
#include "FenetreEnregistreuse.h"
#include "MoteurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/IdentiteDetection.h"
#include "correcteur/controle/InfoDetect.h"
#include "fondrel/Alertes.h"
#include "fondrel/Reglage.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/PhraseMoteur.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr const char* kScriptCorrectionsPhrase = "langue | fr\nphrase | Le chat dorrt.\n"
                                "detection | 2 | 1 | grammaire | fr.gram.essai | dort\n";

// A TeX document: a correction must leave the characters next to it alone too.
class DocumentTeXEssai : public DocumentCorrigeEssai {
public:
    using DocumentCorrigeEssai::DocumentCorrigeEssai;
    bool EstDocumentTeX() const override { return true; }
};

class CorrectionsPhrase : public Controleur {
protected:
    // The first sentence of the scripted document "Le chat dorrt. Il pleut.", shown.
    Affichage* OuvreChat(DocumentCorrigeEssai& document) {
        Scripte(kScriptCorrectionsPhrase);
        CtrlCorrecteurImpl& controleur = Cree();
        EXPECT_TRUE(controleur.OuvreDocument(&document));
        EXPECT_TRUE(Attends([&] { return Termine(); }));
        return controleur.DonneFlux().DonneAffichee(0);
    }
    // The rows of the token's grammar detections (section 0).
    std::vector<std::pair<Detection*, bool>> Rangees(Affichage* r, int jeton) {
        InfoDetect* c = r->DonneConteneur(jeton);
        EXPECT_NE(c, nullptr);
        if (!c)
            return {};
        bool presents[InfoDetect::kNombreCategories] = {};
        presents[0] = true;
        IdentiteDetection identites[InfoDetect::kNombreCategories];
        c->ReconstruisDetections(presents, identites);
        std::vector<std::pair<Detection*, bool>> rangees;
        for (Detection* d : c->DonneDetections())
            rangees.emplace_back(d, false);
        return rangees;
    }
};

} // namespace

TEST_F(CorrectionsPhrase, UneCorrectionDirecteVaAuDocumentALaVueEtALaPhraseDuMoteur) {
    DocumentCorrigeEssai document(u"Le chat dorrt. Il pleut.");
    Affichage* r = OuvreChat(document);
    CtrlCorrecteurImpl& controleur = *monControleur;
    ASSERT_EQ(r->DonneConteneur(2)->DonneSouligne(1)->DonneStyle(), 8);
    // Underlines of a controller come from its window.
    EXPECT_EQ(dynamic_cast<const SouligneLib*>(r->DonneConteneur(2)->DonneSouligne(1)), nullptr);
    const auto rangees = Rangees(r, 2);
    ASSERT_FALSE(rangees.empty());
    int code = 0;
    std::vector<DAlerteInfo> alertes;
    EXPECT_TRUE(r->Corrige(2, true, false, rangees, &code, &alertes));
    // Only the differing character leaves the document.
    EXPECT_EQ(std::count(document.journal.begin(), document.journal.end(), "ecris 0 11-12 "), 1);
    EXPECT_EQ(r->DonneTexte().u16(), u"Le chat dort. ");
    EXPECT_EQ(maFenetre->monTexte.substr(0, 14), u"Le chat dort. ");
    // The next sentence moved with the text.
    Affichage* suivante = controleur.DonneFlux().DonneAffichee(1);
    EXPECT_EQ(suivante->DonneDebut(), 14);
    EXPECT_EQ(maFenetre->monTexte.substr(14, 9), u"Il pleut.");
    EXPECT_EQ(rangees.front().first->DonneEtat(), 1);
}

TEST_F(CorrectionsPhrase, UneCorrectionQueLeDocumentNeSuitPlusEstRefuseeSansRienChanger) {
    Scripte("langue | fr\nphrase | Le chat dorrt\\u0001 ici.\n"
            "detection | 2 | 1 | grammaire | fr.gram.essai | dorrs\n");
    CtrlCorrecteurImpl& controleur = Cree();
    DocumentTeXEssai document(u"Le chat dorrt\u0001 ici.");
    ASSERT_TRUE(controleur.OuvreDocument(&document));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    Affichage* r = controleur.DonneFlux().DonneAffichee(0);
    InfoDetect* c = r->DonneConteneur(2);
    ASSERT_NE(c, nullptr);
    // The character after the token may not be touched: the correction is not direct.
    EXPECT_EQ(c->DonneSouligne(1)->DonneStyle(), 6);
    const auto rangees = Rangees(r, 2);
    ASSERT_FALSE(rangees.empty());
    const std::u16string vue = maFenetre->monTexte;
    int code = 0;
    std::vector<DAlerteInfo> alertes;
    EXPECT_FALSE(r->Corrige(2, true, false, rangees, &code, &alertes));
    EXPECT_EQ(code, Affichage::kCodeDecalage);
    EXPECT_EQ(alertes.size(), 1u);
    EXPECT_TRUE(std::none_of(document.journal.begin(), document.journal.end(),
                             [](const std::string& e) { return e.rfind("ecris", 0) == 0; }));
    EXPECT_EQ(r->DonneTexte().u16(), u"Le chat dorrt\u0001 ici.");
    EXPECT_EQ(maFenetre->monTexte, vue);
    EXPECT_EQ(rangees.front().first->DonneEtat(), 0);
}

// With the real engine: the direct correction of a French sentence reaches the document, and the
// document, the view and the engine sentence agree afterwards.
TEST_F(ControleurMoteurReel, UneFauteCorrigeeAccordeLeDocumentLaVueEtLaPhraseDuMoteur) {
    DocumentCorrigeEssai document(u"Le chat dort. Il a manger une pomme. Nous partirons.");
    document.zoneEnMemoire = true;
    ASSERT_TRUE(OuvreEtAttends(document));
    Affichage* r = monControleur->DonneFlux().DonneAffichee(1);
    ASSERT_NE(r, nullptr);
    const int jeton = r->DonnePhrase()->DonneJetonA(5);
    InfoDetect* c = r->DonneConteneur(jeton);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->DonneStyle(1), 8);
    // The rows the program made for the token.
    Affichage::RangeesCorrection rangees;
    for (Detection* d : c->DonneDetections())
        if (d->EstCoche() && d->PeutCorriger())
            rangees.emplace_back(d, false);
    ASSERT_FALSE(rangees.empty());
    int code = 0;
    std::vector<DAlerteInfo> alertes;
    EXPECT_TRUE(r->Corrige(jeton, true, false, rangees, &code, &alertes));
    EXPECT_TRUE(alertes.empty());
    EXPECT_EQ(document.monTexte, u"Le chat dort. Il a mangé une pomme. Nous partirons.");
    EXPECT_EQ(maFenetre->monTexte, EnVue(document.monTexte + u"\n"));
    EXPECT_EQ(r->DonneTexte().u16(), u"Il a mangé une pomme. ");
    EXPECT_EQ(r->DonnePhrase()->DonneTexteDocument(1).EnUniChaine().u16(), u"Il a mangé une pomme. ");
    EXPECT_EQ(rangees.front().first->DonneEtat(), 1);
    // The next sentence follows the shorter text.
    EXPECT_EQ(monControleur->DonneFlux().DonneAffichee(2)->DonneDebut(), 36);
}

// With the user's whole-range setting, a correction replaces its whole token, not only the character
// that changes.
TEST_F(CorrectionsPhrase, LeReglageDePlageEntiereRemplaceToutLeJeton) {
    Reglage* reglage = ReglagesLinguistiques::ReglagesActifs()->ChercheReglage(clesLing::kCorrectionPlageEntiere);
    ASSERT_NE(reglage, nullptr);
    struct Retablis {
        Reglage* r;
        bool valeur;
        ~Retablis() { r->MetsValeurBooleen(valeur); }
    } retablis{reglage, reglage->DonneValeurBooleen()};
    reglage->MetsValeurBooleen(true);
    DocumentCorrigeEssai document(u"Le chat dorrt. Il pleut.");
    Affichage* r = OuvreChat(document);
    EXPECT_TRUE(r->Corrige(2, true, false, Rangees(r, 2), nullptr, nullptr));
    EXPECT_EQ(std::count(document.journal.begin(), document.journal.end(), "ecris 0 8-13 dort"), 1);
    EXPECT_EQ(r->DonneTexte().u16(), u"Le chat dort. ");
}

// A correction whose text is already the sentence's answers true and only updates states.
TEST_F(CorrectionsPhrase, UneCorrectionQuiNeChangeRienNeMetAJourQueLesEtats) {
    Scripte("langue | fr\nphrase | Le chat dorrt.\ndetection | 2 | 1 | grammaire | fr.gram.essai | dorrt\n");
    CtrlCorrecteurImpl& controleur = Cree();
    DocumentCorrigeEssai document(u"Le chat dorrt.");
    ASSERT_TRUE(controleur.OuvreDocument(&document));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    Affichage* r = controleur.DonneFlux().DonneAffichee(0);
    const auto rangees = Rangees(r, 2);
    ASSERT_FALSE(rangees.empty());
    const std::u16string vue = maFenetre->monTexte;
    EXPECT_TRUE(r->Corrige(2, true, false, rangees, nullptr, nullptr));
    EXPECT_TRUE(std::none_of(document.journal.begin(), document.journal.end(),
                             [](const std::string& e) { return e.rfind("ecris", 0) == 0; }));
    EXPECT_EQ(maFenetre->monTexte, vue);
    // The reading shown is now the one chosen; the row, whose underline offers no direct correction,
    // keeps its state.
    EXPECT_EQ(r->DonneConteneur(2)->DonneAlternativeChoisie(), 0);
    EXPECT_EQ(rangees.front().first->DonneEtat(), 0);
}

// Corrections that change a sentence's length move the zone's later sentences in the document too: a
// second and a third correction in the same zone, before any re-read, are written where their words
// now are, and the sentences' document ranges still meet.
TEST_F(CorrectionsPhrase, LesCorrectionsSuccessivesDUneZoneSEcriventALaBonnePlace) {
    Scripte("langue | fr\n"
            "phrase | Le chat dorrt.\ndetection | 2 | 1 | grammaire | fr.gram.essai | dort\n"
            "phrase | Il pleut forrt.\ndetection | 2 | 1 | grammaire | fr.gram.essai | fort\n"
            "phrase | Un chien courtt.\ndetection | 2 | 1 | grammaire | fr.gram.essai | court\n");
    CtrlCorrecteurImpl& controleur = Cree();
    DocumentCorrigeEssai document(u"Le chat dorrt. Il pleut forrt. Un chien courtt.");
    document.zoneEnMemoire = true;
    ASSERT_TRUE(controleur.OuvreDocument(&document));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    FluxPhrasesAnalysees& flux = controleur.DonneFlux();
    ASSERT_EQ(flux.DonneNombreAffichees(), 3);
    // The last one first, then the first, then the middle one: each shortens its sentence.
    for (int i : {2, 0, 1}) {
        Affichage* r = flux.DonneAffichee(i);
        EXPECT_TRUE(r->Corrige(2, true, false, Rangees(r, 2), nullptr, nullptr)) << i;
    }
    EXPECT_EQ(document.monTexte, u"Le chat dort. Il pleut fort. Un chien court.");
    EXPECT_EQ(maFenetre->monTexte, EnVue(document.monTexte + u"\n"));
    for (int i = 0; i + 1 < 3; ++i)
        EXPECT_EQ(flux.DonneAffichee(i)->DonnePhrase()->DonneFinDocument(true),
                  flux.DonneAffichee(i + 1)->DonneDebutDocument())
            << i;
}
