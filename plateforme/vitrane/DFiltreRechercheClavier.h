#pragma once

// DFiltreRechercheClavier: type-to-search for a window. A key that no widget of the window takes (it
// reaches the window itself) goes to the window's search field: the field takes the focus and gets
// the key, so that typing anywhere starts a search. Keys held with Ctrl are left alone, and nothing
// beeps either way; on request two of them serve the field too: Ctrl+Alt+F selects its text (the
// search takes the focus) and Ctrl+V pastes into it. The field can change or go at any time (null: no
// type-to-search).
//
// Installed on the window it is made for (its child). Main thread only.

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

class DFiltreRechercheClavier : public QObject {
    Q_OBJECT

public:
    explicit DFiltreRechercheClavier(QWidget* fenetre);
    ~DFiltreRechercheClavier() override;

    // A key that writes something: it has a text without a control character.
    static bool EcritDuTexte(const QKeyEvent& touche);

    void MetsChampCible(QWidget* champ);
    QWidget* DonneChampCible() const { return monChamp; }
    // Ctrl+Alt+F and Ctrl+V, when no widget took them, go to the field (off by default).
    void MetsRaccourcisChamp(bool oui) { mesRaccourcisChamp = oui; }
    bool DonneRaccourcisChamp() const { return mesRaccourcisChamp; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QWidget* maFenetre;
    QPointer<QWidget> monChamp;
    // Set while a key is sent again to the field (a field that ignores it does not send it round).
    bool monRenvoiEnCours = false;
    bool mesRaccourcisChamp = false;

    // Ctrl+Alt+F and Ctrl+V on the field; false for any other key.
    bool TraiteRaccourci(const QKeyEvent& touche, QWidget& champ);
};
