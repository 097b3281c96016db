/*
 * Finds a string in a text edit and moves that edit's selection onto the match. The buttons go
 * through Cherche, which hands the field's string to the static ChercheDans and shows the outcome
 * in the status label; ChercheDans needs no window and can be called by itself. The two kinds of
 * edit are told apart by a cast at each step, because QTextEdit and QPlainTextEdit have no common
 * base that gives a document or a cursor.
 */
#include "application/qt/FenRecherche.h"

#include "fondrel/qt/ConversionsQt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Null for a null widget as well as for another kind of widget, since qobject_cast accepts null;
// ChercheDans tests this before it touches the widget.
QTextDocument* DocumentRecherche(QWidget* texte) {
    if (auto* riche = qobject_cast<QTextEdit*>(texte))
        return riche->document();
    if (auto* brut = qobject_cast<QPlainTextEdit*>(texte))
        return brut->document();
    return nullptr;
}

QTextCursor CurseurRecherche(QWidget* texte) {
    if (auto* riche = qobject_cast<QTextEdit*>(texte))
        return riche->textCursor();
    if (auto* brut = qobject_cast<QPlainTextEdit*>(texte))
        return brut->textCursor();
    return {};
}

} // namespace

// The text's window is the parent, so it deletes this dialog when it goes.
FenRecherche::FenRecherche(QWidget* texte)
    : QDialog(texte ? texte->window() : nullptr, Qt::Tool), monTexte(texte) {
    setObjectName(QStringLiteral("fenRecherche"));
    setWindowTitle(_TrQ("Rechercher", "Menu Édition"));
    monChamp = new QLineEdit(this);
    monChamp->setObjectName(QStringLiteral("champRecherche"));
    monChamp->setClearButtonEnabled(true);
    monPrecedent = new QPushButton(_TrQ("Précédent"), this);
    monPrecedent->setAutoDefault(false);
    monSuivant = new QPushButton(_TrQ("Suivant"), this);
    monSuivant->setDefault(true);
    monEtat = new QLabel(this);
    monEtat->setObjectName(QStringLiteral("etatRecherche"));

    auto* ligne = new QHBoxLayout;
    ligne->addWidget(monChamp, 1);
    ligne->addWidget(monPrecedent);
    ligne->addWidget(monSuivant);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(ligne);
    colonne->addWidget(monEtat);

    connect(monSuivant, &QPushButton::clicked, this, [this] { Cherche(false); });
    connect(monPrecedent, &QPushButton::clicked, this, [this] { Cherche(true); });
    // The message speaks of the string last searched, so it goes as soon as the field changes.
    connect(monChamp, &QLineEdit::textChanged, monEtat, &QLabel::clear);
}

void FenRecherche::MetsTexte(QWidget* texte) {
    monTexte = texte;
    monEtat->clear();
}

bool FenRecherche::Cherche(bool arriere) {
    const bool trouve = ChercheDans(monTexte, monChamp->text(), arriere);
    // An empty field also gives false, but it is not reported as a missing text.
    monEtat->setText(trouve || monChamp->text().isEmpty() ? QString() : _TrQ("Texte introuvable"));
    return trouve;
}

bool FenRecherche::ChercheDans(QWidget* texte, const QString& motif, bool arriere) {
    QTextDocument* document = DocumentRecherche(texte);
    if (!document || motif.isEmpty())
        return false;
    const QTextDocument::FindFlags options = arriere ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // From a cursor with a selection, the search starts after it (before it when going backwards),
    // so repeated searches move on instead of finding the same match. A backward wrap starts at
    // characterCount() - 1, the last valid position: "abc" counts 4 characters with its final
    // separator, so it starts at 3.
    QTextCursor trouve = document->find(motif, CurseurRecherche(texte), options);
    // Past the end (or the start), the search goes on from the other end.
    if (trouve.isNull())
        trouve = document->find(motif, arriere ? document->characterCount() - 1 : 0, options);
    if (trouve.isNull())
        return false;
    const int debut = trouve.selectionStart();
    const int fin = trouve.selectionEnd();
    // With this slot the edit's cursor is left alone, and the result tells whether the slot could
    // be called.
    if (texte->metaObject()->indexOfSlot("montreTexteTrouve(int,int)") >= 0)
        return QMetaObject::invokeMethod(texte, "montreTexteTrouve", Q_ARG(int, debut), Q_ARG(int, fin));
    if (auto* riche = qobject_cast<QTextEdit*>(texte)) {
        riche->setTextCursor(trouve);
        riche->ensureCursorVisible();
    } else if (auto* brut = qobject_cast<QPlainTextEdit*>(texte)) {
        brut->setTextCursor(trouve);
        brut->ensureCursorVisible();
    }
    return true;
}
