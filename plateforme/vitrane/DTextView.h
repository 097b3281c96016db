#pragma once

// DTextView: the rich text view of the application's documents, a QTextEdit with what the documents
// need on top of it: the Enter key (keypad) told apart from Return, a magnification that leaves the
// text's own sizes untouched in the document, and a plain mode for plain-text files.

#include <QTextEdit>

class DTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit DTextView(QWidget* parent = nullptr);

    // Rich: formatting may be typed or pasted; plain: pasted text loses its formatting.
    void MetsRiche(bool riche);
    bool EstRiche() const { return acceptRichText(); }

    // Magnification of the view (1 = natural size). Applied to the view's base font only, so the
    // document's stored sizes and the file written from them never change.
    void MetsEchelle(double echelle);
    double DonneEchelle() const { return monEchelle; }
    // The natural size of the base font (points), taken from the widget's font at construction until
    // set; the present scale applies to it at once. Sizes of 0 or less are ignored.
    void MetsTailleBase(double taille);
    double DonneTailleBase() const { return maTailleBase; }

    // The text trimmed of white space and line ends is empty.
    bool EstVide() const;

signals:
    // The Enter key (not Return) was pressed; no line was inserted.
    void toucheEntree();

protected:
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    double monEchelle = 1.0;
    double maTailleBase = 0.0;
};
