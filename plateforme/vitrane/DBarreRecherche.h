#pragma once

// DBarreRecherche: the find bar of a page or an article: a search field, the previous and next
// arrows, "Respecter la casse", "Tout surligner", a word of result and "Terminé". It searches
// through a client (IClientBarreRecherche): a web view, a table, any view that can find text in
// itself. The client answers through callbacks, so that a web page may answer later.
//
// Actions (the tags of the find commands, also what executeAction takes):
//   1 show the bar and put the focus in its field;  2 next occurrence (what Return does);
//   3 previous occurrence;  7 take the client's selection as the text to find;  11 hide the bar.
//
// Shown without a parent, the bar places itself along the top of its container. Hidden, it takes its
// highlights away and gives the focus back to the container.
//
// Main thread only.

#include "vitrane/CouleurFondView.h"

#include <QPointer>
#include <QString>

#include <functional>

class DBarreRecherche;
class DCBoutonSegmente;
class DCBoutonTexteYosemite;
class QCheckBox;
class QLabel;
class QLineEdit;

class IClientBarreRecherche {
public:
    struct OptionsRecherche {
        bool respecteCasse = false;
        bool enArriere = false;
        // Past the end (the start going back), the search goes on from the other end.
        bool boucle = true;
    };
    virtual ~IClientBarreRecherche() = default;
    // Selects and shows the next (previous) occurrence from the selection; tells whether there is one.
    virtual void ChercheTexte(const QString& texte, const OptionsRecherche& options,
                              std::function<void(bool trouve)> resultat) = 0;
    // Highlights every occurrence, the previous highlights gone (an empty text: none); tells how many.
    virtual void SurligneTout(const QString& texte, bool respecteCasse, std::function<void(int nombre)> resultat) = 0;
    // The text selected now, empty when none.
    virtual void DonneSelection(std::function<void(const QString& selection)> resultat) = 0;
};

class DBarreRecherche : public CouleurFondView {
    Q_OBJECT

public:
    enum eAction : int {
        kAfficher = 1,
        kSuivant = 2,
        kPrecedent = 3,
        kUtiliserSelection = 7,
        kCacher = 11,
    };

    // A new bar, hidden, without client (the caller owns it until it gives it a parent).
    static DBarreRecherche* barreRecherche();

    explicit DBarreRecherche(QWidget* parent = nullptr);
    ~DBarreRecherche() override;

    // The client stays the caller's; it must outlive the bar or be replaced first.
    void initialisePourClient(IClientBarreRecherche* client, QWidget* conteneur);
    IClientBarreRecherche* client() const { return monClient; }
    QWidget* conteneur() const { return monConteneur; }

    // A find command: its tag (a QAction's data or a "tag" property) is the action; none shows the bar.
    void actionBarreRecherche(QObject* emetteur);
    void executeAction(int action);
    // Empties the field and takes the highlights away; the bar stays as it is.
    void videRequete();
    // Hides the bar (`anime` is accepted for the callers; the bar hides at once).
    void cacheToi(bool anime = false);
    bool estCachee() const { return isHidden(); }
    // After the client redisplayed its content: highlights again when asked and on, else none.
    void activeSurlignage(bool actif);
    bool surlignayEstActif() const;

    QString requete() const;
    void metsRequete(const QString& texte);
    // The word of the last search ("Introuvable", the number found), empty when none.
    QString etat() const;

    QLineEdit* champ() const { return monChamp; }
    DCBoutonSegmente* fleches() const { return mesFleches; }
    QCheckBox* caseCasse() const { return maCaseCasse; }
    QCheckBox* caseSurlignage() const { return maCaseSurlignage; }

signals:
    void visibiliteChangee(bool visible);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Affiche();
    void Cherche(bool enArriere);
    void Surligne();
    void MetsEtat(const QString& texte);

    QPointer<QWidget> monConteneur;
    IClientBarreRecherche* monClient = nullptr;
    QLineEdit* monChamp;
    DCBoutonSegmente* mesFleches;
    QCheckBox* maCaseCasse;
    QCheckBox* maCaseSurlignage;
    QLabel* monEtat;
    DCBoutonTexteYosemite* monBoutonTermine;
    // Answers of a client that come after the bar is gone are dropped.
    std::shared_ptr<bool> maVie = std::make_shared<bool>(true);
};
