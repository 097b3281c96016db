#pragma once

// EditionTapee: an edit the user typed in the corrector text, on the window's undo stack. Undoing it
// (and redoing it) is an edit of the text again, which the corrector vets and records like a typed
// one. Letters typed one after another merge into one step until a new word starts after a blank.

#include <QPointer>
#include <QString>
#include <QUndoCommand>

class QuilCorrTextView;

class EditionTapee : public QUndoCommand {
public:
    static constexpr int kId = 0x4554; // typed edits merge with typed edits only

    // [debut, debut + ancien.size()) was replaced by `nouveau` (already done when pushed).
    EditionTapee(QuilCorrTextView* vue, int debut, QString ancien, QString nouveau);

    void undo() override;
    void redo() override;
    int id() const override { return kId; }
    bool mergeWith(const QUndoCommand* autre) override;

    int DonneDebut() const { return monDebut; }
    const QString& DonneAncien() const { return monAncien; }
    const QString& DonneNouveau() const { return monNouveau; }

private:
    QPointer<QuilCorrTextView> maVue;
    int monDebut;
    QString monAncien;
    QString monNouveau;
    // The first redo is the push itself: the view made the edit already.
    bool monDejaFait = true;
};
