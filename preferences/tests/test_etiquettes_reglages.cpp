// Labels and tooltips of generated panels: the markup of titles and descriptions as the user sees it,
// the "marque" tag when upper case lengthens its span, untrusted markup, and the labels' state colour.

#include "preferences/DesactivableTextField.h"
#include "preferences/EtiquettesReglages.h"

#include "fondation/TaillesControle.h"
#include "fondation/qt/PropagationEtat.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "vitrane/DCConteneurAutoLayout.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTextDocument>

#include <functional>

namespace {

// The attributes at the first unit of a piece of the text.
const AttributsTexte& AttributsDe(const TexteAttribue& t, std::u16string_view morceau) {
    // The search stops at the first match, so a piece has to be long enough to land on the unit
    // meant: in "STRASSE — x", "S" gives unit 0 while "E —" gives unit 6, the last letter.
    const auto position = t.DonneTexte().Vue().find(morceau);
    EXPECT_NE(position, std::u16string_view::npos) << "« " << UniChaine(morceau).EnUTF8() << " » absent";
    return t.DonneAttributsA(static_cast<long>(position));
}

// Gives 0 when the attributes carry no font, so a comparison with an expected size fails without
// reading an absent value.
double Taille(const AttributsTexte& a) {
    return a.police ? a.police->taille : 0;
}

// Each case runs one source through the label or the tooltip conversion, compares the whole shown
// text, then lets an optional function look at the attributes. Expected positions are found by
// searching the shown text, since tags vanish and "marque" adds characters.
TEST(EtiquettesReglages, BalisageDesTitresEtDesBulles) {
    enum eTable { kEtiquette, kBulle };
    struct Cas {
        const char* quoi;
        eTable table;
        const char16_t* source;
        const char16_t* lu; // the text shown
        std::function<void(const TexteAttribue&)> verifie;
    };
    // The lambdas below capture this by reference, so it has to be declared before the table and
    // outlive the loop that calls them.
    const CouleurRVBA bleuFonce{0, 0, 128, 255};
    const Cas cas[] = {
        {"gras dans la petite police", kEtiquette, u"<b>Avancé</b>", u"Avancé",
         [](const TexteAttribue& t) {
             // A failed ASSERT in these lambdas leaves only the lambda: the loop goes on to the
             // next case.
             const AttributsTexte& a = t.DonneAttributsA(0);
             ASSERT_TRUE(a.police);
             EXPECT_TRUE(a.police->EstGrasse());
             EXPECT_EQ(a.police->taille, kTaillePoliceSystemePetite);
             ASSERT_TRUE(a.paragraphe);
             EXPECT_EQ(a.paragraphe->coupure, StyleParagraphe::kTronqueFin);
         }},
        {"exposant relevé de 0,4 × la taille mini", kEtiquette, u"m<sup>2</sup>", u"m2",
         [](const TexteAttribue& t) {
             const AttributsTexte& a = AttributsDe(t, u"2");
             ASSERT_TRUE(a.decalageLigneBase);
             // The offset is a fraction of the mini size, the superscript's own, not of the small
             // size of the text around it.
             EXPECT_DOUBLE_EQ(*a.decalageLigneBase, 0.4 * kTaillePoliceSystemeMini);
             EXPECT_EQ(Taille(a), kTaillePoliceSystemeMini);
             EXPECT_FALSE(AttributsDe(t, u"m").decalageLigneBase);
         }},
        {"marque : majuscules, mini, bleu foncé, tiret", kEtiquette, u"<marque>nouveau</marque> texte",
         u"NOUVEAU \u2014 texte",
         [&](const TexteAttribue& t) {
             // The source holds neither the capitals nor the dash: both come from the tag. Its
             // size and colour must stop before "texte", which keeps the small font and has no
             // colour at all.
             const AttributsTexte& a = AttributsDe(t, u"NOUVEAU");
             EXPECT_EQ(Taille(a), kTaillePoliceSystemeMini);
             EXPECT_EQ(a.couleur, bleuFonce);
             EXPECT_EQ(Taille(AttributsDe(t, u"texte")), kTaillePoliceSystemePetite);
             EXPECT_FALSE(AttributsDe(t, u"texte").couleur);
         }},
        {"marque qui s'allonge, balise suivante au bon endroit", kEtiquette,
         u"<marque>straße</marque> <b>x</b>", u"STRASSE \u2014 x",
         [&](const TexteAttribue& t) {
             // "straße" has 6 units and "STRASSE" 7, so everything after it moves by one more than
             // the dash alone would cause. In the shown text E is unit 6, the dash 8 and x 10. A
             // bold span placed with the old length would cover unit 9, the space, and miss x.
             EXPECT_EQ(AttributsDe(t, u"STRASSE").couleur, bleuFonce);
             EXPECT_EQ(AttributsDe(t, u"E \u2014").couleur, bleuFonce); // the last, added, letter too
             ASSERT_TRUE(AttributsDe(t, u"x").police);
             EXPECT_TRUE(AttributsDe(t, u"x").police->EstGrasse());
             ASSERT_TRUE(AttributsDe(t, u"\u2014 ").police);
             EXPECT_FALSE(AttributsDe(t, u"\u2014 ").police->EstGrasse());
         }},
        {"br/ : un saut de ligne", kBulle, u"une<br/>deux", u"une\ndeux", nullptr},
        {"u souligné dans une bulle", kBulle, u"un <u>mot</u>", u"un mot",
         [](const TexteAttribue& t) {
             // The optional tells "underlined" from "nothing said": the word must hold true, while
             // the text before the tag must hold no value, not false.
             EXPECT_EQ(AttributsDe(t, u"mot").souligne, std::optional<bool>(true));
             EXPECT_FALSE(AttributsDe(t, u"un").souligne);
         }},
        {"u sans effet dans une étiquette", kEtiquette, u"un <u>mot</u>", u"un <u>mot</u>",
         [](const TexteAttribue& t) { EXPECT_FALSE(AttributsDe(t, u"mot").souligne); }},
        {"bulle : petite police, lignes coupées aux mots", kBulle, u"<b>Attention</b> !", u"Attention !",
         [](const TexteAttribue& t) {
             // Tooltips wrap at words where labels cut the end of the line; the font size is the
             // same for both.
             const AttributsTexte& a = t.DonneAttributsA(0);
             ASSERT_TRUE(a.paragraphe);
             EXPECT_EQ(a.paragraphe->coupure, StyleParagraphe::kCoupureMots);
             EXPECT_EQ(Taille(a), kTaillePoliceSystemePetite);
             EXPECT_TRUE(a.police->EstGrasse());
         }},
        {"espaces fines insécables gardées", kBulle, u"Attention\u202F!", u"Attention\u202F!", nullptr},
        {"balise non fermée : le texte tel qu'écrit", kEtiquette, u"<b>Avancé", u"<b>Avancé",
         [](const TexteAttribue& t) { EXPECT_EQ(Taille(t.DonneAttributsA(0)), kTaillePoliceSystemePetite); }},
        {"balises croisées dans une bulle : le texte tel qu'écrit", kBulle, u"<b>a<i>b</b>c</i>",
         u"<b>a<i>b</b>c</i>", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        // The same kind of source can give different results here: "u" is consumed by the tooltip
        // conversion and left as written by the label one.
        const TexteAttribue t = c.table == kEtiquette ? DonneTexteEtiquette(UniChaine(c.source))
                                                      : attributedToolTip(UniChaine(c.source));
        // A wrong text does not stop the case, so the attribute checks still report; cases with
        // nullptr compare the text only.
        EXPECT_EQ(t.DonneTexte(), UniChaine(c.lu)) << t;
        if (c.verifie)
            c.verifie(t);
    }
}

// The tables are built once: every asking gives the same object.
TEST(EtiquettesReglages, TablesConstruitesUneFois) {
    // Addresses are compared, not contents: equal tables built afresh at each call would fail.
    EXPECT_EQ(&DonneTableEtiquettes(), &DonneTableEtiquettes());
    EXPECT_EQ(&DonneTableToolTips(), &DonneTableToolTips());
    EXPECT_EQ(DonneTableToolTips().DonneTable().count(UniChaine(u"u")), 1u);
    // This absence is why the label case above shows its "u" tags literally.
    EXPECT_EQ(DonneTableEtiquettes().DonneTable().count(UniChaine(u"u")), 0u);
}

TEST(EtiquettesReglages, LongueBulleRevientALaLigneLongueEtiquetteTronquee) {
    const UniChaine longue(u"Ce réglage change la façon dont le correcteur présente les détections de "
                           u"style dans la liste et dans le texte, phrase par phrase.");
    // At a narrow width, a tooltip's lines wrap (it grows taller); a label's stay one line.
    auto hauteur = [](const TexteAttribue& t, double largeur) {
        // Lays the text out at the given width and returns the resulting height, so wrapping shows
        // as extra height.
        QTextDocument document;
        RemplisQTextDocument(document, t);
        document.setTextWidth(largeur);
        return document.size().height();
    };
    const TexteAttribue bulle = attributedToolTip(longue);
    // The 5000-wide layout serves as the reference height, which keeps the check free of any
    // font's line height.
    EXPECT_GT(hauteur(bulle, 200), 2 * hauteur(bulle, 5000)) << "a tooltip wraps";

    // The label is created without a parent, so the test has to delete it.
    std::unique_ptr<DesactivableTextField> etiquette(labelAvecChaine(longue));
    EXPECT_EQ(etiquette->font().pointSizeF(), kTaillePoliceSystemePetite);
    EXPECT_FALSE(etiquette->EstEditable());
    const TexteAttribue affiche = etiquette->DonneTexteAffiche(120);
    EXPECT_LT(affiche.Longueur(), longue.Longueur());
    EXPECT_TRUE(affiche.DonneTexte().Vue().ends_with(u"…")) << affiche;
    // The ellipsis is a single unit, hence the minus 1: what precedes it must be an unchanged
    // beginning of the full text.
    EXPECT_TRUE(longue.Vue().starts_with(affiche.DonneTexte().Vue().substr(0, affiche.Longueur() - 1)));
}

// Disabling a container greys its labels, enabling it gives them back their colour; a control's own
// subviews keep theirs.
TEST(EtiquettesReglages, EtiquettesSuiventLEtatDuConteneur) {
    DCConteneurAutoLayout conteneur;
    DesactivableTextField* etiquette = labelAvecChaine(UniChaine(u"Vérifier en cours de frappe"));
    conteneur.ajouteSousVue(etiquette);
    etiquette->MetsCouleurTexte(QColor(102, 102, 102)); // a grey label
    const QColor actif = conteneur.palette().color(QPalette::Active, QPalette::WindowText);
    const QColor inactif = conteneur.palette().color(QPalette::Disabled, QPalette::WindowText);
    // If the palette gave both states the same colour, the checks below could not tell a label
    // that follows its state from one that does not.
    ASSERT_NE(actif, inactif);

    conteneur.setEnabled(false);
    // Plain setEnabled on the container is enough for its label to change colour; the explicit
    // walk is tried further down.
    EXPECT_EQ(etiquette->DonneCouleurTexte(), inactif);
    conteneur.setEnabled(true);
    // The colour expected back is the container's active text colour, whatever was set on the
    // label before.
    EXPECT_EQ(etiquette->DonneCouleurTexte(), actif);

    // The same through the walk over the subviews, which leaves a control's own subviews alone.
    auto* bouton = new QPushButton(QStringLiteral("Choisir"));
    // This field sits inside the button, not directly in a container, and its red must survive
    // both passes.
    auto* interieur = new ChampTexte(bouton);
    interieur->MetsCouleurTexte(Qt::red);
    // A container within the container shows that the walk goes down more than one level.
    auto* imbrique = new DCConteneurAutoLayout;
    DesactivableTextField* profonde = labelAvecChaine(UniChaine(u"Profonde"));
    profonde->MetsCouleurTexte(Qt::blue);
    imbrique->ajouteSousVue(profonde);
    conteneur.ajouteSousVue(bouton);
    conteneur.ajouteSousVue(imbrique);
    propagerEtatEnabled(conteneur, false);
    // The button itself is disabled; only the colour of what it contains stays untouched.
    EXPECT_FALSE(bouton->isEnabled());
    EXPECT_FALSE(profonde->isEnabled());
    EXPECT_EQ(profonde->DonneCouleurTexte(), inactif);
    EXPECT_TRUE(interieur->ACouleurTexte());
    EXPECT_EQ(interieur->DonneCouleurTexte(), QColor(Qt::red));
    propagerEtatEnabled(conteneur, true);
    EXPECT_TRUE(profonde->isEnabled());
    // As above, the palette's active colour replaces the blue set at the start, while the button's
    // inner field is still red.
    EXPECT_EQ(profonde->DonneCouleurTexte(), actif);
    EXPECT_EQ(interieur->DonneCouleurTexte(), QColor(Qt::red));
}

} // namespace
