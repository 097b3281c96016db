/*
 * Turns the light markup of titles and descriptions into attributed text, through tables that link
 * each tag name to a function. The tooltip table starts from the label table and replaces or adds
 * entries. Labels, titles and tooltips then go through InterpreteSansErreur on the table that
 * suits them.
 */
#include "preferences/EtiquettesReglages.h"

#include "fondation/TaillesControle.h"
#include "fondation/qt/PolicesQt.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "preferences/DesactivableTextField.h"

#include <QApplication>
#include <QPalette>

namespace {

using Plage = InterpreteurChaineSemantique::Plage;

PoliceTexte PoliceSysteme(eTailleControle taille) {
    PoliceTexte police;
    police.taille = DonneTaillePoliceSysteme(taille);
    return police;
}

// Gives the base attributes: the small system font and the chosen way of breaking lines.
InterpreteurChaineSemantique::FonctionBalise FonctionToutLeTexte(StyleParagraphe::eCoupure coupure) {
    AttributsTexte tout;
    tout.police = PoliceSysteme(kTailleControlePetite);
    StyleParagraphe paragraphe;
    paragraphe.coupure = coupure;
    tout.paragraphe = paragraphe;
    return InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(tout);
}

} // namespace

InterpreteurChaineSemantique ConstruisTableEtiquettes() {
    InterpreteurChaineSemantique table;
    table.MetsFonction(UniChaine(), FonctionToutLeTexte(StyleParagraphe::kTronqueFin));
    table.MetsFonction(UniChaine(u"i"), InterpreteurChaineSemantique::CreeFonctionItalique());
    table.MetsFonction(UniChaine(u"b"), InterpreteurChaineSemantique::CreeFonctionGras());
    AttributsTexte sup;
    // The raised text sits higher by 0.4 of the mini font size, the size it is also set in.
    sup.decalageLigneBase = 0.4 * kTaillePoliceSystemeMini;
    sup.police = PoliceSysteme(kTailleControleMini);
    table.MetsFonction(UniChaine(u"sup"), InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(sup));
    AttributsTexte gris;
    const QPalette palette = QApplication::palette();
    // The colour is copied at this moment, so a table already built keeps it if the palette
    // changes later.
    gris.couleur = DepuisQColor(palette.color(QPalette::Disabled, QPalette::WindowText));
    table.MetsFonction(UniChaine(u"gris"), InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(gris));
    table.MetsFonction(UniChaine(u"br/"), InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(
                                              UniChaine(u"\n"), UniChaine()));
    table.MetsFonction(UniChaine(u"marque"), CreeFonctionMarque());
    return table;
}

InterpreteurChaineSemantique ConstruisTableToolTips(const InterpreteurChaineSemantique& etiquettes) {
    // Working on a copy lets the base entry switch to word wrapping while labels go on being
    // truncated.
    InterpreteurChaineSemantique table = etiquettes;
    table.MetsFonction(UniChaine(), FonctionToutLeTexte(StyleParagraphe::kCoupureMots));
    table.MetsFonction(UniChaine(u"b"), InterpreteurChaineSemantique::CreeFonctionGras());
    AttributsTexte souligne;
    souligne.souligne = true;
    table.MetsFonction(UniChaine(u"u"), InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(souligne));
    return table;
}

// The ranges are those of the opening and closing tags, and the text is edited from the inside
// out. With an opening tag of 8 characters at 0 and "straße" after it, debut is 8 and fin 14;
// upper case gives "STRASSE" and moves fin to 15; the result is 15 - 8 + 2 = 9, the dash and its
// space included.
InterpreteurChaineSemantique::FonctionBalise CreeFonctionMarque() {
    return [](TexteAttribue& chaine, Plage& o, Plage& f) -> std::int32_t {
        const long debut = static_cast<long>(o.position) + o.longueur;
        long fin = std::max<long>(debut, f.position);
        // Upper case run by run, so that each keeps its attributes; the span may grow.
        for (long p = debut; p < fin;) {
            long debutRun = 0, longueurRun = 0;
            chaine.DonneAttributsA(p, &debutRun, &longueurRun);
            // A run may go on past the span, so it is cut at fin to leave the closing tag alone.
            const long e = std::min(debutRun + longueurRun, fin);
            // An empty run would never advance p, so the loop stops there.
            if (e <= p)
                break;
            const UniChaine majuscules = chaine.DonneTexte().SousChaine(p, e - p).Majuscules();
            chaine.Remplace(p, e - p, majuscules);
            // Follows the change in length, so that fin still points at the closing tag after each
            // replacement.
            fin += majuscules.Longueur() - (e - p);
            p += majuscules.Longueur();
        }
        const UniChaine tiret(u" \u2014");
        // The closing tag gives way to the dash at fin, because f.position is out of date once the
        // text has grown.
        chaine.Remplace(fin, f.longueur, tiret);
        AttributsTexte marque;
        marque.police = PoliceSysteme(kTailleControleMini);
        marque.couleur = CouleurRVBA{0, 0, 128, 255};
        // The range ends before the dash, which is not given these attributes here.
        chaine.AjouteAttributs(debut, fin - debut, marque);
        // Removed last: taking the opening tag out earlier would shift debut and fin.
        chaine.Supprime(o.position, o.longueur);
        // The span as written now, not as it was read.
        return static_cast<std::int32_t>(fin - debut + tiret.Longueur());
    };
}

const InterpreteurChaineSemantique& DonneTableEtiquettes() {
    static const InterpreteurChaineSemantique table = ConstruisTableEtiquettes();
    return table;
}

const InterpreteurChaineSemantique& DonneTableToolTips() {
    // The first call also builds the label table if nothing has asked for it yet.
    static const InterpreteurChaineSemantique table = ConstruisTableToolTips(DonneTableEtiquettes());
    return table;
}

TexteAttribue DonneTexteEtiquette(const UniChaine& texte) {
    return DonneTableEtiquettes().InterpreteSansErreur(texte);
}

DesactivableTextField* labelAvecChaine(const UniChaine& texte, QWidget* parent) {
    auto* label = new DesactivableTextField(parent);
    label->MetsTexteAttribue(DonneTexteEtiquette(texte));
    label->setFont(DonnePetitePoliceSysteme());
    return label;
}

TexteAttribue attributedToolTip(const UniChaine& texte) {
    return DonneTableToolTips().InterpreteSansErreur(texte);
}
