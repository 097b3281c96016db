#pragma once

// Cells of the side lists drawn as source lists (the prisms of the corrector, the personal
// dictionaries). Each item row's value is a QVariantMap with the keys below.

#include "fondation/qt/CelluleTableVue.h"

#include "fondrel/UniChaine.h"

#include <QLineEdit>

#include <functional>

class IVueCelluleNbCas;
class QHBoxLayout;

inline constexpr char kCSLTitre[] = "CSLTitre";               // QString
inline constexpr char kCSLIcone[] = "CSLIcone";               // QPixmap, QImage or QIcon
inline constexpr char kCSLIconeDetail[] = "CSLIconeDetail";   // image, or null for none
inline constexpr char kCSLCardinalitay[] = "CSLCardinalitay"; // QString: the word count
inline constexpr char kCSLEstActive[] = "CSLEstActive";       // bool: the prism is active
inline constexpr char kCSLTooltip[] = "CSLTooltip";           // QString
// Keys of the badge information of a prism row.
inline constexpr char kNbCas[] = "NbCas";             // integer
inline constexpr char kCouleurPuce[] = "CouleurPuce"; // QColor

// The image a row value holds (null for none or anything else).
QPixmap DonnePixmapDepuisValeur(const QVariant& valeur);

class CelluleGroupeSourceList : public CelluleTableVue {
    Q_OBJECT
    Q_PROPERTY(double textSizeMultiplier READ DonneTextSizeMultiplier WRITE MetsTextSizeMultiplier)

public:
    explicit CelluleGroupeSourceList(QWidget* parent = nullptr);

    void MetsValeurObjet(const QVariant& valeur) override;
    // Taken by the title at the next value.
    void MetsTextSizeMultiplier(double facteur) { monMultiplicateur = facteur; }
    double DonneTextSizeMultiplier() const { return monMultiplicateur; }

    ChampTexte* DonneChampTitre() const { return monChampTitre; }
    // Left offset of the title.
    void MetsAlignementTitre(int decalage);
    int DonneAlignementTitre() const;

private:
    double monMultiplicateur = 1.0;
    ChampTexte* monChampTitre;
    QHBoxLayout* maDisposition;
};

class CelluleItemSourceListPrismes : public CelluleTableVue {
    Q_OBJECT
    Q_PROPERTY(double textSizeMultiplier READ DonneTextSizeMultiplier WRITE MetsTextSizeMultiplier)

public:
    // Full-width title priorities: the title takes the badge's room when the count is empty.
    static constexpr int kPrioritePleineLargeur = 801;
    static constexpr int kPrioriteAvecBadge = 749;

    // The cell takes the badge's view as a child; without a badge the count stays empty.
    explicit CelluleItemSourceListPrismes(IVueCelluleNbCas* badge = nullptr, QWidget* parent = nullptr);

    void MetsValeurObjet(const QVariant& valeur) override;
    void MetsTextSizeMultiplier(double facteur);
    double DonneTextSizeMultiplier() const { return monMultiplicateur; }
    // "NbCas" and "CouleurPuce".
    void MetsInfosNbCas(const QVariantMap& infos);
    const QVariantMap& DonneInfosNbCas() const { return mesInfosNbCas; }

    ChampTexte* DonneChampTitre() const { return monChampTitre; }
    QLabel* DonneIconeDetails() const { return monIconeDetails; }
    IVueCelluleNbCas* DonneVueNbCas() const { return maVueNbCas; }
    int DonnePrioriteLabelPleineLargeur() const { return maPrioritePleineLargeur; }

protected:
    // Inactive prisms are greyed only when the interface offers both languages.
    virtual bool EstInterfaceMultilingue() const;

private:
    void updateConstraints();

    double monMultiplicateur = 1.0;
    QVariantMap mesInfosNbCas;
    ChampTexte* monChampTitre;
    QLabel* monIconeDetails;
    IVueCelluleNbCas* maVueNbCas;
    int maPrioritePleineLargeur = kPrioritePleineLargeur;
};

class CelluleItemSourceListDicoPerso : public CelluleTableVue {
    Q_OBJECT

public:
    using BlockEditComplete = std::function<void(const UniChaine& titre)>;

    explicit CelluleItemSourceListDicoPerso(QWidget* parent = nullptr);

    void MetsValeurObjet(const QVariant& valeur) override;
    void MetsStyleFond(eStyleFond style) override;

    void MetsBlockEditComplete(BlockEditComplete bloc) { monBlockEditComplete = std::move(bloc); }
    void MetsEditable(bool editable);
    bool EstEditable() const override;

    QWidget* CreeEditeur(QWidget* parent) override;
    void TermineEdition(QWidget* editeur) override;
    // The title was edited: it goes back to black and the owner learns the new text.
    void controlTextDidEndEditing();

    ChampTexte* DonneChampTitre() const { return monChampTitre; }
    QLabel* DonneIconeDetails() const { return monIconeDetails; }
    ChampTexte* DonneChampCardinalitay() const { return monChampCardinalitay; }

private:
    BlockEditComplete monBlockEditComplete;
    ChampTexte* monChampTitre;
    QLabel* monIconeDetails;
    ChampTexte* monChampCardinalitay;
};

// The editor of a title in a list: while it has the focus its cell is drawn with dark text.
class TextFieldEditionTableView : public QLineEdit {
    Q_OBJECT

public:
    explicit TextFieldEditionTableView(QWidget* parent = nullptr) : QLineEdit(parent) {}
    void MetsCellView(CelluleTableVue* cellule) { maCellule = cellule; }
    CelluleTableVue* DonneCellView() const { return maCellule; }

protected:
    void focusInEvent(QFocusEvent* evenement) override;

private:
    QPointer<CelluleTableVue> maCellule;
};
