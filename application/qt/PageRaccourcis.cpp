/*
 * Builds the keyboard shortcuts page from a live menu bar. A recursive walk turns the visible
 * items with keys into a flat list, carrying the menu path down and a shared set of actions
 * already seen. The list then becomes HTML rows, which are put into the page's frame.
 */
#include "application/qt/PageRaccourcis.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

// The title without its mnemonic marks ("&Fichier" → "Fichier", "&&" → "&").
QString TitreSansMnemonique(QString titre) {
    // Doubled marks are parked as the character U+0001 so that removing the single ones spares
    // them: "A && &B" ends as "A & B".
    titre.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    titre.remove(QLatin1Char('&'));
    titre.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return titre;
}

void ParcoursRaccourcis(const QList<QAction*>& actions, const QString& chemin, QSet<const QAction*>& vues,
                        std::vector<RaccourciMenu>& liste) {
    for (QAction* action : actions) {
        // A hidden item's keys do nothing, and the same action may sit in two menus.
        if (action->isSeparator() || !action->isVisible() || vues.contains(action))
            continue;
        // Recorded before going down, so a submenu met again further on is skipped and the
        // recursion ends.
        vues.insert(action);
        if (QMenu* sousMenu = action->menu()) {
            const QString titre = TitreSansMnemonique(sousMenu->title());
            ParcoursRaccourcis(sousMenu->actions(),
                               chemin.isEmpty() ? titre : chemin + QStringLiteral(" › ") + titre, vues,
                               liste);
            continue;
        }
        const QList<QKeySequence> touches = action->shortcuts();
        QStringList textes;
        for (const QKeySequence& touche : touches) {
            // An item whose sequences are all empty leaves no text and is not listed.
            if (!touche.isEmpty())
                textes << touche.toString(QKeySequence::NativeText);
        }
        if (!textes.isEmpty())
            liste.push_back({chemin, TitreSansMnemonique(action->text()), textes.join(QStringLiteral(", "))});
    }
}

QString LignesRaccourcis(const std::vector<RaccourciMenu>& raccourcis) {
    QString lignes;
    for (const RaccourciMenu& r : raccourcis) {
        // The three-argument form replaces the places in one pass, so a "%1" inside a title stays
        // as it is. Escaping keeps "<" or "&" in a title from being read as markup.
        lignes += QStringLiteral("<tr><td>%1</td><td>%2</td><td><b>%3</b></td></tr>\n")
                      .arg(r.menu.toHtmlEscaped(), r.commande.toHtmlEscaped(), r.touches.toHtmlEscaped());
    }
    return lignes;
}

} // namespace

std::vector<RaccourciMenu> DonneRaccourcisMenus(const QMenuBar& barre) {
    std::vector<RaccourciMenu> liste;
    QSet<const QAction*> vues;
    ParcoursRaccourcis(barre.actions(), QString(), vues, liste);
    return liste;
}

QString ComposePageRaccourcis(const QString& modele, const std::vector<RaccourciMenu>& raccourcis) {
    const QString debut = QString::fromLatin1(kDebutListeRaccourcis);
    const QString fin = QString::fromLatin1(kFinListeRaccourcis);
    const qsizetype ouverture = modele.indexOf(debut);
    // The closing mark counts only after the opening one; if either is missing, the result is -1
    // and the rows get their own table.
    const qsizetype fermeture = ouverture < 0 ? -1 : modele.indexOf(fin, ouverture + debut.size());
    if (fermeture >= 0) {
        const qsizetype apres = ouverture + debut.size();
        return modele.left(apres) + QLatin1Char('\n') + LignesRaccourcis(raccourcis) + modele.mid(fermeture);
    }
    const QString table =
        QStringLiteral("<table>\n") + LignesRaccourcis(raccourcis) + QStringLiteral("</table>\n");
    const qsizetype corps = modele.lastIndexOf(QStringLiteral("</body>"), -1, Qt::CaseInsensitive);
    // A page without a body end gets the table appended.
    return corps < 0 ? modele + table : modele.left(corps) + table + modele.mid(corps);
}
