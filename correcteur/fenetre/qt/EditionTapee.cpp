/*
 * Undoes and redoes a typed edit by replacing, in the view, the range that the other text now
 * fills, and does nothing once the view is gone.
 */
#include "correcteur/fenetre/qt/EditionTapee.h"

#include "correcteur/fenetre/qt/QuilCorrTextView.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <utility>

EditionTapee::EditionTapee(QuilCorrTextView* vue, int debut, QString ancien, QString nouveau)
    : maVue(vue), monDebut(debut), monAncien(std::move(ancien)), monNouveau(std::move(nouveau)) {
    setText(VersQString(_Tr("Saisie")));
}

void EditionTapee::undo() {
    if (maVue)
        maVue->RemplaceEnEdition(monDebut, monDebut + static_cast<int>(monNouveau.size()), monAncien, false);
}

void EditionTapee::redo() {
    if (std::exchange(monDejaFait, false))
        return;
    if (maVue)
        maVue->RemplaceEnEdition(monDebut, monDebut + static_cast<int>(monAncien.size()), monNouveau, false);
}

bool EditionTapee::mergeWith(const QUndoCommand* autre) {
    const auto* suite = dynamic_cast<const EditionTapee*>(autre);
    if (!suite || suite->maVue != maVue || !monAncien.isEmpty() || !suite->monAncien.isEmpty() ||
        monNouveau.isEmpty() || suite->monNouveau.isEmpty())
        return false;
    // Insertions in a row, until a word starts after a blank.
    if (suite->monDebut != monDebut + monNouveau.size())
        return false;
    // After "un " a "d" opens a new step, while a blank typed after "un" still joins it. A step
    // made of blanks alone takes the word that follows. Deletions and replacements were refused
    // above.
    if (monNouveau.back().isSpace() && !suite->monNouveau.front().isSpace() &&
        !monNouveau.trimmed().isEmpty())
        return false;
    monNouveau += suite->monNouveau;
    return true;
}
