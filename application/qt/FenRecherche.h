#pragma once

// FenRecherche: the find window of the Edit menu. It searches one text (a rich or plain text edit)
// for the string typed, forwards or backwards from the selection, wrapping at the ends, selects what
// it found and scrolls to it. A view that follows its selection itself gives a slot
// montreTexteTrouve(int debut, int fin), which then selects in its place. It stays above the window
// of its text, without holding it (a tool window); Escape hides it, and it keeps what was searched for
// the Find Next and Find Previous commands.

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

class FenRecherche : public QDialog {
    Q_OBJECT
public:
    explicit FenRecherche(QWidget* texte);

    // The text searched (another one may take its place when the window is opened again).
    void MetsTexte(QWidget* texte);
    QWidget* DonneTexte() const { return monTexte; }
    QLineEdit* DonneChamp() const { return monChamp; }
    // Searches the string of the field; false when it is not in the text (the window says so).
    bool Cherche(bool arriere);

    // Searches `motif` in `texte` (a QTextEdit or QPlainTextEdit) from its selection, wrapping at the
    // ends, and selects it; false when it is not there.
    static bool ChercheDans(QWidget* texte, const QString& motif, bool arriere);

private:
    QPointer<QWidget> monTexte;
    QLineEdit* monChamp;
    QPushButton* monPrecedent;
    QPushButton* monSuivant;
    QLabel* monEtat;
};
