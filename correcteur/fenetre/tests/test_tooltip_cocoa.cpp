// The correction bubble object: the lines it makes of the controller's descriptions (tab, check mark,
// partial-analysis image), what it pushes to its window controller on a refresh, and the page it
// makes of the engine's XML with the bubble's style sheet.

#include "correcteur/fenetre/TooltipCocoa.h"
#include "fondrel/Exceptions.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window controller that notes what the bubble asks of it.
class ControleurEnregistreur : public IQuilTooltip {
public:
    // The journal keeps the order of the calls as well as their values, so a test that compares it
    // whole also proves that nothing else was asked.
    void ajusteNbDetectionsMultiples(unsigned nombre) override {
        journal.push_back("nbCas " + std::to_string(nombre));
    }
    // An empty texteSelectionne stands for no selection. The argument is then left as it came,
    // which lets the test see that a refusal does not overwrite the caller's text.
    bool selection(UniChaine& texte) const override {
        if (texteSelectionne.empty())
            return false;
        texte = UniChaine::DepuisUTF8(texteSelectionne);
        return true;
    }
    bool isVisible() const override { return visible; }
    void setNbItems(int nombre, TooltipCocoa* bulle, int crochet) override {
        journal.push_back("setNbItems " + std::to_string(nombre) + " " + std::to_string(crochet));
        // Kept so that a test can check that the bubble hands over itself, and not only the right
        // numbers.
        derniereBulle = bulle;
    }
    void afficheItem(const sDonneesTT& item, int position) override {
        // Only the correction goes into the journal, with the tab, check mark or image character
        // that the bubble put in front of it.
        journal.push_back("afficheItem " + std::to_string(position) + " " + item.correction.EnUTF8());
    }
    void sizeToFit() override { journal.push_back("sizeToFit"); }
    void chargeHTML(const UniChaine& html, const UniChemin& dossier) override {
        // Pages go to their own list and not to the journal, so that the exact journal comparisons
        // see display calls only.
        pages.push_back(html.EnUTF8());
        dossierBase = dossier;
    }
    void showAtPoint(double x, double y) override {
        // The casts keep the entry short: std::to_string on the double 12 would give "12.000000".
        journal.push_back("showAtPoint " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    void hide() override { journal.push_back("hide"); }
    // A signed count, not a flag: it is back at 0 only when there were as many detachments as
    // attachments.
    void attacheTooltip(TooltipCocoa*) override { ++attachees; }
    void detacheTooltip(TooltipCocoa*) override { --attachees; }

    std::vector<std::string> journal;
    std::vector<std::string> pages;
    UniChemin dossierBase;
    std::string texteSelectionne;
    TooltipCocoa* derniereBulle = nullptr;
    bool visible = false;
    int attachees = 0;
};

// The parameters are what the tests vary; genreNote and nombreCas are fixed, and the 3 comes back
// as the nbCas of the line.
DescriptionItemTT Description(const char16_t* correction, const char16_t* message, bool courant = false,
                              int style = 0) {
    DescriptionItemTT d;
    d.texte = UniChaine(correction);
    d.note = UniChaine(message);
    d.courant = courant;
    d.genreTexte = style;
    d.genreNote = 1;
    d.nombreCas = 3;
    return d;
}

// The slot must be filled: DonneItem gives null for an empty one, and the result is dereferenced
// unchecked.
std::u16string Correction(const TooltipCocoa& bulle, int i) {
    return bulle.DonneItem(i)->correction.u16();
}

// The inner block ends the bubble's life before the window controller's, so that the detachment
// made at its destruction can be counted.
TEST(TooltipCocoa, UneBulleNeuve) {
    ControleurEnregistreur controleur;
    {
        TooltipCocoa bulle(&controleur);
        EXPECT_EQ(controleur.attachees, 1);
        EXPECT_EQ(bulle.DonneNombreEmplacements(), 8u);
        // Slot 7 is the last of the eight: a valid index with no line yet gives null, while index
        // 8 throws.
        EXPECT_EQ(bulle.DonneItem(7), nullptr);
        EXPECT_EQ(bulle.DonneIndexCrochet(), -1);
        EXPECT_EQ(bulle.DonneJeton(), -1);
        EXPECT_EQ(bulle.DonneContenu(), 0);
        EXPECT_FALSE(bulle.EstVisible());
        // Past the slots: the foundation's out-of-bounds error.
        EXPECT_THROW(bulle.DonneItem(8), sdd::exceptions::IndexHorsBorne);
    }
    // The bubble is gone here, so the count has gone from 1 back to 0.
    EXPECT_EQ(controleur.attachees, 0);
}

// With several lines each one starts with a tab, and the check mark of the current line comes
// before that tab, so the words stay aligned.
TEST(TooltipCocoa, TroisLignesLeCrochetSurLaDeuxiemePuisLaTroisieme) {
    ControleurEnregistreur controleur;
    TooltipCocoa bulle(&controleur);
    bulle.MetsContenu(Tooltip::kCorrections);
    // Setting the lines sends nothing to the window controller: the whole journal compared further
    // down holds only the refresh made by SelectionneItem.
    bulle.MetsItems({Description(u"chats", u"Accord"), Description(u"chat", u"Nombre", true),
                     Description(u"chas", u"Autre")});
    EXPECT_EQ(Correction(bulle, 0), u"\tchats");
    EXPECT_EQ(Correction(bulle, 1), u"\u2713\tchat");
    EXPECT_EQ(Correction(bulle, 2), u"\tchas");
    EXPECT_EQ(bulle.DonneIndexCrochet(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bulle.DonneItem(i)->tabulation, 16);

    bulle.SelectionneItem(2);
    EXPECT_EQ(Correction(bulle, 0), u"\tchats");
    EXPECT_EQ(Correction(bulle, 1), u"\tchat");
    EXPECT_EQ(Correction(bulle, 2), u"\u2713\tchas");
    EXPECT_EQ(bulle.DonneIndexCrochet(), 2);
    // The move ends with a refresh: the rows go to the window controller with the mark's row.
    EXPECT_EQ(controleur.journal,
              (std::vector<std::string>{"setNbItems 3 2", "afficheItem 0 \tchats", "afficheItem 1 \tchat",
                                        "afficheItem 2 ✓\tchas", "sizeToFit"}));
    EXPECT_EQ(controleur.derniereBulle, &bulle);
    // A row past the slots: the foundation's out-of-bounds error.
    EXPECT_THROW(bulle.SelectionneItem(40), sdd::exceptions::IndexHorsBorne);
}

// A single line has nothing to be aligned with or chosen from, so it gets neither tab nor check
// mark even when it is the current one; the mark's index is still 0.
TEST(TooltipCocoa, UneLigneSeuleNiTabulationNiCrochetEtLIndiceZero) {
    ControleurEnregistreur controleur;
    TooltipCocoa bulle(&controleur);
    bulle.MetsContenu(Tooltip::kCorrections);
    bulle.MetsItems({Description(u"chat", u"Accord", true)});
    EXPECT_EQ(Correction(bulle, 0), u"chat");
    EXPECT_EQ(bulle.DonneItem(0)->tabulation, 0);
    bulle.RafraichisAffichage();
    // Only the first entry matters here, one line with the mark's row at 0; the line itself and
    // the sizing are covered by the three-line test.
    EXPECT_EQ(controleur.journal.front(), "setNbItems 1 0");

    // A single partial line leads with the partial-analysis image and a space.
    DescriptionItemTT partielle = Description(u"chat", u"Partielle");
    partielle.partiel = true;
    bulle.MetsItems({partielle});
    // U+FFFC is Unicode's object replacement character, which holds the place of the image in the
    // text.
    EXPECT_EQ(Correction(bulle, 0), u"\uFFFC chat");
}

// Slots are reused from one MetsItems to the next. An empty correction does not bring its style:
// the slot keeps 3 from "chat" and ignores 2, while the message is replaced.
TEST(TooltipCocoa, UneCorrectionVideGardeSonStyle) {
    ControleurEnregistreur controleur;
    TooltipCocoa bulle(&controleur);
    bulle.MetsItems({Description(u"chat", u"Accord", false, 3)});
    EXPECT_EQ(bulle.DonneItem(0)->styleCorrection, 3);
    bulle.MetsItems({Description(u"", u"Autre", false, 2)});
    EXPECT_EQ(bulle.DonneItem(0)->styleCorrection, 3);
    EXPECT_EQ(bulle.DonneItem(0)->message.u16(), u"Autre");
    EXPECT_EQ(bulle.DonneItem(0)->nbCas, 3u);
}

// What a refresh does depends on the content kind and on whether a page has just been loaded, so
// the order of the calls below matters.
TEST(TooltipCocoa, RafraichirSelonLeContenu) {
    ControleurEnregistreur controleur;
    TooltipCocoa bulle(&controleur);
    bulle.MetsItems({Description(u"chat", u"Accord")});
    // Content 0: the window controller is left alone.
    bulle.RafraichisAffichage();
    EXPECT_TRUE(controleur.journal.empty());

    // A page just loaded is sized when it is laid out, not by the refresh that follows; the next one does.
    bulle.MetsContenu(Tooltip::kExplication);
    bulle.ChargeHTML(UniChaine(u"<p>x</p>"), UniChaine(u"/dossier"));
    bulle.RafraichisAffichage();
    // An explanation announces no lines and no mark, 0 and -1, although a line was set earlier.
    // The missing sizeToFit shows that the load suppressed the sizing.
    EXPECT_EQ(controleur.journal, std::vector<std::string>{"setNbItems 0 -1"});
    EXPECT_EQ(controleur.dossierBase, UniChemin("/dossier"));
    bulle.RafraichisAffichage();
    // The suppression lasts for one refresh only: the second one sizes the window.
    EXPECT_EQ(controleur.journal.back(), "sizeToFit");

    bulle.Affiche(12, 40);
    bulle.Cache();
    // Only the last two entries are read, since the journal still holds those of the refreshes
    // above.
    EXPECT_EQ(controleur.journal[controleur.journal.size() - 2], "showAtPoint 12,40");
    EXPECT_EQ(controleur.journal.back(), "hide");
}

TEST(TooltipCocoa, SelectionEtLiensDeMots) {
    ControleurEnregistreur controleur;
    TooltipCocoa bulle(&controleur);
    UniChaine texte(u"inchangé");
    EXPECT_FALSE(bulle.DonneSelection(texte));
    // The failed call must leave the caller's text as it was.
    EXPECT_EQ(texte.u16(), u"inchangé");
    controleur.texteSelectionne = "maison";
    EXPECT_TRUE(bulle.DonneSelection(texte));
    EXPECT_EQ(texte.u16(), u"maison");

    std::vector<std::u16string> liens;
    bulle.MetsTraitementLienMot([&](const UniChaine& mot) { liens.push_back(mot.u16()); });
    bulle.TraiteLienMot(UniChaine(u"lien_mot_chat"));
    // The handler receives the link whole, with its "lien_mot_" prefix; taking the word out of it
    // is left to the handler.
    EXPECT_EQ(liens, std::vector<std::u16string>{u"lien_mot_chat"});

    // Without its window controller the bubble shows nothing and answers no.
    bulle.OublieControleur();
    bulle.MetsContenu(Tooltip::kCorrections);
    bulle.RafraichisAffichage();
    // The recorder still holds "maison", so the refusal comes from the forgotten controller and
    // not from an empty selection.
    EXPECT_FALSE(bulle.DonneSelection(texte));
}

TEST(TooltipCocoa, LaPageDeLExplicationParLaFeuilleDeStyle) {
    ControleurEnregistreur controleur;
    TooltipCocoa bulle(&controleur);
    // The description is escaped once for the XML: once parsed it reads <b>&amp;, and the page has
    // to escape it again to show those same characters.
    bulle.AfficheXML(UniChaine(
        u"<bulle jeton=\"1\" langue=\"fr\"><detection regle=\"r\" genre=\"1\" categorie=\"orthographe\">"
        u"<titre>Mot inconnu</titre><description>Le mot « &lt;b&gt;&amp;amp; » est inconnu.</description>"
        u"<correction>chat</correction><correction>chas</correction></detection></bulle>"));
    ASSERT_EQ(controleur.pages.size(), 1u);
    const std::string& page = controleur.pages.front();
    EXPECT_NE(page.find("Mot inconnu"), std::string::npos) << page;
    // The document's text stays text: it shows as written.
    EXPECT_NE(page.find("&lt;b&gt;&amp;amp;"), std::string::npos) << page;
    // A raw tag here would mean that the document's text had become markup.
    EXPECT_EQ(page.find("<b>"), std::string::npos) << page;
    // Each correction is checked through its link; the second one is used, so a page that linked
    // only the first would fail.
    EXPECT_NE(page.find("href=\"quilinfobulle:lien_mot_chas\""), std::string::npos) << page;
    EXPECT_EQ(controleur.dossierBase, XMLGenerateurOuvrage::DonneDossierDeBaseInfobulle());
    EXPECT_TRUE(bulle.HTMLVientDEtreCharge());

    // XML the sheet cannot read: an empty page.
    bulle.AfficheXML(UniChaine(u"<bulle><detection>"));
    // This also proves that a page was pushed: had the bubble skipped the load, the last page
    // would still be the first, full one.
    EXPECT_TRUE(controleur.pages.back().empty());
}

} // namespace
