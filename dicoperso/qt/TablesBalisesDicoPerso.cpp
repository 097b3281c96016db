/*
 * Defines which tags each kind of text understands and what they do to it, then offers the two
 * steps that turn marked-up text into something a label can show. A table maps a tag name to a
 * function; InterpreteBalises applies it to give attributed text, and HtmlPourEtiquette converts
 * that result for rich-text labels.
 */
#include "dicoperso/qt/TablesBalisesDicoPerso.h"

#include "fondation/InterpreteurChaineSemantique.h"
#include "fondation/TaillesControle.h"
#include "fondation/qt/TexteAttribueQt.h"

#include <QTextDocument>

namespace {

PoliceTexte PoliceSysteme(eTailleControle taille) {
    PoliceTexte police;
    police.taille = DonneTaillePoliceSysteme(taille);
    return police;
}

} // namespace

// Built on the first call and shared afterwards, so the returned reference stays valid until the
// program ends.
const InterpreteurChaineSemantique& DonneTableBalisesPanneauEdition() {
    static const InterpreteurChaineSemantique table = [] {
        InterpreteurChaineSemantique t;
        AttributsTexte tout;
        tout.police = PoliceSysteme(kTailleControlePetite);
        t.MetsFonction(UniChaine(), InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(tout));
        t.MetsFonction(UniChaine(u"i"), InterpreteurChaineSemantique::CreeFonctionItalique());
        t.MetsFonction(UniChaine(u"b"), InterpreteurChaineSemantique::CreeFonctionGras());
        t.MetsFonction(UniChaine(u"br/"), InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(
                                              UniChaine(u"\n"), UniChaine()));
        return t;
    }();
    return table;
}

const InterpreteurChaineSemantique& DonneTableBalisesFlexion() {
    static const InterpreteurChaineSemantique table = [] {
        InterpreteurChaineSemantique t;
        AttributsTexte sup;
        sup.police = PoliceSysteme(kTailleControleMini);
        // The rise is proportional to the mini size: a size of 10 would lift the text by 4.
        sup.decalageLigneBase = 0.4 * kTaillePoliceSystemeMini;
        t.MetsFonction(UniChaine(u"sup"), InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(sup));
        return t;
    }();
    return table;
}

TexteAttribue InterpreteBalises(const InterpreteurChaineSemantique& table, const UniChaine& texte) {
    return table.InterpreteSansErreur(texte);
}

// The document is only a converter: it is filled, exported and dropped within the call.
QString HtmlPourEtiquette(const TexteAttribue& texte) {
    QTextDocument document;
    RemplisQTextDocument(document, texte);
    return document.toHtml();
}
